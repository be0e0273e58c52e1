#pragma once

#include "calibrator/wizard/WizardPage.h"
#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QFileInfo>
#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class BevelMenuButton;
class HelpPushButton;
class HelpRectangle;
class QCheckBox;
class QLabel;
class QRadioButton;

// The last page of the wizard: the CIE 1931 xy chart with the triangle of one standard colour space and of up to
// two display profiles, with their coverage of the standard, and the closing actions (calibrate another display,
// print, view the calibration information). Its Next button reads "Quit".
class CAL_ProfileOverview : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;

    explicit CAL_ProfileOverview(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    // Rebuilds the chart and the coverage texts from the chosen standard, the ticked profiles and their primaries
    // (does nothing while the page is being opened).
    void FillGamut();
    // The primaries and white of a profile's private measurement tag; the tag reader's status (0 = read).
    int64_t GetRGBW(const QFileInfo& profile, XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white);

    // The last chart picture at m_scaleFactor pixels per point; null before the first build.
    const QImage& FilledGamut() const { return mFilledGamut; }
    int64_t m_scaleFactor = 1;

    void GamutRadio_Action(int index);
    void ProfileCheckBox1_Action();
    void ProfileCheckBox2_Action();
    void CurrentDisplayProfilesCombo_Action(int64_t row);
    void SecondDisplayProfilesCombo_Action(int64_t row);
    void ActionButtonCalibrateAnother_Action();
    void ActionButtonPrint_Action();
    void ActionButtonViewInfo_Action();

    // The program's print of the calibration information with this page's chart, and the maker of its
    // calibration information window; set by the program (nothing happens while they are empty).
    static inline std::function<void()> sPrintInformation;
    static inline std::function<QWidget*()> sMakeInformation;

    std::vector<QFileInfo> m1stDisplayProfile, m2ndDisplayProfile;
    XYZColor mRedPoint, mGreenPoint, mBluePoint, mWhitePoint;
    XYZColor mRedPoint2, mGreenPoint2, mBluePoint2, mWhitePoint2;
    bool mInitializing = true;

    HelpRectangle* Rectangle1 = nullptr;
    QWidget* GamutIcon = nullptr;
    QLabel* PercentAdobeRGBText1 = nullptr;
    QLabel* PercentAdobeRGBText2 = nullptr;
    HelpRectangle* ChooseProfiles = nullptr;
    QLabel* ChooseProfileTitle = nullptr;
    QCheckBox* ProfileCheckBox1 = nullptr;
    QCheckBox* ProfileCheckBox2 = nullptr;
    BevelMenuButton* CurrentDisplayProfilesCombo = nullptr;
    BevelMenuButton* SecondDisplayProfilesCombo = nullptr;
    HelpRectangle* ColorSpace = nullptr;
    std::array<QRadioButton*, 8> GamutRadio{};
    QLabel* sRGBLabel = nullptr;
    QLabel* NTSCLabel = nullptr;
    QLabel* AdobeRGBLabel = nullptr;
    QLabel* DCIP3Label = nullptr;
    QLabel* Rec2020Label = nullptr;
    QLabel* ACESAP1Label = nullptr;
    QLabel* ACESAP0Label = nullptr;
    QLabel* DavinciLabel = nullptr;
    QLabel* CompareYourDisplay = nullptr;
    QLabel* CompareToTitle = nullptr;
    QLabel* ScreenTitle = nullptr;
    HelpPushButton* ActionButtonCalibrateAnother = nullptr;
    HelpPushButton* ActionButtonAdvancedAnalysis = nullptr;
    HelpPushButton* ActionButtonPrint = nullptr;
    HelpPushButton* ActionButtonViewInfo = nullptr;

    // The title of the profile choice has been fitted to its text (at the page's first paint).
    bool fExpansionDone = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void Event_Open();
    void GamutIcon_Paint(QPainter& painter);
    void SetButtonWidths();
    int SelectedStandard() const;
    void SetNextCaption(const QString& caption);

    QImage mFilledGamut;
    friend class GamutIconCanvas;
};
