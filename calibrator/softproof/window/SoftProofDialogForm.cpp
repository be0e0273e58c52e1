// The soft-proof window's form: the window's frame and the 62 controls with their geometry, texts, fonts, colours,
// tooltips and starting values, the bindings of their events to the window's handlers and the focus order.
#include "calibrator/softproof/window/SoftProofDialog.h"

#include "calibrator/softproof/canvas/MagnifierCanvas.h"
#include "calibrator/softproof/window/DropRectangle.h"
#include "calibrator/softproof/window/SoftProofIcons.h"
#include "calibrator/softproof/window/SoftProofListbox.h"
#include "calibrator/softproof/window/ToggleLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/ui/ShiftKeyTimer.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/ZellToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace softproof {

namespace {

// The default colour for labels, one step below kWhite in green and blue. The two look alike on
// screen but do not compare equal.
const QColor kLabelText(255, 254, 254);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);

// The system font at a size in points; 0 keeps the control's default size.
void SetPoints(QWidget* w, int points) {
    // QFont takes only point sizes above zero, so zero and negative values end here and the font
    // is left untouched.
    if (points <= 0)
        return;
    // Starting from a copy of the control's own font keeps its family, weight and style; only the
    // size changes.
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}

// A QLabel draws with the WindowText role, while text-entry controls draw with Text; setting both
// lets one helper serve either kind. Without a colour group, setColor writes the active, inactive
// and disabled groups alike, so disabling the control does not bring in another palette colour.
void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Returns the pointer it was given, with its own type, so a control can be constructed, placed and
// stored in one expression. A control hidden here with setVisible(false) counts as explicitly
// hidden: it stays hidden when the window is shown, until something calls setVisible(true) on it.
template <class W> W* Place(W* w, const char* name, int left, int top, int width, int height, bool visible) {
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    w->setVisible(visible);
    return w;
}

// An aggregate filled by position in braces, so the order of the fields is part of every call that
// uses it. Inserting a field in the middle shifts the values after it. New fields belong at the
// end, with a default.
struct LabelSpec {
    const char* name;
    int left, top, width, height;
    bool visible;
    QString text;
    QString tooltip;
    int points;
    // The fields from here on may be left out. PreviewLabel stops after its point size of 14 and
    // so gets kLabelText, left and vertically centred alignment and a single line. A label that
    // needs multiline has to spell out colour and alignment first.
    QColor colour = kLabelText;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool multiline = false;
};

// L is the class to create, QLabel unless named. The labels that belong to a check box ask for
// ToggleLabel and keep that type in the result, which BindControls needs for SetBox.
template <class L = QLabel> L* MakeLabel(QWidget* parent, const LabelSpec& s) {
    auto* label = new L(parent);
    label->setText(s.text);
    if (!s.tooltip.isEmpty())
        label->setToolTip(s.tooltip);
    Place(label, s.name, s.left, s.top, s.width, s.height, s.visible);
    SetPoints(label, s.points);
    SetTextColour(label, s.colour);
    // Wrapped text starts at the top of its rectangle: vertical centring is taken out and AlignTop
    // added. AlignLeft becomes AlignLeft with AlignTop, and AlignHCenter with AlignTop comes
    // through unchanged. A single-line label keeps its alignment exactly as given.
    label->setAlignment(s.multiline ? (s.align & ~Qt::AlignVCenter) | Qt::AlignTop : s.align);
    label->setWordWrap(s.multiline);
    return label;
}

// B has to offer QPushButton's default-button calls, which is why the QToolButton for full screen
// is built by hand with Place instead. Reset and Help ask for a plain QPushButton; the other
// callers take BetterLookingButton.
template <class B = BetterLookingButton>
B* MakeButton(QWidget* parent, const char* name, int left, int top, int width, int height, const QString& caption,
              const QString& tooltip, int points, bool visible = true) {
    auto* button = new B(parent);
    button->setText(caption);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    Place(button, name, left, top, width, height, visible);
    SetPoints(button, points);
    // Neither the default nor the cancel button: Return and Escape press nothing.
    button->setAutoDefault(false);
    // The two settings are separate: autoDefault lets a button become the dialog's default when it
    // gains focus, while this one makes it the default outright. Both have to be off for Return to
    // be left alone.
    button->setDefault(false);
    return button;
}

// The box gets no caption of its own. Its text is a separate label placed beside it, and
// BindControls joins the two with SetBox, so a new box needs a label and a SetBox call as well.
QCheckBox* MakeBox(QWidget* parent, const char* name, int left, int top, int width, int height, bool visible,
                   bool checked, const QString& tooltip = {}) {
    auto* box = new QCheckBox(parent);
    if (!tooltip.isEmpty())
        box->setToolTip(tooltip);
    Place(box, name, left, top, width, height, visible);
    // The starting state is set while nothing is connected to toggled yet, so building the form
    // does not run the box's handler.
    box->setChecked(checked);
    return box;
}

// With an empty list of rows the popup is created blank, as the profile and working space popups
// are; DoFillProfilesPopup and DoFillWorkingSpacePopup put in their rows later.
QComboBox* MakePopup(QWidget* parent, const char* name, int left, int top, int width, int height, bool visible,
                     const QStringList& rows, int selected, const QString& tooltip, int points) {
    auto* popup = new QComboBox(parent);
    popup->addItems(rows);
    if (!tooltip.isEmpty())
        popup->setToolTip(tooltip);
    Place(popup, name, left, top, width, height, visible);
    SetPoints(popup, points);
    // Adding rows to an empty combo box makes row 0 current by itself, so the wanted row is chosen
    // after the rows are in. The proofing intent passes 2 and lands on its third entry; without
    // rows the index is -1, meaning no selection.
    popup->setCurrentIndex(rows.isEmpty() ? -1 : selected);
    return popup;
}

// Both intent popups use these rows, so an index means the same in each: 0 perceptual, 1
// saturation, 2 relative colorimetric, 3 absolute colorimetric. ICC numbers relative colorimetric
// 1 and saturation 2, so a row index is not an ICC intent number and needs mapping before it is
// used as one.
QStringList IntentRows() {
    return {Kestra_21_Strings::kPerceptual(), Kestra_21_Strings::kSaturation(),
            Kestra_21_Strings::kRelativeColorimetric(), Kestra_21_Strings::kAbsoluteColorimetric()};
}

ZellToolButton* MakeToolButton(QWidget* parent, const char* name, int left, int top, const QImage& icon,
                               const QString& tooltip) {
    auto* button = new ZellToolButton(parent);
    button->setIcon(QIcon(QPixmap::fromImage(icon)));
    // The icon size follows the image, so an image of another size is not scaled to a style's
    // default icon size; the button around it stays 32 by 32.
    button->setIconSize(icon.size());
    button->setToolTip(tooltip);
    Place(button, name, left, top, 32, 32, true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(false);
    // A click on the tool leaves the keyboard focus where it was, for instance in the image list,
    // and Tab passes the button by.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(230, 230, 230); }"));
    return button;
}

} // namespace

// Belongs before the window is first shown, because setWindowFlags hides a window that is already
// on screen.
void SoftProofDialog::Layout_() {
    setWindowTitle(BrindleStrings::kSoftProofTitle());
    // A document window whose title bar has no close, minimise or zoom button; only code changes its size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // setFixedSize writes both the minimum and the maximum, so 1238 by 750 are the limits in force
    // after this line, and code that wants another size has to change them before it resizes. The
    // same two numbers appear at the end of CreateControls, where they decide which controls lie
    // outside; change them together.
    setFixedSize(1238, 750);
    // Qt does not clear the window before a paint event under this attribute, so the window's own
    // painting has to cover the whole exposed area; any part it leaves out keeps stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    // Move events reach the window even with no mouse button held. The setting covers the window
    // itself and is not passed on to its child controls.
    setMouseTracking(true);
}

// Runs once, before BindControls and SetTabOrder, which use the pointers stored here. Siblings
// created later are stacked above earlier ones. The last step goes over the direct children that
// exist by then and takes the focus from those whose rectangle misses the window altogether, so a
// control added after that loop is not covered, and a parked control later moved into view needs
// its focus policy set again.
void SoftProofDialog::CreateControls() {
    QWidget* w = this;
    // Controls 1 to 30.
    mPromptText = MakeLabel(w, {"PromptText",
                                104,
                                15,
                                1115,
                                76,
                                true,
                                BrindleStrings::kSoftProofPrompt(),
                                {},
                                14,
                                kLabelText,
                                Qt::AlignLeft,
                                true});
    mIconCanvas = Place(new QLabel(w), "IconCanvas", 23, 17, 64, 64, true);
    mIconCanvas->setAttribute(Qt::WA_TranslucentBackground);
    // Whatever pixmap the label is given is stretched to its 64 by 64 rectangle, without keeping
    // the picture's proportions.
    mIconCanvas->setScaledContents(true);
    mSourceButton = MakeButton(w, "SourceButton", 23, 101, 273, 20, BrindleStrings::kAddImagesFromFolder(),
                               BrindleStrings::kToolTipAddImages(), 13);
    // The preview canvas exists already (the selection shapes it); here it takes its place.
    Place(mOurSoftProofCanvas, "OurSoftProofCanvas", 551, 131, 667, 500, false);
    mOurSoftProofCanvas->setFocusPolicy(Qt::NoFocus);
    // List and canvas share top 131 and height 500, so both end at 631. The list reaches to x 403
    // and the canvas starts at 551; the tool buttons, Reset, the scaling texts and Help stand in
    // the gap between them.
    mFileListBox = Place(new SoftProofListbox(w), "FileListBox", 23, 131, 380, 500, true);
    SetPoints(mFileListBox, 12);
    // Takes the canvas's left edge and width, 551 and 667, so the centred name stands over the
    // middle of the image. It ends at 126, five pixels above the canvas; moving or widening the
    // canvas means changing this label too.
    mImageName = MakeLabel(
        w, {"ImageName", 551, 99, 667, 27, true, QString(), {}, 14, kWhite, Qt::AlignHCenter | Qt::AlignTop, true});
    // Left 1562 is beyond the window's width of 1238, so the label is parked: its visible flag is
    // true, yet nothing of it shows. For the controls placed this way, the visible argument alone
    // does not tell whether the user sees them.
    mListLabel = MakeLabel(w, {"ListLabel",
                               1562,
                               1592,
                               128,
                               20,
                               true,
                               BrindleStrings::kImages(),
                               {},
                               14,
                               kBlack,
                               Qt::AlignHCenter | Qt::AlignTop,
                               true});
    mCursorCanvas = Place(new MagnifierCanvas(w), "CursorCanvas", 1580, 1451, 32, 32, true);
    mCursorCanvas->setFocusPolicy(Qt::NoFocus);
    mMagnifierButton = MakeToolButton(w, "MagnifierButton", 463, 131, SoftProofIcons::MagnifierButtonIcon(),
                                      BrindleStrings::kToolTipMagnifier());
    mHandButton =
        MakeToolButton(w, "HandButton", 463, 166, SoftProofIcons::HandButtonIcon(), BrindleStrings::kToolTipHand());
    mShiftTimer = new ShiftKeyTimer(this);
    mShiftTimer->setObjectName(QStringLiteral("ShiftTimer"));
    mShiftTimer->setInterval(200);
    mEmptyRect = Place(new DropRectangle(w), "EmptyRect", 645, 957, 100, 100, true);
    mResetCropButton = MakeButton<QPushButton>(w, "ResetCropButton", 427, 284, 101, 20, Kestra_21_Strings::kReset(),
                                               BrindleStrings::kToolTipResetScaling(), 13);
    mFullName = MakeLabel(
        w, {"FullName", 23, 640, 365, 60, true, QString(), {}, 11, QColor(254, 255, 254), Qt::AlignLeft, true});
    mClearButton = MakeButton(w, "ClearButton", 319, 101, 82, 20, BrindleStrings::kBrindleClear(),
                              BrindleStrings::kToolTipClear(), 13);
    mAverageText =
        MakeLabel(w, {"AverageText", 1391, 1513, 139, 20, false, QStringLiteral("avgcolor"), {}, 12, kWhite});
    mSampleSizeText =
        MakeLabel(w, {"SampleSizeText", 1391, 1460, 127, 20, true, QStringLiteral("Magnifier grid:"), {}, 12, kWhite});
    // Row i stands for a grid of 2i + 1 by 2i + 1: row 0 is 1x1, row 3 is 7x7 and row 6 is 13x13.
    // SampleSizePopup_Change stores the bare row index in mTools, so rows may not be reordered on
    // their own. The starting row is chosen before the signal is bound and therefore does not pass
    // through that handler.
    mSampleSizePopup =
        MakePopup(w, "SampleSizePopup", 1388, 1486, 88, 20, true,
                  {QStringLiteral("1x1"), QStringLiteral("3x3"), QStringLiteral("5x5"), QStringLiteral("7x7"),
                   QStringLiteral("9x9"), QStringLiteral("11x11"), QStringLiteral("13x13")},
                  0, {}, 12);
    // Starts with no rows and index -1. ProfilesPopup_Change ignores a negative row, so an empty
    // popup never selects a profile.
    mProfilesPopup = MakePopup(w, "ProfilesPopup", 634, 644, 350, 20, false, {}, -1, {}, 0);
    mProfilesLabel = MakeLabel(w, {"ProfilesLabel",
                                   394,
                                   644,
                                   233,
                                   20,
                                   false,
                                   BrindleStrings::kDeviceToSimulate(),
                                   {},
                                   14,
                                   kLabelText,
                                   Qt::AlignRight | Qt::AlignVCenter});
    mIntentPopup = MakePopup(w, "IntentPopup", 634, 671, 350, 20, false, IntentRows(), 0,
                             BrindleStrings::kToolTipRenderingIntent(), 0);
    mIntentLabel =
        MakeLabel(w, {"IntentLabel", 394, 671, 233, 20, false, Kestra_21_Strings::kRenderingIntent(),
                      BrindleStrings::kToolTipRenderingIntent(), 14, kLabelText, Qt::AlignRight | Qt::AlignVCenter});
    mBlackPointBox =
        MakeBox(w, "BlackPointBox", 698, 707, 20, 22, false, true, BrindleStrings::kToolTipBlackPointCompensation());
    // The box ends at x 718 and its label starts at 719, so the two read as one control. They are
    // still separate widgets: showing, hiding, enabling or moving one has to be done to the other
    // as well, as the handlers do by listing both.
    mBlackPointLabel = MakeLabel<ToggleLabel>(w, {"BlackPointLabel", 719, 707, 290, 20, false,
                                                  BrindleStrings::kBlackPointCompensation(),
                                                  BrindleStrings::kToolTipBlackPointCompensation(), 14});
    // Parked, hidden and checked: the box serves as a stored setting that starts as true, and it
    // changes only when code changes it.
    mSimulatePaperColorBox = MakeBox(w, "SimulatePaperColorBox", 1619, 1331, 20, 22, false, true);
    mSimulatePaperColorLabel = MakeLabel<ToggleLabel>(
        w,
        {"SimulatePaperColorLabel", 1641, 1332, 277, 20, false, BrindleStrings::kSimulatePaperColor(), {}, 14, kBlack});
    mSimulateBlackInkBox = MakeBox(w, "SimulateBlackInkBox", 1619, 1353, 20, 22, false, true);
    mSimulateBlackInkLabel = MakeLabel<ToggleLabel>(
        w, {"SimulateBlackInkLabel", 1641, 1354, 277, 20, false, BrindleStrings::kSimulateBlackInk(), {}, 14, kBlack});
    mPreviewBox = MakeBox(w, "PreviewBox", 998, 645, 20, 22, false, false, BrindleStrings::kToolTipPreview());
    mPreviewLabel = MakeLabel<ToggleLabel>(w, {"PreviewLabel", 1019, 645, 211, 20, false, BrindleStrings::kPreview(),
                                               BrindleStrings::kToolTipPreview(), 14});
    // Controls 31 to 60.
    mTypeFilterPopup = MakePopup(w, "TypeFilterPopup", 498, 708, 184, 20, false,
                                 {BrindleStrings::kAllProfiles(), BrindleStrings::kDisplayProfilesOnly(),
                                  BrindleStrings::kPrinterProfilesOnly(), BrindleStrings::kTabletProfilesOnly()},
                                 0, BrindleStrings::kToolTipShow(), 0);
    mNameFilterField = Place(new QLineEdit(w), "NameFilterField", 2145, 1347, 172, 20, false);
    SetPoints(mNameFilterField, 12);
    {
        // Background and text colour are set as a pair. With only one of them fixed, a dark
        // desktop theme could supply a light text on the white field or a dark field under the
        // black text.
        QPalette p = mNameFilterField->palette();
        p.setColor(QPalette::Base, kWhite);
        p.setColor(QPalette::Text, kBlack);
        mNameFilterField->setPalette(p);
        mNameFilterField->setFrame(true);
    }
    mNameFilterLabel = MakeLabel(w, {"NameFilterLabel",
                                     1587,
                                     1697,
                                     72,
                                     20,
                                     false,
                                     BrindleStrings::kName(),
                                     {},
                                     12,
                                     kBlack,
                                     Qt::AlignRight | Qt::AlignVCenter});
    // DoFillProfilesPopup passes the row indexes of the type, domain and creator popups on as
    // filter values, so the order of their rows carries meaning. Row 0 is the entry that filters
    // nothing out, and an index of -1 is raised to 0 there, so a popup without a selection also
    // filters nothing.
    mDomainFilterPopup = MakePopup(w, "DomainFilterPopup", 1457, 1193, 172, 20, false,
                                   {BrindleStrings::kDomainsAll(), BrindleStrings::kDomainSystem(),
                                    BrindleStrings::kDomainLocal(), BrindleStrings::kDomainUser()},
                                   0, {}, 12);
    mCreatorFilterPopup = MakePopup(
        w, "CreatorFilterPopup", 2145, 1288, 172, 20, false,
        {BrindleStrings::kAny(), BrindleStrings::kCorvaneOnly(), BrindleStrings::kNonCorvaneOnly()}, 0, {}, 12);
    mGamutWarningLabel =
        MakeLabel<ToggleLabel>(w, {"GamutWarningLabel", 1019, 673, 211, 20, false, BrindleStrings::kGamutWarning(),
                                   BrindleStrings::kToolTipGamutWarning(), 14});
    mGamutWarningBox =
        MakeBox(w, "GamutWarningBox", 998, 672, 20, 22, false, false, BrindleStrings::kToolTipGamutWarning());
    mWorkingSpaceLabel = MakeLabel(w, {"WorkingSpaceLabel",
                                       1213,
                                       1572,
                                       176,
                                       20,
                                       true,
                                       BrindleStrings::kRGBWorkingSpace(),
                                       {},
                                       11,
                                       kBlack,
                                       Qt::AlignRight | Qt::AlignVCenter});
    mWorkingSpacePopup = MakePopup(w, "WorkingSpacePopup", 1402, 1572, 173, 20, true, {}, -1, {}, 11);
    // Index 2 is relative colorimetric in IntentRows, whereas the rendering intent popup above
    // starts at 0, perceptual.
    mProofingIntentPopup = MakePopup(w, "ProofingIntentPopup", 1421, 1346, 172, 20, false, IntentRows(), 2, {}, 12);
    mProofingIntentLabel = MakeLabel(w, {"ProofingIntentLabel",
                                         1303,
                                         1346,
                                         111,
                                         20,
                                         false,
                                         QStringLiteral("Proof Int:"),
                                         {},
                                         12,
                                         kBlack,
                                         Qt::AlignRight | Qt::AlignVCenter});
    mWorkingSpaceConversionLabel =
        MakeLabel<ToggleLabel>(w, {"WorkingSpaceConversionLabel",
                                   1411,
                                   1648,
                                   159,
                                   32,
                                   true,
                                   QStringLiteral("Convert mismatched files to RGB Working Space"),
                                   {},
                                   11,
                                   kBlack,
                                   Qt::AlignLeft,
                                   true});
    // This box and the two warning boxes after it start checked and have no toggled connection in
    // BindControls. Changing one runs no handler of this window; its state counts when something
    // reads it.
    mWorkingSpaceConversionBox = MakeBox(w, "WorkingSpaceConversionBox", 1389, 1646, 18, 18, true, true);
    mWarnConversionBox = MakeBox(w, "WarnConversionBox", 1409, 1677, 18, 18, true, true);
    mWarnConversionLabel = MakeLabel<ToggleLabel>(
        w, {"WarnConversionLabel", 1431, 1677, 131, 20, true, QStringLiteral("and warn"), {}, 11, kBlack});
    mWarnAssignBox = MakeBox(w, "WarnAssignBox", 1389, 1699, 18, 18, true, true);
    mWarnAssignLabel =
        MakeLabel<ToggleLabel>(w, {"WarnAssignLabel",
                                   1411,
                                   1702,
                                   183,
                                   32,
                                   true,
                                   QStringLiteral("Warn when assigning RGB Working Space to untagged files"),
                                   {},
                                   11,
                                   kBlack,
                                   Qt::AlignLeft,
                                   true});
    mAdvancedSettingsButton =
        MakeButton(w, "AdvancedSettingsButton", 110, 708, 195, 20, Tolva3_10_Strings::IDS_AdvancedSettings(),
                   BrindleStrings::kToolTipAdvancedSettings(), 13);
    mCreatorFilterLabel = MakeLabel(w, {"CreatorFilterLabel",
                                        1574,
                                        1638,
                                        86,
                                        20,
                                        false,
                                        BrindleStrings::kCreator(),
                                        {},
                                        12,
                                        kBlack,
                                        Qt::AlignRight | Qt::AlignVCenter});
    mDomainFilterLabel = MakeLabel(w, {"DomainFilterLabel",
                                       1574,
                                       1664,
                                       85,
                                       20,
                                       false,
                                       BrindleStrings::kDomain(),
                                       {},
                                       12,
                                       kBlack,
                                       Qt::AlignRight | Qt::AlignVCenter});
    mTypeFilterLabel =
        MakeLabel(w, {"TypeFilterLabel", 389, 708, 103, 20, false, BrindleStrings::kShow(),
                      BrindleStrings::kToolTipShow(), 14, kLabelText, Qt::AlignRight | Qt::AlignVCenter});
    // Top 810 is below the window's height of 750, so this button and the next are parked although
    // they are marked visible. Their clicks are bound like any other button's.
    mSourceButtonFolder = MakeButton(w, "SourceButtonFolder", 23, 810, 160, 20, BrindleStrings::kAddFolder(),
                                     BrindleStrings::kToolTipAddFolder(), 13);
    mSourceButtonFiles = MakeButton(w, "SourceButtonFiles", 196, 810, 160, 20, BrindleStrings::kAddFiles(),
                                    BrindleStrings::kToolTipAddFiles(), 13);
    mScaleFactorLabel = MakeLabel(w, {"ScaleFactorLabel", 427, 351, 98, 20, true, QStringLiteral("57.5%"),
                                      BrindleStrings::kToolTipScaling(), 0, kLabelText, Qt::AlignCenter});
    mScalingLabel = MakeLabel(
        w, {"ScalingLabel", 409, 331, 138, 20, true, BrindleStrings::kScaling(), {}, 0, kLabelText, Qt::AlignCenter});
    mPresetsLabel = MakeLabel(w, {"PresetsLabel",
                                  415,
                                  561,
                                  128,
                                  37,
                                  false,
                                  BrindleStrings::kPresets(),
                                  {},
                                  0,
                                  kLabelText,
                                  Qt::AlignHCenter,
                                  true});
    mPresetPopup = MakePopup(w, "PresetPopup", 425, 600, 109, 20, false,
                             {BrindleStrings::kFull(), QStringLiteral("1:1"), QStringLiteral("2:1"),
                              QStringLiteral("3:1"), QStringLiteral("4:1")},
                             0, BrindleStrings::kToolTipPresets(), 0);
    mCloseButton = MakeButton(w, "CloseButton", 1083, 708, 135, 20, BrindleStrings::kBrindleClose(), {}, 13);
    // Built apart from the two tool buttons above because it takes the keyboard focus: StrongFocus
    // lets Tab and clicks reach it, and SetTabOrder gives it a place.
    mFullScreenB = Place(new QToolButton(w), "FullScreenB", 463, 219, 32, 32, true);
    mFullScreenB->setIcon(QIcon(QPixmap::fromImage(SoftProofIcons::FullScreenButtonIcon())));
    mFullScreenB->setIconSize(QSize(32, 32));
    mFullScreenB->setToolTip(BrindleStrings::kToolTipFullScreen());
    mFullScreenB->setFocusPolicy(Qt::StrongFocus);
    mFullScreenB->setStyleSheet(QStringLiteral("QToolButton { background-color: rgb(240, 240, 240); }"));
    // The bar counts in percent from 0 to 100 and draws no number. Its text is the label to its
    // left, which ends at x 780, 16 pixels before the bar; both start hidden and are shown and
    // hidden as a pair.
    mProgressBar1 = Place(new QProgressBar(w), "ProgressBar1", 796, 792, 275, 25, false);
    mProgressBar1->setRange(0, 100);
    mProgressBar1->setValue(50);
    mProgressBar1->setTextVisible(false);
    // Controls 61 and 62.
    mProgressLabel = MakeLabel(w, {"ProgressLabel",
                                   618,
                                   792,
                                   162,
                                   27,
                                   false,
                                   BrindleStrings::kLoading(),
                                   {},
                                   14,
                                   kWhite,
                                   Qt::AlignRight | Qt::AlignVCenter});
    mHelpButton = MakeButton<QPushButton>(w, "HelpButton", 427, 401, 101, 20, Kestra_21_Strings::kHelp(), {}, 13);

    // The list: heading "Name:" over its single column (its opening event).
    mFileListBox->setHeaderLabels({BrindleStrings::kName()});

    // Controls parked outside the window keep values only: they take no keyboard focus.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!QRect(0, 0, 1238, 750).intersects(child->geometry()))
            child->setFocusPolicy(Qt::NoFocus);
}

// Comes after CreateControls, since it uses the pointers, and so the starting values set there run
// no handlers. Call it once: connections to lambdas are not checked for duplicates, and a second
// call would make each connected handler run twice. The lambdas drop the signals' arguments, so
// the handlers read the current state from the controls.
void SoftProofDialog::BindControls() {
    connect(mSourceButton, &QPushButton::clicked, this, [this] { SourceButton_Action(); });
    // The list is handed the window itself. Its cell painting and mouse handlers have no
    // connection here; only the change of selection comes through a signal.
    mFileListBox->HookInto(this);
    // The signal follows selections made by code as well as clicks, so FileListBox_Change has to
    // cope with being called while the list is being brought up to date. It returns at once when
    // there are no rows.
    connect(mFileListBox, &QTreeWidget::itemSelectionChanged, this, [this] { FileListBox_Change(); });
    connect(mMagnifierButton, &QToolButton::clicked, this, [this] { MagnifierButton_Action(); });
    connect(mHandButton, &QToolButton::clicked, this, [this] { HandButton_Action(); });
    connect(mShiftTimer, &ShiftKeyTimer::KeyDown, this, [this] { ShiftTimer_KeyDown(); });
    connect(mShiftTimer, &ShiftKeyTimer::KeyUp, this, [this] { ShiftTimer_KeyUp(); });
    connect(mShiftTimer, &ShiftKeyTimer::KeyTempHandToolUp, this, [this] { ShiftTimer_KeyTempHandToolUp(); });
    connect(mShiftTimer, &ShiftKeyTimer::KeyTempHandToolDown, this, [this] { ShiftTimer_KeyTempHandToolDown(); });
    // DropObject is a callable member and not a signal: it holds one handler, and another
    // assignment would replace this one.
    mEmptyRect->DropObject = [this](const QStringList& items) { EmptyRect_DropObject(items); };
    connect(mResetCropButton, &QPushButton::clicked, this, [this] { ResetCropButton_Action(); });
    connect(mClearButton, &QPushButton::clicked, this, [this] { ClearButton_Action(); });
    connect(mSampleSizePopup, &QComboBox::currentIndexChanged, this, [this] { SampleSizePopup_Change(); });
    // currentIndexChanged also fires when code empties, fills or sets a combo box. That is why
    // DoFillProfilesPopup and DoFillWorkingSpacePopup put a QSignalBlocker around their refills;
    // without it a refill would run the change handler on rows that are only half in place.
    connect(mProfilesPopup, &QComboBox::currentIndexChanged, this, [this] { ProfilesPopup_Change(); });
    connect(mIntentPopup, &QComboBox::currentIndexChanged, this, [this] { IntentPopup_Change(); });
    // toggled, unlike clicked, also fires when code calls setChecked, so the handler runs however
    // the state changes. Setting a box to the state it already has fires nothing.
    connect(mBlackPointBox, &QCheckBox::toggled, this, [this] { BlackPointBox_Action(); });
    // The paper-colour and black-ink boxes have empty handlers: the paints read the paper-colour box.
    connect(mPreviewBox, &QCheckBox::toggled, this, [this] { PreviewBox_Action(); });
    connect(mGamutWarningBox, &QCheckBox::toggled, this, [this] { GamutWarningBox_Action(); });
    // Each caption is tied to its own box here. The pairs have to match those laid out in
    // CreateControls, because nothing checks that a label and its box stand together.
    mBlackPointLabel->SetBox(mBlackPointBox);
    mSimulatePaperColorLabel->SetBox(mSimulatePaperColorBox);
    mSimulateBlackInkLabel->SetBox(mSimulateBlackInkBox);
    mPreviewLabel->SetBox(mPreviewBox);
    mGamutWarningLabel->SetBox(mGamutWarningBox);
    mWorkingSpaceConversionLabel->SetBox(mWorkingSpaceConversionBox);
    mWarnConversionLabel->SetBox(mWarnConversionBox);
    mWarnAssignLabel->SetBox(mWarnAssignBox);
    // The filters share one handler because DoFillProfilesPopup reads them all together and
    // rebuilds the whole list. It also marks the soft proof dirty and updates the preview, so a
    // filter change does more than shorten the popup.
    for (QComboBox* filter : {mTypeFilterPopup, mDomainFilterPopup, mCreatorFilterPopup})
        connect(filter, &QComboBox::currentIndexChanged, this, [this] { DoFillProfilesPopup(); });
    connect(mWorkingSpacePopup, &QComboBox::currentIndexChanged, this, [this] { WorkingSpacePopup_Change(); });
    connect(mProofingIntentPopup, &QComboBox::currentIndexChanged, this, [this] { ProofingIntentPopup_Change(); });
    // The signal needs an actual change of row: choosing the first entry while it is already
    // current does not reset the view again, which the Reset button does on each click.
    connect(mPresetPopup, &QComboBox::currentIndexChanged, this, [this] { PresetPopup_Change(); });
    // textChanged fires on each edit, so typing a three-letter name refills the profile list three
    // times; setting the text from code refills it too.
    connect(mNameFilterField, &QLineEdit::textChanged, this, [this] { DoFillProfilesPopup(); });
    connect(mAdvancedSettingsButton, &QPushButton::clicked, this, [this] { AdvancedSettingsButton_Action(); });
    connect(mCloseButton, &QPushButton::clicked, this, [this] { CloseButton_Action(); });
    connect(mFullScreenB, &QToolButton::clicked, this, [this] { FullScreenB_Action(); });
    connect(mHelpButton, &QPushButton::clicked, this, [this] { HelpButton_Action(); });
    connect(mSourceButtonFolder, &QPushButton::clicked, this, [this] { SourceButtonFolder_Action(); });
    connect(mSourceButtonFiles, &QPushButton::clicked, this, [this] { SourceButtonFiles_Action(); });
}

// Tab follows this list and not the order of creation. Hidden and disabled controls are passed
// over when Tab is pressed but keep their place, so the profile controls, which start hidden, fall
// into line once shown. A control added inside the window that takes the focus needs an entry
// here.
void SoftProofDialog::SetTabOrder() {
    const std::vector<QWidget*> order{mFileListBox,
                                      mResetCropButton,
                                      mClearButton,
                                      mProfilesPopup,
                                      mIntentPopup,
                                      mBlackPointBox,
                                      mSourceButton,
                                      mPreviewBox,
                                      mTypeFilterPopup,
                                      mGamutWarningBox,
                                      mAdvancedSettingsButton,
                                      mPresetPopup,
                                      mCloseButton,
                                      mFullScreenB,
                                      mHelpButton};
    // setTabOrder puts its second widget directly after its first, so the pairs have to be linked
    // from front to back. The 15 entries make 14 calls, the last with i at 13. Testing i + 1
    // against the size, instead of i against the size minus one, also keeps an empty list from
    // wrapping round.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
}

} // namespace softproof
