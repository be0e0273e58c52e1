#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QRadioButton>

#include <array>
#include <cstdint>

class BevelMenuButton;
class HelpPushButton;
class HelpRectangle;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// The profile overview page's form: the chart of up to two display profiles against one standard colour space
// (CIE 1931 xy), its coverage texts, the two profile choosers, the eight standards and the four follow-up buttons,
// each control bound to its handler. The handlers and the chart are the page's behaviour, built on this form:
// every handler below is virtual and does nothing here.
class CAL_ProfileOverview : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kWidth = 999;
    static constexpr int kHeight = 677;
    static constexpr int kStandards = 8; // sRGB, NTSC, AdobeRGB, P3, Rec2020, ACES AP1, ACES AP0, Davinci

    // A member of the standards' control set; all eight lie in one panel and form one exclusive group.
    class GamutRadio : public QRadioButton {
    public:
        GamutRadio(int64_t index, QWidget* parent);
        const int64_t Index;
    };

    explicit CAL_ProfileOverview(QWidget* parent = nullptr);

    // ---- The behaviour's handlers, bound by the form
    virtual void GamutRadio_Action(GamutRadio* member);
    // A press on the label of standard index (0 sRGB ... 7 Davinci); answers whether it was handled.
    virtual bool StandardLabel_MouseDown(int64_t index);
    virtual void ProfileCheckBox1_Action();
    virtual void ProfileCheckBox2_Action();
    virtual void CurrentDisplayProfilesCombo_Action(qint64 row);
    virtual void SecondDisplayProfilesCombo_Action(qint64 row);
    virtual void ActionButtonCalibrateAnother_Action();
    virtual void ActionButtonAdvancedAnalysis_Action();
    virtual void ActionButtonPrint_Action();
    virtual void ActionButtonViewInfo_Action();
    virtual void GamutIcon_Paint(QWidget* canvas);

    HelpRectangle* ColorSpace = nullptr;
    std::array<GamutRadio*, kStandards> mGamutRadio{};
    // sRGBLabel, NTSCLabel, AdobeRGBLabel, DCIP3Label, Rec2020Label, ACESAP1Label, ACESAP0Label, DavinciLabel
    std::array<QLabel*, kStandards> mStandardLabel{};
    QLabel* CompareToTitle = nullptr;
    HelpRectangle* ChooseProfiles = nullptr;
    QCheckBox* ProfileCheckBox2 = nullptr;
    QCheckBox* ProfileCheckBox1 = nullptr;
    QLabel* ChooseProfileTitle = nullptr;
    BevelMenuButton* CurrentDisplayProfilesCombo = nullptr;
    BevelMenuButton* SecondDisplayProfilesCombo = nullptr;
    QLabel* ScreenTitle = nullptr;
    QLabel* CompareYourDisplay = nullptr;
    HelpPushButton* ActionButtonCalibrateAnother = nullptr;
    QPushButton* ActionButtonAdvancedAnalysis = nullptr;
    HelpPushButton* ActionButtonPrint = nullptr;
    HelpPushButton* ActionButtonViewInfo = nullptr;
    HelpRectangle* Rectangle1 = nullptr;
    QWidget* GamutIcon = nullptr;
    QLabel* PercentAdobeRGBText1 = nullptr;
    QLabel* PercentAdobeRGBText2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void _CreateControls0();
    void _CreateControls1();
};
