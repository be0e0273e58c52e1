/*
 * Builds the profile overview page at fixed places and leads its controls' signals to the page's
 * handlers. The constructor makes the choice panels and buttons first, then the black chart frame
 * with its canvas. Two things do not come through ordinary signals: presses on the standards'
 * labels arrive through eventFilter, and the chart is drawn when the canvas's paint event calls
 * back into the page. One index from 0 to 7 ties each standard's radio button to its label.
 */
#include "calibrator/pages/CAL_ProfileOverview.h"

#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/texts/STRs.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QColor kPanel(47, 47, 47);
const QColor kBlack(0, 0, 0);

// The chart's canvas: disabled, transparent, never focused; its painting is the page's.
class GamutCanvas : public QWidget {
public:
    GamutCanvas(CAL_ProfileOverview* page, QWidget* parent) : QWidget(parent), mPage(page) {
        // The canvas fills no background of its own, so the black of Rectangle1 shows wherever the
        // page paints nothing.
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
        setEnabled(false);
    }

protected:
    void paintEvent(QPaintEvent*) override { mPage->GamutIcon_Paint(this); }

private:
    // Not owned: the page passes itself in when it makes the canvas inside its own frame.
    CAL_ProfileOverview* mPage;
};

} // namespace

CAL_ProfileOverview::GamutRadio::GamutRadio(int64_t index, QWidget* parent) : QRadioButton(parent), Index(index) {}

CAL_ProfileOverview::CAL_ProfileOverview(QWidget* parent) : WizardPage(parent) {
    setObjectName(QStringLiteral("CAL_ProfileOverview"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    CreateControls();
}

void CAL_ProfileOverview::CreateControls() {
    _CreateControls0();
    _CreateControls1();
}

// Places are given in the page's coordinates even for controls inside a frame. Radio 0 at 653, 338
// thus sits 15 to the right of and 33 below the corner of ColorSpace at 638, 305.
void CAL_ProfileOverview::_CreateControls0() {
    using namespace PageControls;
    ColorSpace = Frame(this, "ColorSpace", -1, {638, 305, 326, 186}, kPanel, kPanel, 1);
    // The index is the slot in mGamutRadio and must match the label of the same standard: radio 2
    // at height 394 stands beside label 2, AdobeRGB, at 395. The calls below are not in index
    // order, so the number and not the position in the code makes the pair.
    auto radio = [this](int64_t index, const QRect& place, bool selected) {
        auto* member = new GamutRadio(index, ColorSpace);
        Name(member, "GamutRadio", index);
        Place(member, this, place);
        // Exclusion works among buttons with the same parent, so all eight must be children of
        // ColorSpace; one placed in another frame would stay checked beside them.
        member->setAutoExclusive(true);
        member->setChecked(selected);
        // clicked comes from the user's press and not from setChecked, so selecting a radio in
        // code does not run the handler.
        connect(member, &QRadioButton::clicked, this, [this, member] { GamutRadio_Action(member); });
        mGamutRadio[size_t(index)] = member;
    };
    auto label = [this](size_t index, const char* name, const QRect& place, const QString& text, const QColor& colour) {
        QLabel* l = Label(ColorSpace, this, name, place, text, 16, colour, false);
        // A QLabel has no clicked signal, so the page watches its events to notice presses on the
        // text beside a radio button.
        l->installEventFilter(this);
        mStandardLabel[index] = l;
    };
    radio(3, {653, 422, 20, 20}, false);
    label(0, "sRGBLabel", {677, 338, 119, 20}, STRs::IDS_sRGB(), QColor(5, 255, 0));
    label(1, "NTSCLabel", {677, 367, 96, 20}, STRs::IDS_NTSC(), QColor(255, 128, 64));
    label(2, "AdobeRGBLabel", {677, 395, 98, 20}, STRs::IDS_AdobeRGB(), QColor(170, 85, 255));
    label(3, "DCIP3Label", {678, 423, 95, 20}, STRs::IDS_P3(), QColor(43, 148, 230));
    // The one radio made checked: the page starts with sRGB as the standard to compare with.
    radio(0, {653, 338, 20, 20}, true);
    radio(2, {653, 394, 20, 20}, false);
    radio(1, {653, 366, 20, 20}, false);
    label(4, "Rec2020Label", {678, 451, 95, 20}, STRs::IDS_Rec2020(), QColor(255, 47, 146));
    label(5, "ACESAP1Label", {832, 339, 97, 20}, STRs::IDS_ACES_AP1(), QColor(222, 224, 0));
    radio(4, {653, 450, 20, 20}, false);
    CompareToTitle = Label(ColorSpace, this, "CompareToTitle", {650, 310, 302, 20},
                           Tolva3_10_Strings::IDS_TEXT_CompareTo(), 14, kTitleColor, false);
    radio(5, {807, 338, 20, 20}, false);
    radio(6, {807, 367, 20, 20}, false);
    label(6, "ACESAP0Label", {832, 367, 97, 20}, STRs::IDS_ACES_AP0(), QColor(222, 224, 0));
    radio(7, {807, 395, 20, 20}, false);
    label(7, "DavinciLabel", {832, 395, 97, 20}, STRs::IDS_Davinci(), QColor(222, 224, 0));

    ChooseProfiles = Frame(this, "ChooseProfiles", -1, {638, 182, 326, 110}, kPanel, kPanel, 1);
    ProfileCheckBox2 = Check(ChooseProfiles, this, "ProfileCheckBox2", -1, {652, 254, 18, 20});
    ProfileCheckBox1 = Check(ChooseProfiles, this, "ProfileCheckBox1", -1, {652, 218, 18, 20});
    // Check boxes do not exclude each other, so both profiles can be ticked at once; the page
    // starts with the first alone.
    ProfileCheckBox1->setChecked(true);
    connect(ProfileCheckBox1, &QCheckBox::clicked, this, [this] { ProfileCheckBox1_Action(); });
    connect(ProfileCheckBox2, &QCheckBox::clicked, this, [this] { ProfileCheckBox2_Action(); });
    ChooseProfileTitle = Label(ChooseProfiles, this, "ChooseProfileTitle", {649, 187, 302, 20},
                               Tolva3_10_Strings::IDS_TEXT_ChooseDisplaysToGraph(), 14, kTitleColor, false);
    auto menu = [this](const char* name, const QRect& place) {
        auto* button = new BevelMenuButton(ChooseProfiles);
        Name(button, name);
        Place(button, this, place);
        SetPointSize(button, 13);
        SetTextColor(button, kBlack);
        return button;
    };
    CurrentDisplayProfilesCombo = menu("CurrentDisplayProfilesCombo", {680, 216, 262, 24});
    SecondDisplayProfilesCombo = menu("SecondDisplayProfilesCombo", {680, 252, 262, 24});
    // RowChosen is raised by a user's choice and not by SetMenuValue, so filling a menu and
    // selecting a row in code does not call the handlers.
    connect(CurrentDisplayProfilesCombo, &BevelMenuButton::RowChosen, this,
            &CAL_ProfileOverview::CurrentDisplayProfilesCombo_Action);
    connect(SecondDisplayProfilesCombo, &BevelMenuButton::RowChosen, this,
            &CAL_ProfileOverview::SecondDisplayProfilesCombo_Action);

    ScreenTitle = Label(this, this, "ScreenTitle", {175, 81, 800, 28}, Tolva3_10_Strings::IDS_TEXT_ProfileOverview(),
                        20, kTitleColor, false);
    CompareYourDisplay = Label(this, this, "CompareYourDisplay", {183, 135, 792, 24},
                               Tolva3_10_Strings::IDS_TEXT_CompareYourDisplay(), 16, kTitleColor, true);
    ActionButtonCalibrateAnother =
        Button(this, "ActionButtonCalibrateAnother", {171, 632, 191, 22}, Tolva3_10_Strings::IDS_CalibrateAnother());
    // Hidden explicitly, so showing the page does not bring it up; it takes a setVisible(true) of
    // its own.
    ActionButtonCalibrateAnother->setVisible(false);
    ActionButtonAdvancedAnalysis = new QPushButton(Tolva3_10_StringsCHANGED::IDS_AdvancedAnalysis(), this);
    Name(ActionButtonAdvancedAnalysis, "ActionButtonAdvancedAnalysis");
    Place(ActionButtonAdvancedAnalysis, this, {653, 586, 191, 22});
    ActionButtonPrint = Button(this, "ActionButtonPrint", {806, 555, 122, 22}, Tolva3_10_Strings::IDS_Print());
    ActionButtonViewInfo = Button(this, "ActionButtonViewInfo", {656, 555, 122, 22}, Tolva3_10_Strings::IDS_ViewInfo());
    connect(ActionButtonCalibrateAnother, &QPushButton::clicked, this,
            [this] { ActionButtonCalibrateAnother_Action(); });
    connect(ActionButtonAdvancedAnalysis, &QPushButton::clicked, this,
            [this] { ActionButtonAdvancedAnalysis_Action(); });
    connect(ActionButtonPrint, &QPushButton::clicked, this, [this] { ActionButtonPrint_Action(); });
    connect(ActionButtonViewInfo, &QPushButton::clicked, this, [this] { ActionButtonViewInfo_Action(); });
    // A braced list in a for loop needs one element type, hence the casts of the HelpPushButton
    // pointers to their base.
    for (QPushButton* button :
         {static_cast<QPushButton*>(ActionButtonCalibrateAnother), ActionButtonAdvancedAnalysis,
          static_cast<QPushButton*>(ActionButtonPrint), static_cast<QPushButton*>(ActionButtonViewInfo)}) {
        button->setDefault(false);
        // Inside a dialog, push buttons are auto-default from the start, and Enter could press one
        // of them; both settings are turned off to prevent that.
        button->setAutoDefault(false);
    }
}

void CAL_ProfileOverview::_CreateControls1() {
    using namespace PageControls;
    Rectangle1 = Frame(this, "Rectangle1", -1, {173, 170, 434, 450}, kBlack, kBlack, 1);
    // Made after Rectangle1, which it takes as its parent; the canvas is therefore clipped to the
    // frame and moves with it.
    GamutIcon = new GamutCanvas(this, Rectangle1);
    Name(GamutIcon, "GamutIcon");
    Place(GamutIcon, this, {186, 210, 404, 400});
    PercentAdobeRGBText1 = Label(Rectangle1, this, "PercentAdobeRGBText1", {186, 179, 200, 20},
                                 QStringLiteral("NN% of AdobeRGB"), 16, QColor(255, 0, 0), false);
    PercentAdobeRGBText2 = Label(Rectangle1, this, "PercentAdobeRGBText2", {390, 179, 200, 20},
                                 QStringLiteral("NN% of AdobeRGB"), 16, QColor(43, 148, 230), false);
    // Each text is centred in a box 200 wide. The boxes run from 186 to 386 and from 390 to 590,
    // which together span the canvas below, 186 to 590.
    PercentAdobeRGBText1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PercentAdobeRGBText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// A press on a label is turned into its index: the AdobeRGB label gives
// StandardLabel_MouseDown(2). The handler's answer becomes the filter's, and true would keep the
// press from the label. Other events and other objects go on to the base class.
bool CAL_ProfileOverview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (size_t i = 0; i < mStandardLabel.size(); ++i)
            if (watched == mStandardLabel[i])
                return StandardLabel_MouseDown(int64_t(i));
    }
    return WizardPage::eventFilter(watched, event);
}

void CAL_ProfileOverview::GamutRadio_Action(GamutRadio*) {}
// False means the press is not used up, so the label still receives it.
bool CAL_ProfileOverview::StandardLabel_MouseDown(int64_t) { return false; }
void CAL_ProfileOverview::ProfileCheckBox1_Action() {}
void CAL_ProfileOverview::ProfileCheckBox2_Action() {}
void CAL_ProfileOverview::CurrentDisplayProfilesCombo_Action(qint64) {}
void CAL_ProfileOverview::SecondDisplayProfilesCombo_Action(qint64) {}
void CAL_ProfileOverview::ActionButtonCalibrateAnother_Action() {}
void CAL_ProfileOverview::ActionButtonAdvancedAnalysis_Action() {}
void CAL_ProfileOverview::ActionButtonPrint_Action() {}
void CAL_ProfileOverview::ActionButtonViewInfo_Action() {}
// Runs inside the canvas's paint event with the canvas as its argument. Qt allows painting on a
// widget only during that event, so this must not be called directly; a redraw is asked for with
// update on GamutIcon.
void CAL_ProfileOverview::GamutIcon_Paint(QWidget*) {}
