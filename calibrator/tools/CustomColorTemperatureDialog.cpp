/*
 * Runs a modal dialog that sets the display's target white either as a temperature or as an x, y
 * chromaticity. DoModal notes the current target, has Event_Activate fill the fields and pick the
 * mode, runs the window, and stores the entry only after an accepted OK. The checked radio button
 * decides which fields are enabled, and the enabled side drives the other: each text change there
 * is converted and written into the disabled side. The buttons only leave their result in mMsg;
 * all writes to the display happen in DoModal once the modal run has returned.
 */
#include "calibrator/tools/CustomColorTemperatureDialog.h"

#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/StaticTextEX.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

QString Decimals3(double value) { return SettingsWindow::NumberLocale().toString(value, 'f', 3); }

// A temperature cut toward zero; a value far outside any temperature reads as 0.
int64_t Truncated(double value) {
    // The test comes before the cast because converting NaN, an infinity or a double beyond the
    // integer's range is undefined in C++. 6504.9 gives 6504.
    return std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<int64_t>(value) : 0;
}

// The temperature field read as a whole number (empty, or a text the field does not take, reads as 0).
int64_t PlainKelvin(const QString& text) {
    return Truncated(SettingsWindow::ReadNumber(text, CustomColorTemperatureDialog::kKelvinForm));
}

// Exact comparison is enough here: DoModal compares two reads of the stored target with no
// arithmetic between them.
bool SameWhite(const XYZColor& a, const XYZColor& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z; }

} // namespace

CustomColorTemperatureDialog::CustomColorTemperatureDialog(Lutrix& display, QWidget* parent)
    : SettingsWindow(parent, Tolva3_10_Strings::IDS_CustomWhitePoint(), 400, 195), mDisplay(display) {
    const QColor caption = CaptionColor();
    PB_OK1 = Button("PB_OK1", DialogStrings::IDS_OK(), {298, 148, 88, 22});
    PB_Cancel1 = Button("PB_Cancel1", DialogStrings::IDS_Cancel(), {198, 148, 88, 22});
    AnswerReturnAndEscape(PB_OK1, PB_Cancel1);
    m_Measure = Button("m_Measure", Tolva3_10_Strings::IDS_CustomWhitePoint3(), {98, 148, 88, 22});
    m_Measure->hide();
    Canvas1 = IconCanvas("Canvas1", {20, 14, 64, 64});
    GroupBox2 = Group("GroupBox2", {90, 14, 290, 115});
    StaticText3 = Label(GroupBox2, "StaticText3", QStringLiteral("x"), {238, 71, 20, 20}, caption);
    StaticText4 = Label(GroupBox2, "StaticText4", QStringLiteral("y"), {238, 91, 20, 20}, caption);
    m_x = Field(GroupBox2, "m_x", QStringLiteral("0.000"), {252, 70, 45, 22});
    const auto radio = [this](int index, const QRect& rect) {
        auto* button = new QRadioButton(GroupBox2);
        button->setObjectName(QStringLiteral("m_Radio"));
        button->setProperty(StaticTextEX::kControlIndexProperty, index);
        // Places are given in window coordinates, while a child widget is placed relative to its
        // parent. With the group box at 90, 14, the button given as 98, 70 lands at 8, 56 inside
        // it.
        button->setGeometry(rect.translated(-GroupBox2->pos()));
        m_Radio[static_cast<size_t>(index)] = button;
    };
    radio(1, {98, 70, 16, 20});
    m_y = Field(GroupBox2, "m_y", QStringLiteral("0.000"), {252, 90, 45, 22});
    radio(0, {98, 32, 16, 20});
    ScreenTitle = Label(GroupBox2, "ScreenTitle", QStringLiteral("K"), {247, 32, 20, 20}, caption);
    Separator1 = new QFrame(GroupBox2);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(QRect(97, 58, 273, 3).translated(-GroupBox2->pos()));
    m_Kelvin = Field(GroupBox2, "m_Kelvin", QStringLiteral("10000"), {193, 31, 51, 22});
    m_deltaAB = Label(GroupBox2, "m_deltaAB", QStringLiteral("000.000 \u2206ab"), {272, 32, 100, 20}, caption);
    const auto caption_ = [this, caption](const char* name, const QString& text, int index, const QRect& rect) {
        auto* label = new StaticTextEX(text, GroupBox2);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(rect.translated(-GroupBox2->pos()));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, caption);
        label->setPalette(palette);
        // This pair repeats the object name and index given to the radio buttons above. Both
        // buttons share one name and differ only in the index property, so the two places must be
        // changed together.
        label->LinkCtl = QStringLiteral("m_Radio");
        label->LinkCtlIndex = index;
        return label;
    };
    StaticTextEX1 = caption_("StaticTextEX1", Tolva3_10_Strings::IDS_CustomWhitePoint1(), 0, {119, 31, 67, 20});
    StaticTextEX2 = caption_("StaticTextEX2", Tolva3_10_Strings::IDS_CustomWhitePoint2(), 1, {119, 70, 116, 20});

    m_Kelvin->setValidator(NumberValidator(kKelvinForm));
    m_x->setValidator(NumberValidator(kChromaticityForm));
    m_y->setValidator(NumberValidator(kChromaticityForm));
    // Radio buttons within one group box exclude each other; neither is selected until the first activation.
    m_Radio[0]->setAutoExclusive(false);
    m_Radio[1]->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is
    // switched off while both are cleared and comes back only afterwards.
    m_Radio[0]->setChecked(false);
    m_Radio[1]->setChecked(false);
    m_Radio[0]->setAutoExclusive(true);
    m_Radio[1]->setAutoExclusive(true);

    // Tab follows the rows: the temperature button and its field, then the chromaticity button
    // with x and y, then OK and Cancel. Qt skips the fields that the current mode has disabled.
    setTabOrder(m_Radio[0], m_Kelvin);
    setTabOrder(m_Kelvin, m_Radio[1]);
    setTabOrder(m_Radio[1], m_x);
    setTabOrder(m_x, m_y);
    setTabOrder(m_y, PB_OK1);
    setTabOrder(PB_OK1, PB_Cancel1);

    // The signals are connected after the placeholder texts and the cleared buttons are in place,
    // so building the window runs none of the handlers.
    connect(PB_OK1, &QPushButton::clicked, this, &CustomColorTemperatureDialog::PB_OK1_Action);
    connect(PB_Cancel1, &QPushButton::clicked, this, &CustomColorTemperatureDialog::PB_Cancel1_Action);
    for (int i = 0; i < 2; ++i)
        connect(m_Radio[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            // Switching modes emits toggled twice, once for the button going off and once for the
            // one going on. Acting only on the latter runs m_RadioHit once per switch.
            if (on)
                m_RadioHit(i);
        });
    // textChanged also fires when code sets the text, so a conversion written into these fields
    // does call the handler. The enabled test at the top of each handler is what stops the two
    // sides from converting back and forth.
    connect(m_x, &QLineEdit::textChanged, this, &CustomColorTemperatureDialog::HandleCIEChangedMsg);
    connect(m_y, &QLineEdit::textChanged, this, &CustomColorTemperatureDialog::HandleCIEChangedMsg);
    connect(m_Kelvin, &QLineEdit::textChanged, this, &CustomColorTemperatureDialog::HandleKelvinChangedMsg);
    Open();
}

void CustomColorTemperatureDialog::Event_Open() { PlaceAndRepaint(Canvas1); }

XYZColor CustomColorTemperatureDialog::FieldChromaticity() const {
    const double x = ReadNumber(m_x->text(), kChromaticityForm);
    const double y = ReadNumber(m_y->text(), kChromaticityForm);
    // The third coordinate is derived so that the three add up to 1: x 0.346 and y 0.359 give
    // 0.295.
    return {x, y, 1.0 - x - y};
}

void CustomColorTemperatureDialog::SetupValues() {
    XYZColor white;
    mDisplay.GetTargetWhitePoint(white);
    ColorSpaces::XYZNormalize(white);
    // A stored temperature of 0 or less means the target is held as a chromaticity. The
    // temperature shown is then computed from the white, with a negative result raised to 0.
    int64_t kelvin = mDisplay.GetTargetKelvin();
    if (kelvin <= 0)
        kelvin = std::max<int64_t>(ColorSpaces::XYZ2Kelvin(white), 0);
    // The fields show the stored target as it is: no write converts into the other mode's fields.
    const QSignalBlocker kelvinBlocker(m_Kelvin), xBlocker(m_x), yBlocker(m_y);
    m_Kelvin->setText(QString::number(kelvin));
    // After normalising, X and Y are the chromaticity coordinates x and y. One that is not finite
    // leaves its field empty.
    m_x->setText(std::isfinite(white.X) ? Decimals3(white.X) : QString());
    m_y->setText(std::isfinite(white.Y) ? Decimals3(white.Y) : QString());
}

void CustomColorTemperatureDialog::Event_Activate() {
    if (mFilled)
        return;
    // Filling happens once. Without this flag, returning to the window from another one would
    // overwrite what the user has typed.
    mFilled = true;
    SetupValues();
    // The mode follows how the target is stored: a temperature of 6500 selects button 0, while 0
    // or less selects button 1. The fields are filled first because the mode handler computes the
    // delta from their text.
    const size_t mode = mDisplay.GetTargetKelvin() <= 0 ? 1 : 0;
    // setChecked on a button that is already checked emits no signal, so in that case the handler
    // is called directly.
    if (m_Radio[mode]->isChecked())
        m_RadioHit(static_cast<int64_t>(mode));
    else
        m_Radio[mode]->setChecked(true); // runs m_RadioHit
}

void CustomColorTemperatureDialog::m_RadioHit(int64_t index) {
    if (index == 0)
        HandleKelvinRadioButtonHit();
    else if (index == 1)
        HandleCIERadioButtonHit();
}

void CustomColorTemperatureDialog::HandleKelvinRadioButtonHit() {
    // The field is enabled before it gets the focus, since a disabled widget cannot take it. The
    // enabled flags also tell the two change handlers which side is being typed in.
    m_Kelvin->setEnabled(true);
    m_Kelvin->setFocus();
    m_x->setEnabled(false);
    m_y->setEnabled(false);
    // By now Qt has unchecked the chromaticity button, so this call empties the delta text; the
    // delta is shown in chromaticity mode only.
    UpdateDeltaAB(true);
}

void CustomColorTemperatureDialog::HandleCIERadioButtonHit() {
    m_Kelvin->setEnabled(false);
    m_x->setEnabled(true);
    m_x->setFocus();
    m_y->setEnabled(true);
    UpdateDeltaAB(true);
}

void CustomColorTemperatureDialog::HandleKelvinChangedMsg() {
    // A disabled field is being written by SetupValues or HandleCIEChangedMsg, not typed in.
    // Converting then would overwrite the x and y the user is editing.
    if (!m_Kelvin->isEnabled())
        return;
    XYZColor white;
    Kelvin2XYZ(PlainKelvin(m_Kelvin->text()), white.X, white.Y, white.Z);
    ColorSpaces::XYZNormalize(white);
    // NaN fails every one of these comparisons, so a temperature without a usable white empties
    // both fields instead of showing a meaningless number.
    const bool usable = white.X >= 0.0 && white.X <= 1.0 && white.Y >= 0.0 && white.Y <= 1.0;
    m_x->setText(usable ? Decimals3(white.X) : QString());
    m_y->setText(usable ? Decimals3(white.Y) : QString());
}

void CustomColorTemperatureDialog::HandleCIEChangedMsg() {
    if (!m_x->isEnabled())
        return;
    const int64_t kelvin = ColorSpaces::XYZ2Kelvin(FieldChromaticity());
    // Both ends count as usable: 25000 is shown, 25001 empties the temperature and the delta. This
    // governs the display only; in chromaticity mode OnOK judges x and y themselves.
    const bool usable = kelvin >= 0 && kelvin <= 25000;
    UpdateDeltaAB(usable);
    m_Kelvin->setText(usable ? QString::number(kelvin) : QString());
}

void CustomColorTemperatureDialog::UpdateDeltaAB(bool usable) {
    if (!m_Radio[1]->isChecked() || !usable) {
        m_deltaAB->setText(QString());
        return;
    }
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    // The delta is measured from the D50 white to the chromaticity as typed, so it changes with
    // each edit of x or y.
    const double d = ColorSpaces::CalculateDeltaAB(FieldChromaticity(), d50);
    m_deltaAB->setText(NumberLocale().toString(d, 'f', 3) + QStringLiteral("ab"));
}

void CustomColorTemperatureDialog::Refuse(const QString& message) {
    Utils::DisplayStrError(message, 0, QString(), QString(), false);
}

bool CustomColorTemperatureDialog::RefusedText(const CopyPasteTextField* field, NumberForm form, const QString& limit) {
    const QString text = field->text();
    // Empty text is not refused here. It goes on to the caller's own test of the value, where an
    // empty temperature counts as 0.
    if (text.trimmed().isEmpty() || NumberEntry::Read(text, form))
        return false;
    const QString refusal = NumberEntry::RefusalText(text, form);
    Refuse(limit.isEmpty() ? refusal : refusal + ' ' + limit);
    return true;
}

bool CustomColorTemperatureDialog::OnOK() {
    if (!m_Radio[1]->isChecked()) {
        // Unreadable text is caught before the range test, because PlainKelvin would turn it into
        // 0 and the user would see only the range message. Both limits are themselves accepted.
        if (RefusedText(m_Kelvin, kKelvinForm, Tolva3_10_Strings::IDS_Text29()))
            return false;
        const int64_t kelvin = PlainKelvin(m_Kelvin->text());
        if (kelvin < kKelvinLow || kelvin > kKelvinHigh) {
            Refuse(Tolva3_10_Strings::IDS_Text29());
            return false;
        }
        return true;
    }
    // x is checked before y and the first refusal ends the loop, so the user gets one message at a
    // time.
    for (const CopyPasteTextField* field : {m_x, m_y})
        if (RefusedText(field, kChromaticityForm, QString()))
            return false;
    // The test every store of a target holds a white by chromaticity to.
    const std::optional<lutrix::ChromaticityMiss> miss = lutrix::MissOfChromaticity(FieldChromaticity());
    if (miss)
        Refuse(*miss == lutrix::ChromaticityMiss::Temperature ? Tolva3_10_Strings::IDS_Text25()
                                                               : Tolva3_10_Strings::IDS_Text26());
    return !miss;
}

void CustomColorTemperatureDialog::PB_OK1_Action() {
    mMsg = 1;
    if (!OnOK()) {
        // The entry stays for the user to correct; only an accepted OK ends the dialog with 1.
        mMsg = 2;
        return;
    }
    hide();
}

void CustomColorTemperatureDialog::PB_Cancel1_Action() {
    mMsg = 2;
    hide();
}

int64_t CustomColorTemperatureDialog::DoModal() {
    // The result starts as cancelled, so a window that goes away without either button counts as a
    // cancel. 1 stands for an accepted OK.
    mMsg = 2;
    // The target is noted before the window runs, as the reference for detecting and undoing a
    // change made meanwhile.
    const int64_t savedKelvin = mDisplay.GetTargetKelvin();
    XYZColor savedWhite;
    mDisplay.GetTargetWhitePoint(savedWhite);
    // The fields are filled before the window shows, so that they hold the target also where the window is never
    // activated (no window manager); the activation then finds them filled.
    Event_Activate();
    RunModal(HookedRun(*this));
    if (mMsg == 1) {
        // The argument's type selects the overload: an XYZColor stores a chromaticity, an integer
        // stores a temperature. The value comes from the field text, so a chromaticity is stored
        // with the digits shown.
        if (m_Radio[1]->isChecked())
            mDisplay.SetTargetWhitePoint(FieldChromaticity());
        else
            mDisplay.SetTargetWhitePoint(PlainKelvin(m_Kelvin->text()));
    } else {
        // The dialog writes nothing before an accepted OK; a target changed meanwhile is put back white point
        // first, so that a white point, a daylight Dn or the native white reads back as it was found.
        XYZColor white;
        mDisplay.GetTargetWhitePoint(white);
        // Both parts are compared because either can change alone. If neither did, nothing is
        // written on a cancel.
        if (mDisplay.GetTargetKelvin() != savedKelvin || !SameWhite(white, savedWhite)) {
            mDisplay.SetTargetWhitePoint(savedWhite);
            mDisplay.SetTargetWhitePoint(savedKelvin);
        }
    }
    close();
    return mMsg;
}
