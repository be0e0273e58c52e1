// The expert console's form: its controls in their creation (and stacking) order, each with its texts and look
// before any handler is connected, so that building the page runs none of them.
#include "calibrator/pages/target/TGT_ExpertCalibrationSettings.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/SelectMonitorControl.h"
#include "calibrator/texts/ConsoleStrings.h"
#include "calibrator/texts/HistoryStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/tools/CustomLuminanceDialog.h"
#include "calibrator/tools/NumberEntry.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpMultiPopupMenu.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/MenuSeparators.h"
#include "common/controls/StaticTextEX.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace PageControls;

namespace {

// The first two colours belong to the panels, kHeader to the label of the display chooser,
// kWarning to the tuning notice, and the last two to the luminance fields.
const QColor kPanel(0x3B, 0x3B, 0x3B);
const QColor kFlatBorder(0x4D, 0x4D, 0x4D);
const QColor kHeader(0xCB, 0xCB, 0xCB);
const QColor kWarning(0xC0, 0x00, 0x00);
const QColor kFieldText(0xDC, 0xDC, 0xDC);
const QColor kFieldBack(0x2F, 0x2F, 0x2F);

// A panel with a black border of 1, or a flat one without a border, both filled as the console's panels.
HelpRectangle* Box(QWidget* parent, const QWidget* page, const char* name, const QRect& place) {
    return Panel(parent, page, QString::fromLatin1(name), place, kPanel, Qt::black, Qt::black, 1);
}
HelpRectangle* Flat(QWidget* parent, const QWidget* page, const char* name, const QRect& place) {
    return Panel(parent, page, QString::fromLatin1(name), place, kPanel, kFlatBorder, kFlatBorder, 0);
}

QLabel* Text(QWidget* parent, const QWidget* page, const char* name, const QRect& place, const QString& text,
             bool multiline = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    return Label(parent, page, QString::fromLatin1(name), place, text, 14, kDescriptionColor, multiline, alignment);
}
QLabel* Title(QWidget* parent, const QWidget* page, const char* name, const QRect& place, const QString& text) {
    return Label(parent, page, QString::fromLatin1(name), place, text, 16, kTitleColor);
}

// A caption that switches on its radio button or toggles its check box when its text is clicked.
StaticTextEX* Caption(QWidget* parent, const QWidget* page, const char* name, const QRect& place, const QString& text,
                      const char* linked, bool multiline = false) {
    auto* label = new StaticTextEX(parent);
    Name(label, QString::fromLatin1(name));
    Place(label, page, place);
    SetPointSize(label, 14);
    SetTextColor(label, kDescriptionColor);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // With text interaction off, a press on the caption does not start a text selection.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(multiline);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetText(label, text);
    // The partner is given by its object name, not by a pointer, so a caption can be made before
    // its control, as StaticTextEX2 is before NonGammaButton. The string must match the name given
    // to the control; the compiler does not notice when only one of them is renamed.
    label->LinkCtl = QString::fromLatin1(linked);
    label->MouseDownOnTextOnly = true;
    return label;
}

// The caller picks the menu class, which only needs a constructor that takes the parent; the page
// uses it for HelpPopupMenu, HelpMultiPopupMenu and a plain QComboBox.
template <class Menu> Menu* PopupMenu(QWidget* parent, const QWidget* page, const char* name, const QRect& place) {
    auto* menu = new Menu(parent);
    Name(menu, QString::fromLatin1(name));
    Place(menu, page, place);
    return menu;
}

// A luminance field: right-aligned, light on dark, at most four digits, the decimal mark and two decimals, read as the
// custom luminance dialog reads its field.
CopyPasteTextField* LuminanceField(QWidget* parent, const QWidget* page, const char* name, const QRect& place) {
    auto* field = new CopyPasteTextField(parent);
    Name(field, QString::fromLatin1(name));
    Place(field, page, place);
    SetPointSize(field, 14);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The field's own palette is copied and two roles are replaced, so the selection colours and
    // the other roles stay as they were.
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, kFieldText);
    colours.setColor(QPalette::Base, kFieldBack);
    field->setPalette(colours);
    // The validator limits the form of what is typed; whether a target can hold the value is
    // decided later by ConsoleLuminance. A line edit does not own its validator, so the field is
    // made its parent and deletes it.
    field->setValidator(new NumberEntry::Validator(CustomLuminanceDialog::kForm, field));
    return field;
}

} // namespace

// The order matters: ConnectHandlers needs the controls that CreateControls makes, and the three
// open steps work on finished controls whose handlers are already connected, so a change made
// there can reach a handler.
TGT_ExpertCalibrationSettings::TGT_ExpertCalibrationSettings(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent) {
    Layout();
    CreateControls();
    ConnectHandlers();
    m_selectMonitorControl_Open();
    CombinedCurveMenu_Open();
    Event_Open();
}

void TGT_ExpertCalibrationSettings::Layout() {
    SetUpPage(this);
    // The page itself takes no keyboard focus from a click or the Tab key; its fields and buttons
    // keep their own focus policies.
    setFocusPolicy(Qt::NoFocus);
}

void TGT_ExpertCalibrationSettings::CreateControls() {
    // The first half must run first: the second puts controls into Rectangle5 and RoundRectangle3,
    // which are null until then. Later siblings are also stacked above earlier ones, so moving a
    // line can cover a control.
    _CreateControls0();
    _CreateControls1();
}

void TGT_ExpertCalibrationSettings::_CreateControls0() {
    // The frame of the console's visible groups. Rectangles are given in page coordinates even for
    // nested controls: the ambient button at y 570 lies inside this panel, which spans 170 to 620,
    // although the panel is only 450 high.
    Rectangle5 = Box(this, this, "Rectangle5", {171, 170, 802, 450});
    m_monitor = Flat(Rectangle5, this, "m_monitor", {283, 176, 612, 36});
    m_selectMonitorControl = new SelectMonitorControl(Context(), Rectangle5);
    Name(m_selectMonitorControl, QStringLiteral("m_selectMonitorControl"));
    Place(m_selectMonitorControl, this, {407, 181, 430, 19});
    m_selectMonitorControl->SetWidth(430);
    m_selectMonitorControl->mSelectedMonitor = 0;

    RoundRectangle1 = Box(Rectangle5, this, "RoundRectangle1", {207, 226, 733, 112});
    TargetPopup = PopupMenu<HelpPopupMenu>(RoundRectangle1, this, "TargetPopup", {228, 236, 216, 20});
    // Gives the menu a row until it is built for the current display.
    TargetPopup->addItem(QStringLiteral("2.2-6500"));
    SaveTargetButton = new HelpPushButton(Tolva3_10_Strings::MenuItem_SaveTargetAs(), RoundRectangle1);
    Name(SaveTargetButton, QStringLiteral("SaveTargetButton"));
    Place(SaveTargetButton, this, {228, 268, 216, 22});
    // Auto-default buttons in a dialog can be pressed by Enter, so without this Enter in a
    // luminance field could open the save step.
    SaveTargetButton->setAutoDefault(false);
    GammaHeader = Text(RoundRectangle1, this, "GammaHeader", {535, 271, 104, 20}, Tolva3_10_Strings::IDS_GammaTitle(),
                       false, Qt::AlignRight | Qt::AlignTop);
    WhitepointPopup = PopupMenu<HelpPopupMenu>(RoundRectangle1, this, "WhitepointPopup", {648, 236, 216, 20});
    WhitepointHeader = Text(RoundRectangle1, this, "WhitepointHeader", {502, 236, 137, 20},
                            Tolva3_10_Strings::IDS_WhitePoint(), false, Qt::AlignRight | Qt::AlignTop);
    VireoTuneText = Text(RoundRectangle1, this, "VireoTuneText", {228, 300, 708, 34},
                         Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings9(), true);
    SetTextColor(VireoTuneText, kWarning);
    // An explicit hide outlasts the showing of the page, so the notice stays away until code shows
    // it.
    VireoTuneText->hide();
    CombinedCurveMenu = PopupMenu<HelpMultiPopupMenu>(RoundRectangle1, this, "CombinedCurveMenu", {649, 272, 216, 20});

    RoundRectangle2 = Box(Rectangle5, this, "RoundRectangle2", {207, 360, 733, 80});
    // The flat panel is made before the field and the unit text that lie on it. It spans x 673 to
    // 938, the field 686 to 766 and the text 778 to 934; made later, it would cover both.
    expert_white_luminance = Flat(RoundRectangle2, this, "expert_white_luminance", {673, 362, 265, 76});
    WhiteLumVal = LuminanceField(RoundRectangle2, this, "WhiteLumVal", {686, 388, 80, 22});
    BlackLuminanceText = Text(RoundRectangle2, this, "BlackLuminanceText", {547, 390, 124, 20},
                              Tolva3_10_Strings::IDS_BlackLumHistory());
    // The black luminance text and its field start hidden together, and the handlers ignore a
    // hidden field.
    BlackLuminanceText->hide();
    BlackLumVal = LuminanceField(RoundRectangle2, this, "BlackLumVal", {463, 388, 80, 22});
    BlackLumVal->hide();
    expert_visual_mode = Flat(RoundRectangle2, this, "expert_visual_mode", {208, 362, 215, 36});
    expert_measured_mode = Flat(RoundRectangle2, this, "expert_measured_mode", {208, 402, 215, 36});
    WhiteLuminanceText = Text(RoundRectangle2, this, "WhiteLuminanceText", {778, 390, 156, 20},
                              Tolva3_10_Strings::IDS_WhiteLumHistory());
    // Lies over the left part of both mode panels and under the radio buttons, which are made
    // next. The buttons are its siblings, not its children, so hiding it would not hide them.
    Rectangle1 = Flat(RoundRectangle2, this, "Rectangle1", {220, 367, 34, 68});
    // Both mode buttons have the same parent, and Qt by default makes radio buttons of one parent
    // exclude each other. The gamma pair has the page as its parent and so forms a separate pair;
    // moving a button to another parent would break its pair.
    VisualButton = Radio(RoundRectangle2, this, QStringLiteral("VisualButton"), -1, {228, 375, 18, 20});
    MeasuredButton = Radio(RoundRectangle2, this, QStringLiteral("MeasuredButton"), -1, {228, 407, 18, 20});
    StaticTextEX3 = Caption(RoundRectangle2, this, "StaticTextEX3", {253, 375, 200, 20}, ConsoleStrings::kVisualMode(),
                            "VisualButton");
    StaticTextEX4 = Caption(RoundRectangle2, this, "StaticTextEX4", {253, 407, 200, 20},
                            ConsoleStrings::kMeasuredMode(), "MeasuredButton");

    RoundRectangle3 = Box(Rectangle5, this, "RoundRectangle3", {207, 463, 733, 80});
    expert_ambient_light = Flat(RoundRectangle3, this, "expert_ambient_light", {208, 505, 320, 36});
    AmbientLightBox = Check(RoundRectangle3, this, QStringLiteral("AmbientLightBox"), -1, {228, 510, 18, 20});
    expert_calibration_on = Flat(RoundRectangle3, this, "expert_calibration_on", {208, 465, 320, 36});
    VideoLutsBox = Check(RoundRectangle3, this, QStringLiteral("VideoLutsBox"), -1, {228, 478, 18, 20});
    StaticTextEX5 = Caption(RoundRectangle3, this, "StaticTextEX5", {253, 478, 242, 20},
                            Tolva3_10_Strings::MenuItem_CalibrationOn(), "VideoLutsBox");
}

void TGT_ExpertCalibrationSettings::_CreateControls1() {
    // Made without text, so there is nothing to click on until a text is set; the box beside it
    // works on its own.
    StaticTextEX7 = Caption(RoundRectangle3, this, "StaticTextEX7", {253, 510, 310, 20}, QString(), "AmbientLightBox");
    GrayBalancePopup = PopupMenu<HelpPopupMenu>(RoundRectangle3, this, "GrayBalancePopup", {760, 479, 173, 20});
    // These are not the rows that GrayBalanceOfRow reads: it expects Better, Faster and Off. Row 2
    // says iterative here but stands for 0, off, in that mapping, so FillGrayBalancePopup has to
    // fill the menu before a row is taken as a value.
    GrayBalancePopup->addItems(
        {Tolva3_10_Strings::IDS_On(), Tolva3_10_Strings::IDS_Off(), Tolva3_10_Strings::IDS_Iterative()});
    GrayBalancePopup->setCurrentIndex(2);
    StaticText12 = Text(RoundRectangle3, this, "StaticText12", {505, 478, 242, 20},
                        Tolva3_10_WizardStrings::IDS_TGT_GrayBalance(), false, Qt::AlignRight | Qt::AlignTop);
    // The three group titles are children of the outer panel and fit into the gaps above the
    // boxes: this one ends at y 226, where RoundRectangle1 begins, the next at 359 above the box
    // at 360, and the third at 462 above the box at 463.
    StaticText9 = Title(Rectangle5, this, "StaticText9", {228, 204, 375, 22}, Tolva3_10_Strings::IDS_Target());
    StaticText10 = Title(Rectangle5, this, "StaticText10", {228, 339, 375, 20}, HistoryStrings::IDS_Luminance());
    StaticText11 = Title(Rectangle5, this, "StaticText11", {228, 442, 226, 20}, Tolva3_10_Strings::kOptions());
    SelectDisplayHeader = Text(Rectangle5, this, "SelectDisplayHeader", {207, 179, 190, 22},
                               Tolva3_10_Strings::IDS_TEXT_SelectDisplay(), false, Qt::AlignRight | Qt::AlignTop);
    SetTextColor(SelectDisplayHeader, kHeader);
    // Starts empty; ShowKeptRoomLight supplies the level, or "unknown" when the display keeps no
    // reading.
    AmbientLightLevel = Text(Rectangle5, this, "AmbientLightLevel", {414, 574, 313, 20}, QString(), true);
    MeasureAmbientButton = new HelpPushButton(QString(), Rectangle5);
    Name(MeasureAmbientButton, QStringLiteral("MeasureAmbientButton"));
    Place(MeasureAmbientButton, this, {216, 570, 180, 22});
    MeasureAmbientButton->setAutoDefault(false);
    ActionPopup = PopupMenu<HelpPopupMenu>(Rectangle5, this, "ActionPopup", {760, 577, 173, 20});
    ActionPopup->addItems({Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings1(),
                           Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings5(),
                           Tolva3_10_WizardStrings::IDS_TGT_RecalibrationSettings3(),
                           Tolva3_10_Strings::IDS_ProfileOnly()});
    // Rows count from 0, so the third text is selected at first; a row inserted before it would
    // shift this choice.
    ActionPopup->setCurrentIndex(2);
    StaticText13 = Title(Rectangle5, this, "StaticText13", {760, 549, 155, 24}, Tolva3_10_Strings::IDS_NextAction());
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 799, 28},
                        Tolva3_10_Strings::IDS_Shortcut_ExpertConsole(), 20, kTitleColor);
    StaticText8 =
        Title(this, this, "StaticText8", {182, 135, 791, 24}, Tolva3_10_Strings::IDS_TEXT_EXPERT_CONSOLE_SUBHEADING());

    // Parked below the page: they hold the tone-response menus and their mode, reached through the combined menu.
    VireoTuneBox = Check(this, this, QStringLiteral("VireoTuneBox"), -1, {407, 715, 18, 20});
    // From here on the controls sit at y 706 or lower, while the console's frame ends at 620. The
    // menus and mode buttons are parked rather than hidden because the handlers do nothing for a
    // hidden control, so a choice passed on from the combined menu would be lost.
    StaticTextEX2 = Caption(this, this, "StaticTextEX2", {827, 743, 100, 40}, ConsoleStrings::kNonGammaCurve(),
                            "NonGammaButton", true);
    GammaPopup = PopupMenu<HelpPopupMenu>(this, this, "GammaPopup", {570, 742, 216, 20});
    GammaPopup->addItem(QStringLiteral("Gamma 2.2"));
    // Over the gamma menu, in its place on the page (a menu inside a menu would vanish with it).
    CurvePopup = PopupMenu<QComboBox>(this, this, "CurvePopup", {570, 742, 216, 20});
    // This menu is a plain QComboBox, unlike the page's other menus, and is the only one handed to
    // MenuSeparators here.
    MenuSeparators::Follow(CurvePopup);
    NonGammaButton = Radio(this, this, QStringLiteral("NonGammaButton"), -1, {806, 738, 18, 20});
    GammaButton = Radio(this, this, QStringLiteral("GammaButton"), -1, {806, 706, 18, 20});
    StaticTextEX1 =
        Caption(this, this, "StaticTextEX1", {827, 706, 100, 40}, ConsoleStrings::kGammaCurve(), "GammaButton", true);
    StaticTextEX6 = Caption(this, this, "StaticTextEX6", {187, 715, 319, 20},
                            Tolva3_10_WizardStrings::IDS_TGT_Certification(), "CertifiedBox");
    // The caption is hidden along with its box, since a visible one would still be linked to a
    // control the user cannot see.
    StaticTextEX6->hide();
    CertifiedBox = Check(this, this, QStringLiteral("CertifiedBox"), -1, {162, 715, 18, 20});
    CertifiedBox->hide();
}
