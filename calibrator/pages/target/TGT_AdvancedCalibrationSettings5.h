#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

class HelpPopupMenu;
class HelpPushButton;
class HelpRectangle;
class Lutrix;
class QLabel;

// The advanced calibration settings: a target file for the current display with a summary of its target, the
// room-light handling and the gray-balance method of the next calibration (written into the display's correction
// object the moment a list changes), and "Basic Settings" back to the page it was opened from. On Next it asks
// before the slow gray balance and finishes the display choice the calibration or repeat-calibration page left
// pending.
class TGT_AdvancedCalibrationSettings5 : public WizardPage {
    Q_OBJECT
public:
    explicit TGT_AdvancedCalibrationSettings5(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    // Removes the room-light callout; the page always lets go.
    bool OnKillActive() override;
    // Next: the gray-balance question (Cancel keeps the page), then the pending display choice (a declined move
    // keeps the page too).
    void OnButtonClick(bool& handled, int64_t button) override;

    // Writes the current target's summary into m_Str1.
    void DisplayValues();
    // Refills the target menu when the main window becomes active again (at most every 4 seconds).
    void Event_Activate();
    void m_List_Change();
    void m_List1_Change();
    void m_List2_Change();
    void ActionButton_Action();

    // Whether a gray-balance row ("Better", "Faster" or "Off", mark removed) is the recommended one for the
    // display kind.
    static bool IsGrayBalanceRecommended(const Lutrix& display, const QString& text);
    // The gray-balance method a row stores (-1: none) and the row a method selects (-1: none).
    static int64_t GrayBalanceOfRow(int64_t row);
    static int64_t RowOfGrayBalance(int64_t method);
    // Whether the room-light callout is to be drawn, and its frame in page coordinates.
    bool CalloutShown() const;
    QRect CalloutRect() const;

    QLabel* ScreenTitle = nullptr;
    QWidget* Canvas3 = nullptr;
    HelpRectangle* Rectangle5 = nullptr;
    QLabel* m_Label2 = nullptr;
    QLabel* StaticText9 = nullptr;
    HelpPopupMenu* m_List = nullptr;
    QLabel* StaticText10 = nullptr;
    QLabel* m_Str1 = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    QLabel* StaticText2 = nullptr;
    HelpPopupMenu* m_List1 = nullptr;
    QLabel* StaticText13 = nullptr;
    QLabel* RLSCalloutText = nullptr;
    HelpRectangle* Rectangle2 = nullptr;
    HelpPopupMenu* m_List2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText14 = nullptr;
    QLabel* StaticText16 = nullptr;
    HelpPushButton* ActionButton = nullptr;
    QLabel* StaticText8 = nullptr;

    // The target-menu label has been grown to its text.
    bool fExpansionDone = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // On the first paint the target-menu label grows to its text (a translation may need two lines).
    void paintEvent(QPaintEvent* event) override;

private:
    void Event_Open();
    void FillTargetMenu();
    void FillRoomLightList();
    void FillGrayBalanceList();
    // Finishes the display choice that page 21 or 47 left pending; false when the user declined the move, which
    // puts back what this page wrote into the declined display's object.
    bool FinishPendingDisplayChoice();

    QWidget* fRLSCallout = nullptr; // draws the callout frame over the panels while it is shown
    bool fRLSCalloutRect = false;
    QDateTime tThen;
    // The display this page was entered for and the values its lists may change there.
    std::shared_ptr<Lutrix> mEnteredFor;
    int64_t mEnteredAmbientLight = 0;
    int64_t mEnteredGrayBalanced = 0;
};
