/*
 * Shows four preparation steps, each a frame with a picture, texts and a check box, and holds the
 * user on the page until all four are ticked. Once they are, a preference is stored, and later
 * activations hide the boxes and widen the texts into their place. The frames and boxes are paired
 * by index, and clicks, ticks and activation all end in UpdateRect, which colours the frame. Label
 * sizes are fitted once, at the first paint after Event_Open has reset the flags. A separate link
 * label opens a help page through the event filter.
 */
#include "calibrator/pages/intro/INF_Introduction.h"

#include "calibrator/help/UtilsHelp.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/ControlHelp.h"
#include "common/controls/HelpPushButton.h"
#include "common/controls/HelpRectangle.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>

#include <cmath>

using namespace PageControls;

INF_Introduction::INF_Introduction(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    resize(999, 677);
    const QColor black(0x00, 0x00, 0x00);
    // The controls are children of their frame, yet their rectangles are given in page
    // coordinates; the page is passed along so that the helpers can convert them.
    HelpRectangle* warmup = Frame(this, "WarmupRect", -1, {172, 167, 800, 80}, kFrameLaidOut, black, 1);
    WarmupDesc = Label(warmup, this, "WarmupDesc", {381, 198, 572, 42}, Tolva3_10_Strings::IDS_Warm_Up_Desc(), 14,
                       kDescriptionColor, true);
    WarmupTitle = Label(warmup, this, "WarmupTitle", {381, 174, 572, 24}, Tolva3_10_Strings::IDS_Warm_Up(), 16,
                        kTitleColor, false);
    Canvas(warmup, this, "WarmupPict", {210, 169, 81, 76}, "Warmup_Small");
    // The index ties the box to its frame: it must match the frame's place in Rects, here 0 for
    // the warm-up.
    CheckBox1[0] = Check(warmup, this, "CheckBox1", 0, {346, 188, 16, 16});

    HelpRectangle* lighting = Frame(this, "LightingRect", -1, {172, 246, 800, 88}, kFrameLaidOut, black, 1);
    Canvas(lighting, this, "LightingPict", {210, 252, 81, 76}, "Lighting_Small");
    LightingDesc = Label(lighting, this, "LightingDesc", {381, 277, 572, 50},
                         Tolva3_10_Strings::IDS_Lighting_Conditions_Desc(), 14, kDescriptionColor, true);
    LightingTitle = Label(lighting, this, "LightingTitle", {381, 253, 572, 24},
                          Tolva3_10_Strings::IDS_Lighting_Conditions(), 16, kTitleColor, false);
    CheckBox1[1] = Check(lighting, this, "CheckBox1", 1, {346, 267, 16, 16});

    HelpRectangle* controls = Frame(this, "DisplayCtlsRect", -1, {172, 333, 800, 145}, kFrameLaidOut, black, 1);
    Canvas(controls, this, "DisplayCtlsPict", {210, 346, 81, 76}, "DisplayCtls_Small");
    CheckBox1[2] = Check(controls, this, "CheckBox1", 2, {346, 354, 16, 16});
    DisplayCtlsDesc4 = Label(controls, this, "DisplayCtlsDesc4", {403, 425, 556, 40},
                             Tolva3_10_Strings::IDS_Display_Ctls_Desc4(), 14, kDescriptionColor, true);
    DisplayCtlsDesc3 = Label(controls, this, "DisplayCtlsDesc3", {403, 405, 556, 20},
                             Tolva3_10_Strings::IDS_Display_Ctls_Desc3(), 14, kDescriptionColor, true);
    DisplayCtlsDesc2 = Label(controls, this, "DisplayCtlsDesc2", {403, 385, 556, 20},
                             Tolva3_10_Strings::IDS_Display_Ctls_Desc2(), 14, kDescriptionColor, true);
    DisplayCtlsDesc1 = Label(controls, this, "DisplayCtlsDesc1", {381, 364, 572, 19},
                             Tolva3_10_Strings::IDS_Display_Ctls_Desc1(), 14, kDescriptionColor, true);
    DisplayCtlsTitle = Label(controls, this, "DisplayCtlsTitle", {381, 340, 572, 24},
                             Tolva3_10_Strings::IDS_Display_Ctls(), 16, kTitleColor, false);
    // The dashes are labels of their own, at 389 beside texts at 403, so a text that wraps stays
    // aligned behind its dash. Whoever moves a text has to move its dash as well.
    const QString dash = QStringLiteral("-");
    DisplayCtlsDesc2a =
        Label(controls, this, "DisplayCtlsDesc2a", {389, 385, 10, 20}, dash, 14, kDescriptionColor, true);
    DisplayCtlsDesc3a =
        Label(controls, this, "DisplayCtlsDesc3a", {389, 405, 10, 20}, dash, 14, kDescriptionColor, true);
    DisplayCtlsDesc4a =
        Label(controls, this, "DisplayCtlsDesc4a", {389, 425, 10, 20}, dash, 14, kDescriptionColor, true);

    HelpRectangle* plugin = Frame(this, "PluginRect", -1, {172, 477, 800, 90}, kFrameLaidOut, black, 1);
    Canvas(plugin, this, "PluginPict", {212, 484, 81, 76}, "Plugin_Small");
    CheckBox1[3] = Check(plugin, this, "CheckBox1", 3, {346, 498, 16, 16});
    PluginDesc = Label(plugin, this, "PluginDesc", {381, 512, 572, 42}, Tolva3_10_Strings::IDS_PlugIn_Pelwin_Desc(), 14,
                       kDescriptionColor, true);
    PluginTitle = Label(plugin, this, "PluginTitle", {381, 488, 572, 24}, Tolva3_10_Strings::IDS_PlugIn_Pelwin(), 16,
                        kTitleColor, false);

    // Stays hidden here; the event filter hands it to the control help while the mouse is over the
    // link.
    learn_about = Frame(this, "learn_about", -1, {173, 571, 402, 40}, kFrameLaidOut, QColor(0x2F, 0x2F, 0x2F), 1);
    learn_about->setVisible(false);
    LearnCM = Label(this, this, "LearnCM", {185, 579, 707, 24}, Tolva3_10_Strings::IDS_Learn_Display_Calibration(), 16,
                    QColor(0xFF, 0xFF, 0xFF), false);
    QFont linkFont = LearnCM->font();
    linkFont.setUnderline(true);
    LearnCM->setFont(linkFont);
    // A QLabel has no signal for a click or for the mouse entering, so the page watches the
    // label's events itself.
    LearnCM->installEventFilter(this);
    BeforeYouBegin = Label(this, this, "BeforeYouBegin", {182, 135, 790, 24}, Tolva3_10_Strings::IDS_INF_Welcomea(), 16,
                           kTitleColor, true);
    ScreenTitle = Label(this, this, "ScreenTitle", {174, 81, 798, 28}, Tolva3_10_WizardStrings::IDS_INF_Introduction(),
                        20, kTitleColor, false);

    // The order has to be that of the CheckBox1 indices, because the handlers below use one index
    // for both arrays.
    Rects = {warmup, lighting, controls, plugin};
    for (int i = 0; i < 4; ++i) {
        // The index is captured by value; a reference to the loop variable would dangle once the
        // constructor returns.
        connect(Rects[i], &HelpRectangle::MouseDown, this, [this, i] { Rect_MouseDown(i); });
        connect(CheckBox1[i], &QCheckBox::toggled, this, [this, i] { UpdateRect(i); });
    }
    Event_Open();
}

// Clears both flags, so the next paint measures the labels again.
void INF_Introduction::Event_Open() {
    fAdjustedItems = false;
    fAdjustedLabelSize = false;
}

// Asks isHidden and not isVisible, because a box counts as invisible until its window is on
// screen, while isHidden reports just what setVisible last asked for. One box can answer for all
// four since they are switched together.
bool INF_Introduction::CheckBoxesShown() const { return !CheckBox1[0]->isHidden(); }

void INF_Introduction::OnSetActive() {
    AppDialog* window = MainWindow(this);
    // The page may stand without an application window, so the pointer is tested before each use.
    // The Back button's state set here is undone in OnKillActive.
    if (window)
        window->BackButton()->setVisible(App::IsSoftProofAllowed());
    const bool followSteps = Globals::gNewPrefs && Globals::gNewPrefs->GetValueBoolean(PrefKeys::kFollowSteps);
    // The visibility has to be set before UpdateRect, which treats a hidden box as not ticked.
    for (int i = 0; i < 4; ++i) {
        CheckBox1[i]->setVisible(!followSteps);
        UpdateRect(i);
    }
    // The texts move left over the space of the hidden boxes, from 381 to 345, and widen from 572
    // to 614, ending at 959 inside the frame's 972. The top and height are read back from the
    // label, so rows that FitLabels has already shifted stay where they are and a repeated
    // activation changes nothing.
    if (followSteps) {
        for (QLabel* label : {WarmupTitle, WarmupDesc, LightingTitle, LightingDesc, DisplayCtlsTitle, DisplayCtlsDesc1,
                              PluginTitle, PluginDesc})
            Place(label, this, {345, OnPage(label, this).top(), 614, label->height()});
        for (QLabel* label : {DisplayCtlsDesc2, DisplayCtlsDesc3, DisplayCtlsDesc4})
            Place(label, this, {356, OnPage(label, this).top(), 614, label->height()});
        for (QLabel* label : {DisplayCtlsDesc2a, DisplayCtlsDesc3a, DisplayCtlsDesc4a})
            Place(label, this, {345, OnPage(label, this).top(), label->width(), label->height()});
    }
    if (CheckBoxesShown()) {
        if (window)
            QWidget::setTabOrder(window->PagePanel1(), window->NextButton());
        CheckBox1[0]->setFocus();
    }
}

// Gives the shared Back button back to the other pages whatever OnSetActive decided, and never
// refuses to leave.
bool INF_Introduction::OnKillActive() {
    if (AppDialog* window = MainWindow(this))
        window->BackButton()->setVisible(true);
    return true;
}

void INF_Introduction::OnButtonClick(bool& handled, int64_t button) {
    // Other buttons pass untouched, and with the boxes hidden there is nothing left to confirm, so
    // Next passes as well.
    if (button != Enums::ButtonClickType::Next || !CheckBoxesShown())
        return;
    bool all = true;
    for (QCheckBox* box : CheckBox1)
        all = all && box->isChecked();
    if (all) {
        // The preference is what hides the boxes at the next activation; without a preferences
        // object the user still goes on, but nothing is remembered.
        if (Globals::gNewPrefs)
            Globals::gNewPrefs->SetValue(PrefKeys::kFollowSteps, true);
        return;
    }
    OKCancelDialog::DoModal(Tolva3_10_Strings::IDS_Check_All_Continue(), false, QStringLiteral("Cancel"),
                            QStringLiteral("OK"), false, QString(), 1, 0, 1);
    // Marks the click as dealt with, so the wizard stays on this page after the message.
    handled = true;
}

// Makes the whole frame act as its check box. It does nothing while the boxes are hidden, as a
// tick could then change without being seen.
void INF_Introduction::Rect_MouseDown(int index) {
    if (!CheckBoxesShown())
        return;
    CheckBox1[index]->setChecked(!CheckBox1[index]->isChecked());
    // A changed tick has already run UpdateRect through the toggled signal; a second call only
    // sets the same colour.
    UpdateRect(index);
}

void INF_Introduction::UpdateRect(int index) {
    if (index < 0 || index > 3)
        return;
    // A hidden box counts as not ticked even if it still holds its tick, so the frames look plain
    // once the boxes are gone.
    const bool ticked = CheckBox1[index]->isChecked() && !CheckBox1[index]->isHidden();
    Rects[index]->SetFillColor(ticked ? kFrameChosen : kFrameNotChosen);
}

// Runs at each paint but works only while the flags are clear. The heights are doubled and not
// computed, so a second run without the flags would double them again.
void INF_Introduction::FitLabels() {
    if (!fAdjustedLabelSize) {
        const double width = QFontMetricsF(LearnCM->font()).horizontalAdvance(LearnCM->text());
        // Narrows or widens the link to its text plus 30, so that the hover and the click answer
        // near the words and not across the label's original 707.
        LearnCM->resize(static_cast<int>(std::trunc(width + 30)), LearnCM->height());
        fAdjustedLabelSize = true;
    }
    if (!fAdjustedItems) {
        const QFontMetricsF metrics(DisplayCtlsDesc1->font());
        const auto below = [](const QLabel* label) { return label->y() + label->height(); };
        // A text wider than its label on one line is given two. With the constructor's numbers the
        // second text grows from 20 to 40, the third moves from 405 to 385 + 40 = 425 and the
        // fourth to 425 + 20 = 445, each with its dash.
        if (metrics.horizontalAdvance(Tolva3_10_Strings::IDS_Display_Ctls_Desc2()) > DisplayCtlsDesc2->width()) {
            DisplayCtlsDesc2->resize(DisplayCtlsDesc2->width(), DisplayCtlsDesc2->height() * 2);
            DisplayCtlsDesc3->move(DisplayCtlsDesc3->x(), below(DisplayCtlsDesc2));
            DisplayCtlsDesc3a->move(DisplayCtlsDesc3a->x(), DisplayCtlsDesc3->y());
            DisplayCtlsDesc4->move(DisplayCtlsDesc4->x(), below(DisplayCtlsDesc3));
            DisplayCtlsDesc4a->move(DisplayCtlsDesc4a->x(), DisplayCtlsDesc4->y());
        }
        // Has to come after the step above, because it places the fourth text below wherever the
        // third now stands.
        if (metrics.horizontalAdvance(Tolva3_10_Strings::IDS_Display_Ctls_Desc3()) > DisplayCtlsDesc3->width()) {
            DisplayCtlsDesc3->resize(DisplayCtlsDesc3->width(), DisplayCtlsDesc3->height() * 2);
            DisplayCtlsDesc4->move(DisplayCtlsDesc4->x(), below(DisplayCtlsDesc3));
            DisplayCtlsDesc4a->move(DisplayCtlsDesc4a->x(), DisplayCtlsDesc4->y());
        }
        fAdjustedItems = true;
    }
}

void INF_Introduction::paintEvent(QPaintEvent* event) {
    // Fitting here means that the labels have the width OnSetActive gave them, 614 or 556, before
    // the texts are measured against it.
    FitLabels();
    WizardPage::paintEvent(event);
}

bool INF_Introduction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LearnCM) {
        switch (event->type()) {
        case QEvent::Enter:
            setCursor(Qt::PointingHandCursor);
            SetTextColor(LearnCM, App::GetCustomLinkColor());
            ControlHelp::DisplayControlHelp(learn_about, false);
            break;
        case QEvent::Leave:
            // Undoes the cursor and the colour set on entering; otherwise the page would keep the
            // pointing hand after the mouse has left the link.
            setCursor(Qt::ArrowCursor);
            SetTextColor(LearnCM, App::GetCustomTextColor());
            break;
        case QEvent::MouseButtonPress:
            Utils::DisplayHelpFile(QStringLiteral("INF_LearnCM.htm"));
            // The press is used up here, while entering and leaving go on to the base class and
            // the label as usual.
            return true;
        default:
            break;
        }
    }
    return WizardPage::eventFilter(watched, event);
}
