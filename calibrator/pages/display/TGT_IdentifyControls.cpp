/*
 * Shows five display controls as check boxes in coloured frames and carries the ticks between the
 * display object's flags and the boxes. OnSetActive reads the flags into the boxes, then clears
 * the Kelvin Slider flag and, when RGB Sliders is hidden, that flag too; until OnKillActive writes
 * the boxes back, the box alone holds such a value. A click on a frame or a box ends in
 * ToggleRect, which colours the frame after the box. The display's type decides the picture, the
 * subtitle and whether Brightness means the backlight.
 */
#include "calibrator/pages/display/TGT_IdentifyControls.h"

#include "calibrator/core/Utils.h"
#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "calibrator/wizard/WizardEnums.h"
#include "common/controls/HelpRectangle.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QPalette>

using lutrix::MonitorType;

namespace {

const QColor kWhite(0xFF, 0xFF, 0xFF);

int64_t Flag(bool ticked) { return ticked ? 1 : 0; }

} // namespace

TGT_IdentifyControls::TGT_IdentifyControls(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    setObjectName(QStringLiteral("TGT_IdentifyControls"));
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    CreateControls();
    // The opening: the contrast choice goes, the frames below it move up one place each.
    m_ControlType[kContrast]->setVisible(false);
    m_controlTypeRect[kContrast]->setVisible(false);
    // Works from the bottom up, because each frame takes the top of the one above it before that
    // one moves: RGB goes from 436 to 347, Presets from 347 to 258, Brightness from 258 to 169.
    // From the top down, all three would end at 169. Icon, box and text are children of their
    // frame and move with it.
    PageControls::SetPageTop(m_controlTypeRect[kRGB], this, m_controlTypeRect[kPresets]->y());
    PageControls::SetPageTop(m_controlTypeRect[kPresets], this, m_controlTypeRect[kBrightness]->y());
    PageControls::SetPageTop(m_controlTypeRect[kBrightness], this, m_controlTypeRect[kContrast]->y());
}

void TGT_IdentifyControls::CreateControls() {
    // The rows of the table stand in the order of the header's choice indexes, since the loop
    // counter becomes that index. The rectangles are page coordinates, also for the icon, box and
    // text, whose parent is the frame. The Kelvin Slider row starts at 705, below the page height
    // of 677, and is the one created as not shown.
    struct Choice {
        QRect frame, icon, box, text;
        const char* iconName;
        const char* picture;
        const char* textName;
        QString caption;
        bool shown;
    };
    // clang-format off
    const Choice choices[] = {
        {{171, 169, 450, 90}, {171, 174, 140, 88}, {336, 205, 18, 18}, {366, 205, 259, 45}, "ContrastIcon",
         "BarOption_Contrast", "TextContrast", Tolva3_10_WizardStrings::IDS_LCD_IdentifyControls4(), true},
        {{171, 258, 450, 90}, {171, 259, 140, 88}, {336, 293, 18, 18}, {366, 293, 259, 45}, "BrightnessIcon",
         "BarOption_Brightness", "TextBrightness", Tolva3_10_WizardStrings::IDS_LCD_IdentifyControls3(), true},
        {{171, 347, 450, 90}, {171, 348, 140, 88}, {336, 383, 18, 18}, {366, 383, 259, 45}, "KelvinPresetsIcon",
         "BarOption_KelvinPresets", "TextPresets", Tolva3_10_WizardStrings::IDS_CLR_IdentifyControls5(), true},
        {{175, 705, 450, 90}, {175, 708, 140, 88}, {340, 741, 18, 18}, {370, 741, 259, 45}, "KelvinSliderIcon",
         "BarOption_KelvinSlider", "TextSlider", Tolva3_10_WizardStrings::IDS_CLR_IdentifyControls4(), false},
        {{171, 436, 450, 90}, {171, 437, 140, 88}, {336, 473, 18, 18}, {366, 473, 259, 45}, "RGBSlidersIcon",
         "BarOption_RGBSliders", "TextSliders", Tolva3_10_WizardStrings::IDS_CLR_IdentifyControls3(), true},
    };
    // clang-format on
    for (size_t i = 0; i < 5; ++i) {
        const Choice& c = choices[i];
        HelpRectangle* frame = PageControls::Frame(this, QStringLiteral("m_controlTypeRect"), int64_t(i), c.frame,
                                                   PageControls::kFrameNotChosen, PageControls::kFrameEdge, 1);
        connect(frame, &HelpRectangle::MouseDown, this, [this, i] { m_controlTypeRect_MouseDown(i); });
        m_controlTypeRect[i] = frame;

        PageCanvas* icon =
            PageControls::Picture(frame, this, QString::fromLatin1(c.iconName), c.icon, QString::fromLatin1(c.picture));
        mIcons[i] = icon;

        QCheckBox* box = PageControls::Check(frame, this, QStringLiteral("m_ControlType"), int64_t(i), c.box);
        // toggled, unlike clicked, also comes when code changes the box, so a tick set by
        // OnSetActive or by a click on the frame recolours the frame too.
        connect(box, &QCheckBox::toggled, this, [this, i] { m_ControlType_Action(i); });
        m_ControlType[i] = box;

        auto* text = new StaticTextEX(c.caption, frame);
        PageControls::Name(text, QString::fromLatin1(c.textName));
        PageControls::Place(text, this, c.text);
        PageControls::SetPointSize(text, 14);
        PageControls::SetTextColor(text, kWhite);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setAttribute(Qt::WA_TranslucentBackground);
        // Name and index are the ones this row's check box was made with, so the caption refers to
        // its own box.
        text->LinkCtl = QStringLiteral("m_ControlType");
        text->LinkCtlIndex = int64_t(i);
        text->MouseDownOnTextOnly = false;
        mTexts[i] = text;

        // The hidden box still takes the flag on arrival and gives it back on leaving, although
        // the user can't reach it.
        if (!c.shown) {
            for (QWidget* w : {static_cast<QWidget*>(frame), static_cast<QWidget*>(icon), static_cast<QWidget*>(box),
                               static_cast<QWidget*>(text)}) {
                w->setVisible(false);
                w->setEnabled(false);
            }
            box->setFocusPolicy(Qt::NoFocus);
        }
    }
    ScreenTitle = PageControls::Label(this, this, QStringLiteral("ScreenTitle"), QRect(174, 81, 799, 28),
                                      Tolva3_10_WizardStrings::IDS_LCD_IdentifyControls(), 20, kWhite, false);
    ScreenSubTitle =
        PageControls::Label(this, this, QStringLiteral("ScreenSubTitle"), QRect(182, 135, 791, 24),
                            Tolva3_10_WizardStringsCHANGED::IDS_TGT_IdentifyControls_Desktop(), 16, kWhite, false);
    ControlsIcon =
        PageControls::Picture(this, this, QStringLiteral("ControlsIcon"), QRect(655, 170, 288, 288), QString());
    Line1 = PageControls::Line(this, this, QStringLiteral("Line1"), QPoint(621, 169), QPoint(621, 619), 2, Qt::black);
}

// Reading and storing have to ask this same question. If OnSetActive read one flag and
// OnKillActive stored the other, a visit to the page would overwrite a flag with its neighbour's
// value.
bool TGT_IdentifyControls::BrightnessIsBacklight(MonitorType monitorType) {
    return monitorType == MonitorType::LCD || monitorType == MonitorType::Laptop;
}

void TGT_IdentifyControls::OnSetActive() {
    Lutrix& display = *Display();
    const MonitorType type = display.GetMonitorType();
    // The boxes are filled before the flags below are cleared, or the old values would be lost. A
    // box has two states: a flag that holds anything but the present value unticks it and is
    // stored as 0 on leaving.
    m_ControlType[kContrast]->setChecked(display.mHasContrast == lutrix::Control::Present);
    m_ControlType[kBrightness]->setChecked(
        (BrightnessIsBacklight(type) ? display.mHasBacklight : display.mHasBrightness) == lutrix::Control::Present);
    m_ControlType[kRGB]->setChecked(display.mHasRGBSliders == 1);
    m_ControlType[kSlider]->setChecked(display.mHasKelvinSlider == 1);
    m_ControlType[kPresets]->setChecked(display.mHasKelvinPresets == 1);
    // setChecked sends toggled only on a change, so this also paints the frames of boxes that kept
    // their state.
    for (size_t i : {kBrightness, kContrast, kPresets, kSlider, kRGB})
        ToggleRect(i);
    switch (type) {
    case MonitorType::LCD:
        ControlsIcon->SetPicture(QStringLiteral("LCD_Controls"));
        break;
    case MonitorType::CRT:
        ControlsIcon->SetPicture(QStringLiteral("CRT_Controls"));
        break;
    case MonitorType::Projector:
        ControlsIcon->SetPicture(QStringLiteral("Projector_Controls"));
        break;
    case MonitorType::Laptop:
        ControlsIcon->SetPicture(QStringLiteral("Laptop_Controls"));
        break;
    default:
        break;
    }
    // With this flag at 1, the box was ticked above, the flag is 0 while the page is open, and
    // OnKillActive sets it to 1 again.
    display.mHasKelvinSlider = 0;
    // Kept for OnKillActive, which asks its question only about a choice the user could see. A
    // projector doesn't show RGB Sliders, whatever the preference says.
    mRGBChoiceShown = Globals::gNewPrefs->GetValueBoolean(PrefKeys::kShowRGBSliders) && type != MonitorType::Projector;
    if (!mRGBChoiceShown)
        display.mHasRGBSliders = 0;
    // RGB Sliders has the lowest place after the constructor's moves, so hiding it leaves no gap
    // between the other frames.
    for (QWidget* w : {static_cast<QWidget*>(mTexts[kRGB]), static_cast<QWidget*>(mIcons[kRGB]),
                       static_cast<QWidget*>(m_ControlType[kRGB]), static_cast<QWidget*>(m_controlTypeRect[kRGB])})
        w->setVisible(mRGBChoiceShown);
    switch (type) {
    case MonitorType::LCD:
    case MonitorType::CRT:
        ScreenSubTitle->setText(Tolva3_10_WizardStringsCHANGED::IDS_TGT_IdentifyControls_Desktop());
        break;
    case MonitorType::Laptop:
        ScreenSubTitle->setText(Tolva3_10_WizardStringsCHANGED::IDS_TGT_IdentifyControls_Laptop());
        break;
    case MonitorType::Projector:
        ScreenSubTitle->setText(Tolva3_10_WizardStringsCHANGED::IDS_TGT_IdentifyControls_Projector());
        break;
    default:
        break;
    }
}

bool TGT_IdentifyControls::OnKillActive() {
    Lutrix& display = *Display();
    const MonitorType type = display.GetMonitorType();
    // The hidden boxes still hold what the arrival read, so their flags come back as they were.
    display.mHasRGBSliders = Flag(m_ControlType[kRGB]->isChecked());
    display.mHasKelvinSlider = Flag(m_ControlType[kSlider]->isChecked());
    display.mHasKelvinPresets = Flag(m_ControlType[kPresets]->isChecked());
    display.mHasContrast = Flag(m_ControlType[kContrast]->isChecked());
    if (BrightnessIsBacklight(type))
        display.mHasBacklight = Flag(m_ControlType[kBrightness]->isChecked());
    else
        display.mHasBrightness = Flag(m_ControlType[kBrightness]->isChecked());
    // The flags have to be set before the record calls, which get them only through the display
    // object. Both calls run before the question below, so its Cancel keeps the page open but
    // doesn't take back what was stored.
    DisplayInfo::UpdateRecord(&display);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    // The warning is about a choice made here: a flag kept from elsewhere while the choice is hidden is not the
    // user's to confirm on this page.
    if (mRGBChoiceShown && display.mHasRGBSliders == 1 && BrightnessIsBacklight(type)) {
        const int64_t answer =
            OKCancelDialog::DoModal(Tolva3_10_Strings::IDS_LCDRGBWarning(), true, QStringLiteral("Cancel"),
                                    QStringLiteral("OK"), false, QString(), 1, display.GetMonitorHandle(), 1);
        return answer == 1;
    }
    return true;
}

void TGT_IdentifyControls::OnButtonClick(bool& handled, int64_t button) {
    // The result is dropped, so even Cancel in the RGB warning doesn't hold Back.
    if (button == Enums::ButtonClickType::Back)
        OnKillActive(); // Back always goes; the boxes are stored all the same
    WizardPage::OnButtonClick(handled, button);
}

void TGT_IdentifyControls::ToggleRect(size_t index) {
    m_controlTypeRect[index]->SetFillColor(m_ControlType[index]->isChecked() ? PageControls::kFrameChosen
                                                                             : PageControls::kFrameNotChosen);
}

void TGT_IdentifyControls::m_controlTypeRect_MouseDown(size_t index) {
    // Changing the box already paints the frame through its toggled signal; the call after it sets
    // the same colour again.
    m_ControlType[index]->setChecked(!m_ControlType[index]->isChecked());
    ToggleRect(index);
}

void TGT_IdentifyControls::m_ControlType_Action(size_t index) { ToggleRect(index); }
