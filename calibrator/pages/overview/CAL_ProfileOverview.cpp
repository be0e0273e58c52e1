/*
 * Compares the colour gamut of one or two display profiles with a chosen standard, as triangles on
 * a chromaticity chart with a coverage percentage for each profile. OnSetActive fills the two
 * profile menus and reads the primaries of the rows they stand on; a later menu choice reads that
 * row again. Radios, check boxes and menus lead to FillGamut, which builds the finished picture in
 * mFilledGamut and schedules a repaint, so painting the canvas does no colour work. The primaries
 * must be read before FillGamut runs, and it does nothing while mInitializing is set.
 */
#include "calibrator/pages/overview/CAL_ProfileOverview.h"

#include "calibrator/core/UtilsLabelFitting.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/PagePictures.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/overview/GamutCoverage.h"
#include "calibrator/pages/overview/GamutPlot.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/ProgramMode.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_StringsCHANGED.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpCanvas.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/icc/ICCSupport.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

// The chart's canvas: paints the page's last chart picture over the frame's fill.
class GamutIconCanvas : public HelpCanvas {
public:
    // The page is borrowed, not owned: the canvas sits in a frame of that page, so Qt's parent
    // ownership destroys it with the page.
    explicit GamutIconCanvas(CAL_ProfileOverview* page, QWidget* parent) : HelpCanvas(parent), mPage(page) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        mPage->GamutIcon_Paint(painter);
    }

private:
    CAL_ProfileOverview* mPage;
};

namespace {

// The first profile uses one red for its triangle and its percentage. The second has two blues: a
// pure one for the triangle and a lighter one for the text, so a change to one does not reach the
// other.
const QColor kProfile1Colour(0xFF, 0x00, 0x00);
const QColor kProfile2Colour(0x00, 0x00, 0xFF);
const QColor kProfile2TextColour(0x2B, 0x94, 0xE6);
const QColor kTitleColour(0xFF, 0xFE, 0xFE);
constexpr int kPointSize = 13;

} // namespace

// CreateControls connects the check boxes before Event_Open ticks them, so their handlers can
// already be called here. It is mInitializing that keeps FillGamut from drawing at that point.
CAL_ProfileOverview::CAL_ProfileOverview(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("CAL_ProfileOverview"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    Event_Open();
}

void CAL_ProfileOverview::CreateControls() {
    using namespace PageControls;
    // Rectangles are given in page coordinates, even for controls parented to a frame: GamutIcon
    // at (186, 210) lies 13 right of and 40 below this frame's corner at (173, 170). Moving a
    // frame therefore means changing the rectangles of its contents too.
    Rectangle1 = Frame(this, "Rectangle1", -1, QRect(173, 170, 434, 450), Qt::black, Qt::black, 0);
    GamutIcon = new GamutIconCanvas(this, Rectangle1);
    Name(GamutIcon, "GamutIcon");
    Place(GamutIcon, this, QRect(186, 210, 404, 400));
    GamutIcon->setEnabled(false);
    GamutIcon->setAttribute(Qt::WA_TranslucentBackground);
    // The NN texts are placeholders. FillGamut writes the real percentage, or hides the label when
    // there is none to give.
    PercentAdobeRGBText1 = Label(Rectangle1, this, "PercentAdobeRGBText1", QRect(186, 179, 200, 20),
                                 QStringLiteral("NN% of AdobeRGB"), kPointSize, kProfile1Colour, false);
    PercentAdobeRGBText2 = Label(Rectangle1, this, "PercentAdobeRGBText2", QRect(390, 179, 200, 20),
                                 QStringLiteral("NN% of AdobeRGB"), kPointSize, kProfile2TextColour, false);
    for (QLabel* label : {PercentAdobeRGBText1, PercentAdobeRGBText2})
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    ChooseProfiles = Frame(this, "ChooseProfiles", -1, QRect(638, 170, 326, 120), Qt::transparent, kFrameLaidOut, 1);
    ChooseProfileTitle = Label(ChooseProfiles, this, "ChooseProfileTitle", QRect(649, 187, 302, 20),
                               Tolva3_10_Strings::IDS_TEXT_ChooseDisplaysToGraph(), kPointSize, kTitleColour, false);
    ChooseProfileTitle->setAttribute(Qt::WA_TranslucentBackground);
    ProfileCheckBox1 = Check(ChooseProfiles, this, "ProfileCheckBox1", -1, QRect(652, 218, 18, 20));
    ProfileCheckBox2 = Check(ChooseProfiles, this, "ProfileCheckBox2", -1, QRect(652, 254, 18, 20));
    CurrentDisplayProfilesCombo = new BevelMenuButton(ChooseProfiles);
    Name(CurrentDisplayProfilesCombo, "CurrentDisplayProfilesCombo");
    Place(CurrentDisplayProfilesCombo, this, QRect(680, 216, 262, 24));
    SecondDisplayProfilesCombo = new BevelMenuButton(ChooseProfiles);
    Name(SecondDisplayProfilesCombo, "SecondDisplayProfilesCombo");
    Place(SecondDisplayProfilesCombo, this, QRect(680, 252, 262, 24));

    ColorSpace = Frame(this, "ColorSpace", -1, QRect(638, 305, 326, 180), Qt::transparent, kFrameLaidOut, 1);
    // Five radios in the left column, three in the right. The position in this array is the
    // radio's index throughout the class, and the first four must keep the order sRGB, NTSC,
    // AdobeRGB, DCI-P3 that FillGamut's label array and eventFilter use.
    const QPoint radios[8] = {{653, 338}, {653, 366}, {653, 394}, {653, 422},
                              {653, 450}, {807, 338}, {807, 367}, {807, 395}};
    for (int i = 0; i < 8; ++i) {
        GamutRadio[size_t(i)] = Radio(ColorSpace, this, "GamutRadio", i, QRect(radios[i], QSize(20, 20)));
        // Connected to clicked, not toggled: the setChecked calls in GamutRadio_Action emit
        // toggled alone, so the handler does not call itself.
        connect(GamutRadio[size_t(i)], &QRadioButton::clicked, this, [this, i] { GamutRadio_Action(i); });
    }
    GamutRadio[0]->setChecked(true);
    // For the first four standards the label's colour is more than decoration: FillGamut reads it
    // back with TextColor and draws the standard's triangle in it.
    auto standard = [&](const char* name, const QRect& place, const QString& text, const QColor& colour) {
        QLabel* label = Label(ColorSpace, this, name, place, text, kPointSize, colour, false);
        label->setAttribute(Qt::WA_TranslucentBackground);
        return label;
    };
    sRGBLabel = standard("sRGBLabel", QRect(677, 338, 119, 20), QStringLiteral("sRGB"), QColor(0x05, 0xFF, 0x00));
    NTSCLabel = standard("NTSCLabel", QRect(677, 367, 96, 20), QStringLiteral("NTSC"), QColor(0xFF, 0x80, 0x40));
    AdobeRGBLabel =
        standard("AdobeRGBLabel", QRect(677, 395, 98, 20), QStringLiteral("AdobeRGB"), QColor(0xAA, 0x55, 0xFF));
    DCIP3Label = standard("DCIP3Label", QRect(678, 423, 95, 20), QStringLiteral("DCI-P3"), QColor(0x2B, 0x94, 0xE6));
    Rec2020Label = standard("Rec2020Label", QRect(678, 451, 100, 20), QStringLiteral("Rec. 2020"), kTitleColour);
    ACESAP1Label = standard("ACESAP1Label", QRect(832, 339, 100, 20), QStringLiteral("ACES AP1"), kTitleColour);
    ACESAP0Label = standard("ACESAP0Label", QRect(832, 367, 100, 20), QStringLiteral("ACES AP0"), kTitleColour);
    DavinciLabel = standard("DavinciLabel", QRect(832, 395, 100, 20), QStringLiteral("DaVinci"), kTitleColour);
    // A plain QLabel has no click signal, so the page watches these four for mouse presses, and a
    // click on the name selects its radio in eventFilter.
    for (QLabel* label : {sRGBLabel, NTSCLabel, AdobeRGBLabel, DCIP3Label})
        label->installEventFilter(this);

    // The standards' heading stands in their frame as the profiles' heading stands in theirs.
    CompareToTitle = Label(ColorSpace, this, "CompareToTitle", QRect(649, 313, 302, 20),
                           Tolva3_10_Strings::IDS_TEXT_CompareTo(), kPointSize, kTitleColour, false);
    CompareToTitle->setAttribute(Qt::WA_TranslucentBackground);

    ScreenTitle = Label(this, this, "ScreenTitle", QRect(174, 81, 798, 28),
                        Tolva3_10_Strings::IDS_TEXT_ProfileOverview(), 20, kTitleColour, false);
    CompareYourDisplay = Label(this, this, "CompareYourDisplay", QRect(183, 135, 792, 24),
                               Tolva3_10_Strings::IDS_TEXT_CompareYourDisplay(), kPointSize, kTitleColour, true);
    ActionButtonCalibrateAnother = Button(this, "ActionButtonCalibrateAnother", QRect(171, 632, 191, 22),
                                          Tolva3_10_Strings::IDS_CalibrateAnother());
    // Hidden until OnSetActive has counted the displays and checked the program mode.
    ActionButtonCalibrateAnother->hide();
    // OnSetActive hides this button whenever the page opens, yet its width is still the reference
    // to which SetButtonWidths stretches two other buttons.
    ActionButtonAdvancedAnalysis = Button(this, "ActionButtonAdvancedAnalysis", QRect(653, 586, 191, 22),
                                          Tolva3_10_StringsCHANGED::IDS_AdvancedAnalysis());
    ActionButtonPrint = Button(this, "ActionButtonPrint", QRect(806, 555, 122, 22), Tolva3_10_Strings::IDS_Print());
    ActionButtonViewInfo =
        Button(this, "ActionButtonViewInfo", QRect(656, 555, 122, 22), Tolva3_10_Strings::IDS_ViewInfo());

    // toggled also fires when code changes the tick, not just on a user's click. The handlers
    // therefore ignore a hidden box, which OnSetActive relies on.
    connect(ProfileCheckBox1, &QCheckBox::toggled, this, &CAL_ProfileOverview::ProfileCheckBox1_Action);
    connect(ProfileCheckBox2, &QCheckBox::toggled, this, &CAL_ProfileOverview::ProfileCheckBox2_Action);
    connect(CurrentDisplayProfilesCombo, &BevelMenuButton::RowChosen, this,
            &CAL_ProfileOverview::CurrentDisplayProfilesCombo_Action);
    connect(SecondDisplayProfilesCombo, &BevelMenuButton::RowChosen, this,
            &CAL_ProfileOverview::SecondDisplayProfilesCombo_Action);
    connect(ActionButtonCalibrateAnother, &QPushButton::clicked, this,
            &CAL_ProfileOverview::ActionButtonCalibrateAnother_Action);
    connect(ActionButtonPrint, &QPushButton::clicked, this, &CAL_ProfileOverview::ActionButtonPrint_Action);
    connect(ActionButtonViewInfo, &QPushButton::clicked, this, &CAL_ProfileOverview::ActionButtonViewInfo_Action);
}

// Sets the starting state: first profile ticked, second not, and the last four standards put away.
void CAL_ProfileOverview::Event_Open() {
    ProfileCheckBox1->setChecked(true);
    ProfileCheckBox2->setChecked(false);
    for (size_t i = 4; i < 8; ++i)
        GamutRadio[i]->hide();
    for (QLabel* label : {Rec2020Label, ACESAP0Label, ACESAP1Label, DavinciLabel})
        label->hide();
    // Shrinks the frame to the four rows left. The lowest radio still shown ends at 422 + 20 = 442
    // and the frame now at 305 + 148 = 453, where the full height of 180 reached 485.
    ColorSpace->resize(ColorSpace->width(), 148);
    // Cleared last, so that the ticks set above draw nothing; from here on FillGamut works.
    mInitializing = false;
}

// Makes room for longer translated captions. English keeps the laid-out widths, Japanese widens
// just the calibrate-another button, the five European languages listed widen that one and the
// print and info buttons, and any other language widens the latter two. The widths are fixed
// values, so calling this at each activation does not add up.
void CAL_ProfileOverview::SetButtonWidths() {
    const QString language = Kestra_21_Strings::kLanguage().toUpper();
    if (language == QLatin1String("ENU"))
        return;
    const int reference = ActionButtonAdvancedAnalysis->width();
    const bool european = QStringList{"RUS", "FRA", "DEU", "ITA", "ESP"}.contains(language);
    if (european || language == QLatin1String("JPN"))
        ActionButtonCalibrateAnother->resize(260, ActionButtonCalibrateAnother->height());
    if (language != QLatin1String("JPN")) {
        ActionButtonPrint->resize(reference, ActionButtonPrint->height());
        ActionButtonViewInfo->resize(reference, ActionButtonViewInfo->height());
    }
}

// Does nothing when there is no main window or it has no Next button.
void CAL_ProfileOverview::SetNextCaption(const QString& caption) {
    if (AppDialog* main = PageControls::MainWindow(this); main && main->NextButton())
        main->SetNextCaption(caption);
}

void CAL_ProfileOverview::OnSetActive() {
    WizardPage::OnSetActive();
    SetButtonWidths();
    // The boxes are hidden and unticked while the menus are refilled. Hidden boxes make the
    // toggled handlers return early, so neither the unticking here nor the re-ticking below draws
    // with primaries of the old lists; the single FillGamut at the end does the drawing.
    ProfileCheckBox1->hide();
    ProfileCheckBox2->hide();
    const bool tick1 = ProfileCheckBox1->isChecked(), tick2 = ProfileCheckBox2->isChecked();
    ProfileCheckBox1->setChecked(false);
    ProfileCheckBox2->setChecked(false);
    SetNextCaption(DialogStrings::IDS_Quit());

    Popups::DisplayProfilePopup_Setup(CurrentDisplayProfilesCombo, Display().get(), true, m1stDisplayProfile);
    Popups::DisplayProfilePopup_Setup(SecondDisplayProfilesCombo, Display().get(), false, m2ndDisplayProfile);
    // Every filled menu keeps a row within its list, so the rows read below are entries of the lists.
    for (auto [menu, list] : {std::pair{CurrentDisplayProfilesCombo, &m1stDisplayProfile},
                              std::pair{SecondDisplayProfilesCombo, &m2ndDisplayProfile}}) {
        // A menu value that no longer fits falls back to the first row: row 5 in a list of three
        // becomes row 0. The size_t casts below rely on this, since a negative row would turn into
        // a huge index.
        if (!list->empty() && (menu->MenuValue() < 0 || menu->MenuValue() >= int64_t(list->size())))
            menu->SetMenuValue(0);
    }
    if (CurrentDisplayProfilesCombo->MenuValue() >= 0) {
        CurrentDisplayProfilesCombo->SetCaption(
            CurrentDisplayProfilesCombo->RowText(CurrentDisplayProfilesCombo->MenuValue()));
        if (SecondDisplayProfilesCombo->MenuValue() >= 0)
            SecondDisplayProfilesCombo->SetCaption(
                SecondDisplayProfilesCombo->RowText(SecondDisplayProfilesCombo->MenuValue()));
    }

    const int64_t mode = Utils::AppFlavor();
    const int64_t displays = DisplayCount();
    ActionButtonCalibrateAnother->setVisible(displays > 1 && mode != App::ProgramMode::Small);
    // The ticks must return before show(), while the handlers still ignore the boxes.
    ProfileCheckBox1->setChecked(tick1);
    ProfileCheckBox2->setChecked(tick2);
    ProfileCheckBox1->show();
    ProfileCheckBox2->show();
    // In these two modes the page shows one profile only. This has to come before the primaries
    // are read, because the second box being hidden is what skips the second profile there and in
    // FillGamut.
    if (mode == App::ProgramMode::Small || mode == App::ProgramMode::Medium) {
        for (QWidget* w : std::initializer_list<QWidget*>{SecondDisplayProfilesCombo, ProfileCheckBox2,
                                                          ActionButtonViewInfo, ActionButtonPrint})
            w->hide();
        PageControls::SetText(CompareYourDisplay, Tolva3_10_Strings::IDS_TEXT_View_Display_Gamut());
    }
    ActionButtonAdvancedAnalysis->hide();

    if (!m1stDisplayProfile.empty())
        GetRGBW(m1stDisplayProfile[size_t(CurrentDisplayProfilesCombo->MenuValue())], mRedPoint, mGreenPoint,
                mBluePoint, mWhitePoint);
    if (!ProfileCheckBox2->isHidden() && ProfileCheckBox2->isEnabled() && !m2ndDisplayProfile.empty())
        GetRGBW(m2ndDisplayProfile[size_t(SecondDisplayProfilesCombo->MenuValue())], mRedPoint2, mGreenPoint2,
                mBluePoint2, mWhitePoint2);
    FillGamut();
}

// Undoes the Quit caption that OnSetActive put on the wizard's shared Next button; without this
// the following page would show it. Leaving is never refused.
bool CAL_ProfileOverview::OnKillActive() {
    SetNextCaption(DialogStrings::IDS_Next());
    return true;
}

// The handled flag is left untouched, so the page changes the caption but does not claim the
// click.
void CAL_ProfileOverview::OnButtonClick(bool&, int64_t button) {
    if (button == 0 || button == 1)
        SetNextCaption(DialogStrings::IDS_Next());
}

// Writes straight into the caller's members and passes on the reader's result. The white point is
// kept with the primaries, but the chart uses just the three primaries.
int64_t CAL_ProfileOverview::GetRGBW(const QFileInfo& profile, XYZColor& red, XYZColor& green, XYZColor& blue,
                                     XYZColor& white) {
    return ICCSupport::QV02_Read(profile, red, green, blue, white);
}

// Returns 0 to 3, or -1 when none of the first four radios is ticked. The number indexes both the
// standards table and the label array, so with AdobeRGB ticked the 2 picks the third entry of
// each.
int CAL_ProfileOverview::SelectedStandard() const {
    for (int i = 0; i < 4; ++i) {
        if (GamutRadio[size_t(i)]->isChecked())
            return i;
    }
    return -1;
}

// Rebuilds the whole picture from the current ticks, radios and primaries; nothing is carried over
// from the previous one, so callers need only change the state and call this.
void CAL_ProfileOverview::FillGamut() {
    if (mInitializing)
        return;
    // Asked for anew at each fill, because the pixel ratio changes when the window moves to a
    // display with another scaling. GamutIcon_Paint divides by the same stored factor.
    m_scaleFactor = GamutPlot::ScaleFactorFor(devicePixelRatioF());
    // The last four characters of the file name are cut off because Load takes names without an
    // extension, as with the markers below.
    const QImage background = PagePictures::Load(GamutPlot::BackgroundFile(m_scaleFactor).chopped(4));
    const int standard = SelectedStandard();
    std::vector<GamutPlot::Triangle> standards, profiles;
    if (standard >= 0) {
        const GamutPlot::Standard& s = GamutPlot::Standards()[size_t(standard)];
        const QLabel* labels[4] = {sRGBLabel, NTSCLabel, AdobeRGBLabel, DCIP3Label};
        standards.push_back({s.red, s.green, s.blue, PageControls::TextColor(labels[standard])});
    }
    // A profile is drawn, and its coverage given, only when its primaries make a triangle: primaries never read
    // show nothing rather than a point that would cover everything.
    auto profile = [&](bool shown, const XYZColor& r, const XYZColor& g, const XYZColor& b, const QColor& colour,
                       QLabel* text) {
        // Triangle and percentage are decided separately: a profile can be drawn while its label
        // stays hidden because no percentage came back.
        const std::optional<int64_t> percent = shown ? GamutCoverage::Percent(standard, r, g, b) : std::nullopt;
        if (shown && GamutPlot::HasTriangle(r, g, b))
            profiles.push_back({GamutPlot::XYZToxy(r), GamutPlot::XYZToxy(g), GamutPlot::XYZToxy(b), colour});
        if (percent)
            PageControls::SetText(text, GamutCoverage::Text(standard, *percent));
        text->setVisible(percent.has_value());
    };
    profile(ProfileCheckBox1->isChecked(), mRedPoint, mGreenPoint, mBluePoint, kProfile1Colour, PercentAdobeRGBText1);
    // The menu's caption serves as the sign that there is no second profile, so that text must
    // stay the same string the menu is given.
    const bool second = ProfileCheckBox2->isChecked() && !ProfileCheckBox2->isHidden() &&
                        SecondDisplayProfilesCombo->Caption() != Tolva3_10_Strings::IDS_TEXT_NoOtherProfile();
    profile(second, mRedPoint2, mGreenPoint2, mBluePoint2, kProfile2Colour, PercentAdobeRGBText2);

    const GamutPlot::Markers markers{PagePictures::Load(QStringLiteral("Red_Primary")),
                                     PagePictures::Load(QStringLiteral("Green_Primary")),
                                     PagePictures::Load(QStringLiteral("Blue_Primary"))};
    mFilledGamut = GamutPlot::Draw(GamutIcon->size(), m_scaleFactor, background, standards, profiles, markers);
    GamutIcon->update();
}

void CAL_ProfileOverview::GamutIcon_Paint(QPainter& painter) {
    // The canvas has a translucent background, so the frame's colour is filled in first; it is
    // also what shows while no picture exists yet.
    painter.fillRect(GamutIcon->rect(), Rectangle1->FillColor());
    if (mFilledGamut.isNull())
        return;
    // Converts picture pixels to widget units: at a scale factor of 2, a picture 808 pixels wide
    // is drawn 404 wide. The division is done in double so that an odd size is not cut short.
    const QSizeF size(mFilledGamut.width() / double(m_scaleFactor), mFilledGamut.height() / double(m_scaleFactor));
    painter.drawImage(QRectF(QPointF(0, 0), size), mFilledGamut);
}

// Fits the heading's text once, at the first paint, as the fitting measures through a painter on
// this widget. The flag keeps later paints from repeating it.
void CAL_ProfileOverview::paintEvent(QPaintEvent* event) {
    WizardPage::paintEvent(event);
    if (fExpansionDone)
        return;
    QPainter painter(this);
    Utils::PainterTextGraphics graphics(painter);
    Utils::ExpandStaticText(&graphics, ChooseProfileTitle, false);
    fExpansionDone = true;
}

// Reached from a radio's click and from a press on a standard's label. In the second case no radio
// has changed yet, so the ticks are set here for all eight.
void CAL_ProfileOverview::GamutRadio_Action(int index) {
    for (int i = 0; i < 8; ++i)
        GamutRadio[size_t(i)]->setChecked(i == index);
    FillGamut();
}

bool CAL_ProfileOverview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const QLabel* labels[4] = {sRGBLabel, NTSCLabel, AdobeRGBLabel, DCIP3Label};
        for (int i = 0; i < 4; ++i) {
            // A press on the label of the standard already selected is skipped, which saves a
            // redraw. The event still goes on to the base class below.
            if (watched == labels[i] && !GamutRadio[size_t(i)]->isChecked())
                GamutRadio_Action(i);
        }
    }
    return WizardPage::eventFilter(watched, event);
}

void CAL_ProfileOverview::ProfileCheckBox1_Action() {
    if (!ProfileCheckBox1->isHidden())
        FillGamut();
}

void CAL_ProfileOverview::ProfileCheckBox2_Action() {
    if (!ProfileCheckBox2->isHidden())
        FillGamut();
}

// The row comes from the menu and is checked against the list, so a row without an entry changes
// nothing.
void CAL_ProfileOverview::CurrentDisplayProfilesCombo_Action(int64_t row) {
    if (row < 0 || size_t(row) >= m1stDisplayProfile.size())
        return;
    CurrentDisplayProfilesCombo->SetCaption(CurrentDisplayProfilesCombo->RowText(row));
    GetRGBW(m1stDisplayProfile[size_t(row)], mRedPoint, mGreenPoint, mBluePoint, mWhitePoint);
    // Ticking the box redraws through its toggled signal, hence the primaries are read first. A
    // box already ticked emits no signal, and then the FillGamut call below does the redraw.
    ProfileCheckBox1->setChecked(true);
    FillGamut();
}

// Works as the first menu's handler does, on the second list and points. Choosing a profile here
// also ticks its box, so it appears on the chart without a further click.
void CAL_ProfileOverview::SecondDisplayProfilesCombo_Action(int64_t row) {
    if (row < 0 || size_t(row) >= m2ndDisplayProfile.size())
        return;
    SecondDisplayProfilesCombo->SetCaption(SecondDisplayProfilesCombo->RowText(row));
    GetRGBW(m2ndDisplayProfile[size_t(row)], mRedPoint2, mGreenPoint2, mBluePoint2, mWhitePoint2);
    ProfileCheckBox2->setChecked(true);
    FillGamut();
}

void CAL_ProfileOverview::ActionButtonCalibrateAnother_Action() {
    WP_Go(Enums::eWS::TGT_RecalibrationSettings);
    // A new pass: Back leads along the route to the settings, never to this overview.
    WizardSheet::ClearReturn();
    // The old return pages must be cleared before these are pushed, or the new route would be
    // wiped too. Pages of the route that this sheet does not hold are skipped.
    if (mSheet)
        for (const int64_t id : WizardSheet::RouteToRepeatCalibration())
            if (mSheet->Page(id))
                mSheet->PushReturn(id);
}

// Printing is supplied from outside through a function hook; while none is set the button does
// nothing.
void CAL_ProfileOverview::ActionButtonPrint_Action() {
    if (sPrintInformation)
        sPrintInformation();
}

void CAL_ProfileOverview::ActionButtonViewInfo_Action() {
    // As the Tools menu opens it: placed clear of the main window's menu bar, in front, closed by Escape.
    if (Globals::gInfo || sMakeInformation)
        Utils::ShowToolWindow(Globals::gInfo, sMakeInformation);
}
