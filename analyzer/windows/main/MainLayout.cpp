/*
 * Turns one constant table into the widgets of the main window. Build walks the table in order;
 * for each row Make creates the widget under its parent, and Dress gives it text, font and
 * colours. Places in the table are window coordinates, so Build converts each to its parent's
 * coordinates. A row's parent, and the page panel for rows that belong to a page, must therefore
 * stand earlier in the table than the rows that need them. Controls and Find give other code read
 * access to the same table.
 */
#include "analyzer/windows/main/MainLayout.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "analyzer/windows/controls/StautsBarCanvas.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/help/HelpPageView.h"
#include "platform/l10n/Localization.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

#include <array>

namespace MainLayout {

namespace S1 = Ravel_Strings1;
namespace S2 = Ravel_StringsCHANGED;

// Has the signature of the text functions in the table, so a row can point to it like to those
// from the string headers. The English text is handed to the lookup together with the key.
QString IDS_Backlight(const QString& language) {
    return l10n::Lookup(QStringLiteral("wndMain.IDS_Backlight"), QStringLiteral("Backlight:"), language);
}

// All entries of the popup in one text, separated by line breaks; Dress splits it into four items.
// A translation has to keep the breaks and the order, since the position of an entry is its index
// in the popup.
QString IDS_BacklightListX(const QString& language) {
    return l10n::Lookup(QStringLiteral("wndMain.IDS_BacklightListX"),
                        QStringLiteral("Wide LED\nStandard LED\nGeneral\nGB LED"), language);
}

namespace {

// Pages 3, 5, 10 and 13 hold nothing. The test boxes of page 0 are 549 x 70, stacked from 165 without gaps, each
// with its box at +7, its title at +5 (the on-screen-menu title at +6) and its explanation at +31.
const Control kControls[] = {
    {"PagePanel1", Kind::PagePanel, kNoPage, nullptr, nullptr, {170, 125, 802, 495}, Ink::None, 0, 0},
    {"PageTitle", Kind::Label, kNoPage, nullptr, &S2::kAdvancedAnalysis, {174, 81, 784, 32}, Ink::White, 20, 0},
    {"StatusBar1", Kind::StageBar, kNoPage, nullptr, nullptr, {10, 184, 160, 438}, Ink::None, 0, 0},
    {"txtInteractiveHelp",
     Kind::Label,
     kNoPage,
     nullptr,
     &S2::IDS_InteractiveHelp,
     {990, 0, 280, 56},
     Ink::White,
     20,
     kCentred},
    {"HelpViewer", Kind::HtmlViewer, kNoPage, nullptr, nullptr, {1000, 68, 280, 542}, Ink::None, 0, 0},
    {"btn_ClickToLearn",
     Kind::Label,
     kNoPage,
     nullptr,
     &S2::IDS_ClickToLearn,
     {990, 637, 280, 40},
     Ink::White,
     16,
     kWrap | kCentred | kUnderlined},
    {"PatchReadPromptText", Kind::Label, 0, nullptr, &S1::kSelectTests, {182, 135, 752, 26}, Ink::White, 16, kWrap},
    {"GamutRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 165, 549, 70}, Ink::None, 0, 0},
    {"chkGamut", Kind::CheckBox, 0, "GamutRect", nullptr, {204, 172, 18, 20}, Ink::None, 0, 0},
    {"GamutText", Kind::Label, 0, "GamutRect", &S1::kGamut, {229, 170, 476, 24}, Ink::LightGrey, 16, 0},
    {"GamutTextExpl", Kind::Label, 0, "GamutRect", &S1::kGamutExpl, {229, 196, 482, 38}, Ink::Grey, 14, kWrap},
    {"ToneResponseRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 235, 549, 70}, Ink::None, 0, 0},
    {"chkToneResponse", Kind::CheckBox, 0, "ToneResponseRect", nullptr, {204, 242, 18, 20}, Ink::None, 0, 0},
    {"ToneResponseText",
     Kind::Label,
     0,
     "ToneResponseRect",
     &S1::kToneResponse,
     {229, 240, 476, 24},
     Ink::LightGrey,
     16,
     0},
    {"ToneResponseTextExpl",
     Kind::Label,
     0,
     "ToneResponseRect",
     &S1::kToneResponseExpl,
     {229, 266, 482, 38},
     Ink::Grey,
     14,
     kWrap},
    {"WhiteLumAndContrastRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 305, 549, 70}, Ink::None, 0, 0},
    {"chkWhiteLuminanceAndContrast",
     Kind::CheckBox,
     0,
     "WhiteLumAndContrastRect",
     nullptr,
     {204, 312, 18, 20},
     Ink::None,
     0,
     0},
    {"WhiteLumAndContrastText",
     Kind::Label,
     0,
     "WhiteLumAndContrastRect",
     &S1::kWhiteLuminanceAndContrast,
     {229, 310, 476, 24},
     Ink::LightGrey,
     16,
     0},
    {"WhiteLumAndContrastTextExpl",
     Kind::Label,
     0,
     "WhiteLumAndContrastRect",
     &S1::kBrightnessTest,
     {229, 336, 482, 38},
     Ink::Grey,
     14,
     kWrap},
    {"WhitePointOSDRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 375, 549, 70}, Ink::None, 0, 0},
    {"chkWhitePointOSDsettings", Kind::CheckBox, 0, "WhitePointOSDRect", nullptr, {204, 382, 18, 20}, Ink::None, 0, 0},
    {"WhitePointAtOSDSettingsText",
     Kind::Label,
     0,
     "WhitePointOSDRect",
     &S1::kWhitePointAtDifferentOSDSettings,
     {229, 381, 503, 24},
     Ink::LightGrey,
     16,
     0},
    {"WhitePointAtOSDSettingsTextExpl",
     Kind::Label,
     0,
     "WhitePointOSDRect",
     &S1::kWhitePointOnDifferentOSDTest,
     {229, 406, 482, 38},
     Ink::Grey,
     14,
     kWrap},
    {"UniformityRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 445, 549, 70}, Ink::None, 0, 0},
    {"chkScreenUniformity", Kind::CheckBox, 0, "UniformityRect", nullptr, {204, 452, 18, 20}, Ink::None, 0, 0},
    {"UniformityText",
     Kind::Label,
     0,
     "UniformityRect",
     &S1::kScreenUniformity,
     {229, 450, 476, 24},
     Ink::LightGrey,
     16,
     0},
    {"UniformityTextExpl",
     Kind::Label,
     0,
     "UniformityRect",
     &S1::kUniformityExpl,
     {229, 476, 482, 38},
     Ink::Grey,
     14,
     kWrap},
    {"CalibrationAccuracyRect", Kind::HelpRectangle, 0, nullptr, nullptr, {170, 515, 549, 70}, Ink::None, 0, 0},
    {"chkCalibrationAccuracy",
     Kind::CheckBox,
     0,
     "CalibrationAccuracyRect",
     nullptr,
     {204, 522, 18, 20},
     Ink::None,
     0,
     0},
    {"CalibrationAccuracyText",
     Kind::Label,
     0,
     "CalibrationAccuracyRect",
     &S1::kCalibrationAccuracy,
     {229, 520, 476, 24},
     Ink::LightGrey,
     16,
     0},
    {"CalibrationAccuracyTextExpl",
     Kind::Label,
     0,
     "CalibrationAccuracyRect",
     &S1::kCalibrationAccuracyExpl,
     {229, 546, 482, 38},
     Ink::Grey,
     14,
     kWrap},
    {"Rectangle1", Kind::Rectangle, 0, nullptr, nullptr, {719, 165, 252, 420}, Ink::None, 0, 0},
    {"StaticText2",
     Kind::Label,
     0,
     "Rectangle1",
     &S1::kSelectDisplayPrompt,
     {754, 180, 217, 41},
     Ink::LightGrey,
     16,
     kWrap},
    {"cmbDisplay", Kind::HelpPopupMenu, 0, "Rectangle1", nullptr, {754, 221, 180, 20}, Ink::None, 0, 0},
    {"Label1", Kind::Label, 0, "Rectangle1", &IDS_Backlight, {754, 258, 205, 24}, Ink::LightGrey, 16, 0},
    {"BacklightPopup", Kind::HelpPopupMenu, 0, "Rectangle1", &IDS_BacklightListX, {754, 298, 180, 20}, Ink::None, 0, 0},
    {"ShowPrevious", Kind::PushButton, 0, "Rectangle1", &S1::kViewReport, {754, 368, 183, 22}, Ink::None, 0, 0},
    {"cmdBeginTests", Kind::PushButton, 0, nullptr, &S1::kBeginTests, {222, 592, 161, 22}, Ink::None, 0, 0},
    {"Quit", Kind::PushButton, 0, nullptr, &S1::kQuit, {822, 592, 115, 22}, Ink::None, 0, 0},
    {"StaticText3", Kind::Label, 1, nullptr, &S1::kSensorDarkCalibration, {182, 135, 755, 26}, Ink::White, 16, kWrap},
    {"StaticText4", Kind::Label, 1, nullptr, &S1::kDarkCalibrationPrompt, {189, 185, 720, 74}, Ink::Grey, 16, kWrap},
    {"cmdNextForCalibration", Kind::PushButton, 1, nullptr, &S1::kCalibrate, {754, 580, 180, 22}, Ink::None, 13, 0},
    {"StaticText32", Kind::Label, 2, nullptr, &S1::kGamut, {182, 135, 755, 26}, Ink::White, 16, kWrap},
    {"StaticText28", Kind::Label, 2, nullptr, &S1::kStartGammaPrompt, {189, 185, 755, 144}, Ink::Grey, 16, kWrap},
    {"cmdNext_Page2", Kind::PushButton, 2, nullptr, &S1::kStartTest, {766, 579, 171, 25}, Ink::None, 0, 0},
    {"StaticText1", Kind::Label, 4, nullptr, &S1::kScreenUniformity, {182, 135, 752, 26}, Ink::White, 16, 0},
    {"StaticText7", Kind::Label, 4, nullptr, &S1::kStartWhitePrompt, {189, 185, 745, 45}, Ink::Grey, 16, kWrap},
    {"cmdMeasureWhite", Kind::PushButton, 4, nullptr, &S1::kStartTest, {763, 579, 171, 25}, Ink::None, 0, 0},
    {"StaticText34", Kind::Label, 6, nullptr, &S1::kToneResponse, {182, 135, 752, 26}, Ink::White, 16, 0},
    {"StaticText8",
     Kind::Label,
     6,
     nullptr,
     &S1::kDifferentGammaSettingsPrompt,
     {189, 185, 745, 72},
     Ink::Grey,
     16,
     kWrap},
    {"cmdYesGammaSetting", Kind::PushButton, 6, nullptr, &S1::kYes, {708, 579, 102, 25}, Ink::None, 0, 0},
    {"cmdNoGammaSetting", Kind::PushButton, 6, nullptr, &S1::kNo, {832, 579, 102, 25}, Ink::None, 0, 0},
    {"StaticText35", Kind::Label, 7, nullptr, &S1::kToneResponse, {182, 135, 752, 26}, Ink::White, 16, 0},
    {"StaticText10", Kind::Label, 7, nullptr, &S1::kSelectGammaPreset, {189, 185, 745, 38}, Ink::Grey, 16, kWrap},
    {"StaticText11",
     Kind::Label,
     7,
     nullptr,
     &S1::kEnterGammaPresetLabel,
     {189, 233, 343, 72},
     Ink::Grey,
     14,
     kWrap | kRightAligned},
    {"txtGamma", Kind::TextField, 7, nullptr, nullptr, {544, 237, 168, 22}, Ink::None, 0, 0},
    {"cmdMeasureGamma", Kind::PushButton, 7, nullptr, &S1::kMeasure, {778, 579, 156, 25}, Ink::None, 0, 0},
    {"StaticText36", Kind::Label, 8, nullptr, &S1::kToneResponse, {182, 135, 752, 26}, Ink::White, 16, 0},
    {"StaticText19",
     Kind::Label,
     8,
     nullptr,
     &S1::kGammaMeasurementsCompleted,
     {189, 175, 745, 64},
     Ink::Grey,
     16,
     kWrap},
    {"cmdNewMeasurentGamma", Kind::PushButton, 8, nullptr, &S1::kNewMeasurement, {643, 579, 156, 25}, Ink::None, 0, 0},
    {"cmdNextForLuminance", Kind::PushButton, 8, nullptr, &S1::kNext, {818, 579, 116, 25}, Ink::None, 0, 0},
    {"StaticText12", Kind::Label, 9, nullptr, &S1::kWhiteLuminanceAndContrast, {182, 135, 759, 26}, Ink::White, 16, 0},
    {"StaticText37",
     Kind::Label,
     9,
     nullptr,
     &S1::kStartWhiteLuminanceAndContrastTest,
     {189, 175, 745, 64},
     Ink::Grey,
     16,
     kWrap},
    {"cmdStartContrast", Kind::PushButton, 9, nullptr, &S1::kStartTest, {740, 579, 194, 25}, Ink::None, 0, 0},
    {"StaticText39",
     Kind::Label,
     11,
     nullptr,
     &S1::kWhitePointAtDifferentOSDSettings,
     {182, 135, 752, 26},
     Ink::White,
     16,
     0},
    {"StaticText26",
     Kind::Label,
     11,
     nullptr,
     &S1::kIfDisplayHasDifferentOSD,
     {189, 175, 745, 81},
     Ink::Grey,
     16,
     kWrap},
    {"cmdOSDpresent", Kind::PushButton, 11, nullptr, &S1::kYes, {708, 579, 102, 25}, Ink::None, 0, 0},
    {"cmdMeasureBlack11", Kind::PushButton, 11, nullptr, &S1::kNo, {832, 579, 102, 25}, Ink::None, 0, 0},
    {"StaticText40",
     Kind::Label,
     12,
     nullptr,
     &S1::kWhitePointAtDifferentOSDSettings,
     {182, 135, 745, 26},
     Ink::White,
     16,
     0},
    {"lblOSDSetting",
     Kind::Label,
     12,
     nullptr,
     &S1::kEnterNameOSDSetting,
     {182, 181, 341, 46},
     Ink::Grey,
     16,
     kWrap | kRightAligned},
    {"txtOSDSetting", Kind::TextField, 12, nullptr, nullptr, {542, 181, 265, 22}, Ink::None, 0, 0},
    {"cmdAddOSDSetting", Kind::PushButton, 12, nullptr, &S1::kAdd, {602, 220, 144, 25}, Ink::None, 0, 0},
    {"StaticText30",
     Kind::Label,
     12,
     nullptr,
     &S1::kOSDSettings,
     {198, 287, 325, 32},
     Ink::Grey,
     16,
     kWrap | kRightAligned},
    {"lstOSDSettings", Kind::ListBox, 12, nullptr, nullptr, {542, 287, 265, 100}, Ink::None, 0, 0},
    {"cmdNextGotoOSDMeasurement", Kind::PushButton, 12, nullptr, &S1::kNext, {790, 579, 144, 25}, Ink::None, 0, 0},
};

// Creates the bare widget for a row, with only the settings that belong to its kind. Name,
// geometry, text and font follow in Build and Dress. The parent given here owns the widget, so
// nobody has to delete it.
QWidget* Make(const Control& c, QWidget* parent) {
    switch (c.kind) {
    case Kind::Label:
        return new QLabel(parent);
    case Kind::PushButton: {
        auto* button = new QPushButton(parent);
        // No button of the window is a default or a cancel button.
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case Kind::CheckBox:
        return new QCheckBox(parent);
    case Kind::ListBox: {
        auto* list = new QListWidget(parent);
        // One entry can be selected at a time and entries cannot be dragged; scroll bars appear
        // only when the 265 x 100 box is too small for its entries.
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setDragDropMode(QAbstractItemView::NoDragDrop);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return list;
    }
    case Kind::Rectangle: {
        auto* frame = new QFrame(parent);
        // The rule names the frame by its object name, which Build sets later from the same
        // c.name. The name is needed because QLabel is itself a QFrame and the style sheet reaches
        // child widgets: a plain QFrame rule would also put a background and border on the labels
        // inside the rectangle.
        frame->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; }")
                                 .arg(QLatin1String(c.name), PanelFill().name(), WindowBackground().name()));
        return frame;
    }
    case Kind::HelpRectangle: {
        auto* area = new HelpRectangle(parent);
        area->SetFillColor(TestBoxFill());
        // Border and window share one colour, so test boxes that touch each other appear parted by
        // thin lines of the background.
        area->SetBorderColors(WindowBackground(), WindowBackground());
        area->SetBorderThickness(1);
        return area;
    }
    case Kind::HelpPopupMenu:
        return new HelpPopupMenu(parent);
    case Kind::TextField: {
        auto* field = new CopyPasteTextField(parent);
        field->mUseSpecialHighlightColor = false;
        field->m_DefHColor = Qt::black;
        // Text and base colours are set together, so the field reads as black on white whatever
        // palette it would inherit from the dark window.
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, Qt::white);
        field->setPalette(palette);
        return field;
    }
    case Kind::PagePanel: {
        auto* panel = new QStackedWidget(parent);
        // Every page gets a sheet, also those without controls, because QStackedWidget numbers its
        // pages by the order of adding and Build looks them up by the table's page number. Leaving
        // out an empty one, such as page 3, would shift all later pages by one.
        for (int page = 0; page < kPages; ++page) {
            auto* sheet = new QWidget(panel);
            sheet->setObjectName(QStringLiteral("PagePanel1.%1").arg(page));
            panel->addWidget(sheet);
        }
        // The window starts with the test selection, page 0.
        panel->setCurrentIndex(0);
        return panel;
    }
    case Kind::HtmlViewer:
        return new HelpPageView(parent);
    case Kind::StageBar: {
        auto* bar = new StautsBarCanvas(parent);
        // The current picture's size is the basis of the bar's layout, so the pictures are set
        // here, before the bar can be painted.
        bar->UseProgramPictures();
        // Keeps Qt from filling the bar's background, so the window shows between the pictures and
        // captions.
        bar->setAttribute(Qt::WA_TranslucentBackground);
        bar->setFocusPolicy(Qt::NoFocus);
        return bar;
    }
    }
    // Reached only by a kind without a case above. Build uses the result without a null check, so
    // a new kind needs its case here before a row may use it.
    return nullptr;
}

// Gives the finished widget what the row says about text and look. The branches go by the widget's
// class rather than by the row's kind, so a widget of any other class, for example a check box or
// a rectangle, gets at most the font.
void Dress(const Control& c, QWidget* widget) {
    // A row without a text function counts as having an empty text.
    const QString text = c.text ? c.text({}) : QString();
    // Zero means that the widget keeps the font it has. Otherwise only size and underline change,
    // and the family stays; the size is in points, unlike the places, which are pixels.
    if (c.textSize > 0) {
        QFont font = widget->font();
        font.setPointSize(c.textSize);
        font.setUnderline(c.flags & kUnderlined);
        widget->setFont(font);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
        label->setWordWrap(c.flags & kWrap);
        Qt::Alignment align = Qt::AlignLeft;
        // Centring is tested last and so wins if a row should carry both flags; with neither flag
        // the text is aligned left.
        if (c.flags & kRightAligned)
            align = Qt::AlignRight;
        if (c.flags & kCentred)
            align = Qt::AlignHCenter;
        // Text is held to the top because Qt would otherwise centre it vertically, and a short
        // text in a tall label, such as the 144-pixel one on page 2, would sit far below its
        // heading.
        label->setAlignment(align | Qt::AlignTop);
        // Label text cannot be selected or followed as a link with the mouse.
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette palette = label->palette();
        // WindowText is the palette role in which QLabel draws its text.
        palette.setColor(QPalette::WindowText, InkColour(c.ink));
        label->setPalette(palette);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->setText(text);
    } else if (auto* popup = qobject_cast<QComboBox*>(widget)) {
        // Splitting an empty text would still give one piece and so put a blank entry into the
        // list. The display popup has no text in the table and therefore starts without entries.
        if (!text.isEmpty())
            popup->addItems(text.split(u'\n'));
        // The first entry is preselected; an empty popup gets -1, Qt's value for no selection. For
        // the backlight list this selects "Wide LED".
        popup->setCurrentIndex(popup->count() > 0 ? 0 : -1);
    }
}

} // namespace

// None is for rows without coloured text; it leaves the switch and gets white, so the function has
// a valid colour for every value.
QColor InkColour(Ink ink) {
    switch (ink) {
    case Ink::White:
        return QColor(255, 255, 255);
    case Ink::LightGrey:
        return QColor(209, 209, 209);
    case Ink::Grey:
        return QColor(154, 154, 154);
    case Ink::None:
        break;
    }
    return QColor(255, 255, 255);
}

// Also used as the border colour of the rectangles that Make creates, so a change here recolours
// those lines too.
QColor WindowBackground() { return QColor(47, 47, 47); }
QColor TestBoxFill() { return QColor(77, 77, 77); }
QColor PanelFill() { return QColor(57, 57, 57); }

// A view of the constant table, not a copy: it stays valid for the whole run, and its order is the
// order in which Build creates the widgets.
std::span<const Control> Controls() { return kControls; }

// Compares names exactly, including case, from the top of the table, and returns null when none
// matches. Names have to be unique: with two equal ones this finds the first, while the map in
// Build keeps the last.
const Control* Find(const QString& name) {
    for (const Control& c : kControls)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Fills the content widget with all controls and returns the page panel, through which pages are
// switched. The widgets belong to their parents, so destroying the content destroys them all.
// Other code can find a control by its object name, which is the name in the table.
QWidget* Build(QWidget* content) {
    QHash<QString, QWidget*> made;
    QStackedWidget* panel = nullptr;
    // One pass is enough because the table puts containers first. A child listed before its parent
    // would find no entry in the map, and a page's control listed before the panel would land on
    // the content itself.
    for (const Control& c : kControls) {
        QWidget* parent = content;
        QPoint origin;
        // The named parent goes before the page: chkGamut has both, page 0 and GamutRect, and
        // hangs from GamutRect, which itself sits on the page. A control with neither stays on the
        // content and keeps its window coordinates.
        if (c.parent) {
            parent = made.value(QLatin1String(c.parent));
            // The corner comes from the table and not from the parent widget, whose own geometry
            // is already relative to its parent. For chkGamut, (204, 172) less (170, 165) gives
            // (34, 7) inside its box.
            origin = Find(QLatin1String(c.parent))->place.topLeft();
        } else if (c.page != kNoPage && panel) {
            // The page number must be below kPages, as widget() returns null for a page that does
            // not exist.
            parent = panel->widget(c.page);
            // A sheet fills the panel, so the panel's corner is the origin for everything on the
            // page: cmdBeginTests at (222, 592) less (170, 125) goes to (52, 467).
            origin = Find(QStringLiteral("PagePanel1"))->place.topLeft();
        }
        QWidget* widget = Make(c, parent);
        widget->setObjectName(QLatin1String(c.name));
        // Only the position moves; width and height are taken from the table as they are.
        widget->setGeometry(c.place.translated(-origin));
        Dress(c, widget);
        // Registered for the rows further down that name this control as their parent.
        made.insert(QLatin1String(c.name), widget);
        // From here on, rows with a page number go onto the sheets of this panel. The cast relies
        // on Make returning a QStackedWidget for this kind.
        if (c.kind == Kind::PagePanel)
            panel = static_cast<QStackedWidget*>(widget);
    }
    // Null if the table held no page panel.
    return panel;
}

} // namespace MainLayout
