#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QColor>
#include <QString>

class HelpPushButton;
class HelpRectangle;
class PageCanvas;
class QLabel;

// The entry to soft proofing: where device profiles come from (a home printer, a retail printer, a tablet), the
// installation of profiles the user picks, and the soft-proof window, which the main window's Next button opens
// while the page is shown (its caption then reads "SoftProof").
class INF_SoftProofStart : public WizardPage {
    Q_OBJECT
public:
    explicit INF_SoftProofStart(const PageContext& context, QWidget* parent = nullptr);

    void FinishCreateSelf(WizardSheet* sheet, int64_t id) override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Lets the user pick profile files, installs them into the user's profile folder and reports how many.
    void DoInstallProfiles();
    // The language corrections of the layout, made once per page.
    void AdjustForLanguage(const QString& language);

    void InstallProfilesButton_Action();
    void InstructionsButton_Action();
    void HomePrinterBody2_MouseEnter();
    void HomePrinterBody2_MouseExit();
    void HomePrinterBody2_MouseDown();

    QLabel* ScreenTitle = nullptr;
    QLabel* SoftProofPrompt = nullptr;
    HelpPushButton* InstallProfilesButton = nullptr;
    HelpRectangle* HelpRectangle2 = nullptr;
    QLabel* RetailPrinterHeader = nullptr;
    QLabel* RetailPrinterBody = nullptr;
    PageCanvas* RetailPrinterIcon = nullptr;
    HelpRectangle* HelpRectangle1 = nullptr;
    QLabel* HomePrinterHeader = nullptr;
    PageCanvas* CalibrateMonitorIcon1 = nullptr;
    QLabel* HomePrinterBody = nullptr;
    QLabel* HomePrinterBody2 = nullptr;
    HelpRectangle* HelpRectangle3 = nullptr;
    QLabel* TabletSimulationHeader = nullptr;
    QLabel* TabletSimulationBody = nullptr;
    PageCanvas* TabletSimulationIcon = nullptr;
    HelpPushButton* InstructionsButton = nullptr;

    bool fSoftProofUIUpdated = false;
    bool fNextButtonResized = false;
    // Whether the page holds the Next button's own caption: it is kept once per visit, however often the page is
    // entered again before it is left, so the borrowed caption never becomes the one given back.
    bool fNextCaptionBorrowed = false;
    QString fSavedNextButtonCaption;
    int fSavedNextButtonLeft = 0;
    int fSavedNextButtonWidth = 0;
    int fSavedBackButtonLeft = 0;
    QColor fSavedHomePrinterBodyColor;

    // The web page on the maker's printer-profiling product.
    static const char* const kPrinterProfilingAddress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Event_Open();
};
