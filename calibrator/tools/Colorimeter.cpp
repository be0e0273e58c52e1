/*
 * Shows a colour patch set by three RGB fields and measures it with the sensor, presenting the
 * reading in six value boxes. A change in a field repaints the patch through SetColor and the
 * event filter, which paints on the patch's behalf. TakeReading_Action sends the same field values
 * to the sensor, reads XYZ and has ReadingTexts turn it into the texts of the boxes. Moving the
 * window starts a timer whose end refreshes the colour space of the display beneath it. The window
 * deletes itself on closing and withdraws its global pointer first.
 */
#include "calibrator/tools/Colorimeter.h"

#include "calibrator/runs/PictureFormat.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "common/controls/AppColorSpace.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/framework/Clock.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDebug>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QValidator>

#include <cmath>

namespace {

// The value boxes' text size in the layout.
constexpr int kValuePixels = 12;

// The size for which the coordinates in the constructor hold. resizeEvent measures growth and
// shrinkage against it, so it must change together with the layout.
constexpr int kFormWidth = 801;
constexpr int kFormHeight = 576;

// Returns a reference, so that SetColorPickerHook can swap the stored hook in place. The local
// static is built on first use and starts empty.
Colorimeter::ColorPickerHook& PickerHook() {
    static Colorimeter::ColorPickerHook hook;
    return hook;
}

QString Line(double value, const char* pattern, const char* suffix) {
    return PictureFormat::Format(value, QString::fromLatin1(pattern)) + QString::fromLatin1(suffix);
}

// Puts one value on each line. FitToText splits at the same newline to measure the lines one by
// one.
QString Lines(std::initializer_list<QString> lines) { return QStringList(lines).join(QLatin1Char('\n')); }

// QChar::isDigit() would also accept the digits of other scripts; the fields take only 0 to 9.
bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The value a field's text stands for: its leading digits (none: 0); digits beyond the third cannot matter.
int64_t LeadingNumber(const QString& text) {
    // Stopping after four digits keeps the number at 9999 or less, so it cannot overflow however
    // long the text is. An empty text gives 0, and 12a gives 12.
    int64_t value = 0;
    for (int i = 0; i < text.size() && i < 4 && IsAsciiDigit(text[i]); ++i)
        value = value * 10 + text[i].digitValue();
    return value;
}

// Admits up to three digits of value 0 to 255 whichever way the text arrives (typed, pasted, dropped), so that no
// other value reaches the patch or the sensor.
class ComponentValidator : public QValidator {
public:
    using QValidator::QValidator;
    // There is no intermediate state: an edit leading to 256 or 1000 is refused outright. An empty
    // field is acceptable, so it can be cleared before typing, and meanwhile stands for 0.
    State validate(QString& input, int&) const override {
        if (input.size() > 3 || !std::all_of(input.begin(), input.end(), IsAsciiDigit))
            return Invalid;
        return LeadingNumber(input) <= 255 ? Acceptable : Invalid;
    }
};

// An RGB field: the whole value is selected when the field takes the focus, and Tab goes to the window's handler
// instead of the default focus chain.
class RgbField : public CopyPasteTextField {
public:
    using CopyPasteTextField::CopyPasteTextField;
    // Receives true for backwards. While no handler is set, Tab keeps its ordinary meaning.
    std::function<void(bool backwards)> Tab;

protected:
    // Tab has to be caught in event(), because QWidget moves the focus there before keyPressEvent
    // would see the key. Returning true stops that default move.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress && Tab) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Tab combined with Ctrl or Alt is left to the base class.
            const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
            if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                // Shift+Tab can arrive as Key_Backtab or as Key_Tab with the Shift modifier; both
                // count as backwards.
                Tab(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return CopyPasteTextField::event(event);
    }
    // The base class goes first, so that its own handling of the focus cannot undo the selection
    // made here. Three characters are the longest text a field holds.
    void focusInEvent(QFocusEvent* event) override {
        CopyPasteTextField::focusInEvent(event);
        setSelection(0, 3);
    }
};

} // namespace

Colorimeter::Colorimeter(DisplaySession& session, QWidget* parent) : HackWindow(parent), mSession(session) {
    setObjectName(QStringLiteral("Colorimeter"));
    setWindowTitle(Tolva3_10_Strings::IDS_Colorimeter());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    // Closing the window destroys the object, so it has to be created with new, and no pointer to
    // it may be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);
    // resizeEvent uses the patch, the caption and the button without testing them. Qt holds back
    // the resize event of a window that is not yet visible, so by then they exist.
    resize(kFormWidth, kFormHeight);
    setMinimumSize(500, 400);
    setMaximumSize(3200, 3200);

    const QColor gray(154, 154, 154), light(188, 188, 188);
    // Makes a frame and records its place in the starting layout, from which resizeEvent later
    // works out where it belongs.
    auto group = [this](int left, int top, int width, int height) {
        auto* box = new QGroupBox(this);
        box->setGeometry(left, top, width, height);
        mRightAnchored.emplace_back(box, box->geometry());
        return box;
    };
    // Takes the left edge in window coordinates and subtracts the position of the RGB frame, 574
    // and 33: the red field at 595 ends up 21 pixels into the frame.
    auto field = [this](QWidget* box, int left, const char* name) {
        auto* f = new RgbField(box);
        // Three fields at 255 make the patch white to begin with. The text is set before the
        // signal is connected, so no repaint is asked for while the patch does not exist.
        f->setText(QStringLiteral("255"));
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(left - 574, 46 - 33, 30, 18);
        f->setMaxLength(3);
        f->setValidator(new ComponentValidator(f));
        QFont font = f->font();
        font.setPixelSize(10);
        f->setFont(font);
        f->setTextMargins(0, 0, 0, 0);
        f->KeyDown = [this, f](const QString& key) { return m_RGB_KeyDown(f, key); };
        f->Tab = [this, f](bool backwards) { m_RGB_Tab(f, backwards); };
        // textChanged also fires for setText, unlike textEdited, so colours from the picker reach
        // the patch by the same route as typed ones.
        connect(f, &QLineEdit::textChanged, this, [this] { SetColor(); });
        return f;
    };
    QGroupBox* rgb = group(574, 33, 177, 40);
    m_RGB_R = field(rgb, 595, "m_RGB_R");
    m_RGB_G = field(rgb, 653, "m_RGB_G");
    AddLabel(rgb, 581 - 574, 13, 12, 18, QStringLiteral("R"), gray)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_RGB_B = field(rgb, 711, "m_RGB_B");
    AddLabel(rgb, 639 - 574, 13, 12, 18, QStringLiteral("G"), gray)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddLabel(rgb, 697 - 574, 13, 12, 18, QStringLiteral("B"), gray)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The label is a child of its frame, and FitToText relies on that when it takes the available
    // width from the parent.
    auto valueBox = [&](int left, int top, const char* name) {
        QGroupBox* box = group(left, top, 100, 74);
        QLabel* label = AddLabel(box, 4, 18, 90, 49, QString(), gray);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont font(QStringLiteral("Monospace"));
        // The style hint makes Qt choose another fixed-pitch font where none of this name is
        // installed, so the digits still line up.
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(kValuePixels); // the layout's points are pixels
        label->setFont(font);
        return label;
    };
    m_xyY = valueBox(681, 95, "m_xyY");
    TakeReading = new QPushButton(Tolva3_10_Strings::IDS_TakeReading(), this);
    TakeReading->setObjectName(QStringLiteral("TakeReading"));
    TakeReading->setGeometry(585, 529, 190, 22);
    connect(TakeReading, &QPushButton::clicked, this, &Colorimeter::TakeReading_Action);
    m_XYZ = valueBox(575, 95, "m_XYZ");
    StaticText4 = AddLabel(this, 20, 538, 540, 18, Tolva3_10_Strings::IDS_Colorimeter_1(), gray);
    StaticText4->setAlignment(Qt::AlignCenter);
    m_Patch = new QWidget(this);
    m_Patch->setObjectName(QStringLiteral("m_Patch"));
    m_Patch->setGeometry(20, 20, 540, 518);
    m_Patch->setFocusPolicy(Qt::NoFocus);
    // The patch is a plain widget without painting code of its own; eventFilter draws it and
    // handles its double click.
    m_Patch->installEventFilter(this);
    m_Lab = valueBox(574, 191, "m_Lab");
    m_Luv = valueBox(681, 191, "m_Luv");
    m_Kelvin = valueBox(572, 287, "m_Kelvin");
    m_fL = valueBox(681, 287, "m_fL");
    const std::array<std::tuple<int, int, int, const char*>, 7> captions{{{580, 16, 146, "RGB"},
                                                                          {581, 78, 93, "XYZ"},
                                                                          {687, 78, 93, "xyY"},
                                                                          {580, 174, 93, "Lab"},
                                                                          {686, 174, 93, "Luv"},
                                                                          {581, 270, 93, "Kelvin"},
                                                                          {687, 270, 93, "cd^m2"}}};
    for (const auto& [left, top, width, text] : captions) {
        QLabel* caption = AddLabel(this, left, top, width, 20, QString::fromLatin1(text), light);
        // The captions belong to the window and not to the frames, so each must be registered
        // separately to move along with its frame.
        mRightAnchored.emplace_back(caption, caption->geometry());
    }
    // The same forward order as in m_RGB_Tab, which answers Tab inside the RGB fields; the two
    // should be changed together.
    setTabOrder(m_RGB_R, m_RGB_G);
    setTabOrder(m_RGB_G, m_RGB_B);
    setTabOrder(m_RGB_B, TakeReading);
    // Comes last, because Event_Open clears the value boxes and sets the state of the button.
    Open();
}

Colorimeter::~Colorimeter() = default;

QLabel* Colorimeter::AddLabel(QWidget* parent, int left, int top, int width, int height, const QString& text,
                              QColor colour) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    // Plain text keeps Qt from interpreting any part of a label as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// Hands back the previous hook, so that a caller can restore it afterwards.
Colorimeter::ColorPickerHook Colorimeter::SetColorPickerHook(ColorPickerHook hook) {
    std::swap(PickerHook(), hook);
    return hook;
}

void Colorimeter::Event_Open() {
    UpdateColorSpace();
    App::WaitForUtility();
    for (QLabel* box : {m_fL, m_Kelvin, m_Lab, m_Luv, m_xyY, m_XYZ})
        box->clear();
    // The button is off and the sensor counts as not selected before the user is asked. If the
    // question is declined or the opening ends in an error, that state simply remains.
    TakeReading->setEnabled(false);
    fSensorNotSelected = true;
    // Asks the user to choose a sensor when none is present; an error (no sensor object) ends the opening.
    if (App::SensorIsSelected(mSession, true, 0)) {
        fSensorNotSelected = false;
        TakeReading->setEnabled(true);
    }
    UpdateControls();
}

// The sensor may have been connected or removed while another window was active, so the button is
// checked again on each activation.
void Colorimeter::Event_Activate() { UpdateControls(); }

// A reading needs both a sensor that is present now and a selection that succeeded at opening;
// either one missing disables the button.
void Colorimeter::UpdateControls() {
    const bool present = mSession.Sensor() && mSession.Sensor()->DeviceIsPresent();
    TakeReading->setEnabled(present && !fSensorNotSelected);
    TakeReading->setDefault(true);
}

// Turns the text into a component for the patch, the picker and the sensor alike. The limit holds
// whatever the field contains: 999 would count as 255.
int64_t Colorimeter::FieldValue(const QLineEdit* field) { return std::min<int64_t>(LeadingNumber(field->text()), 255); }

// The texts come in the order XYZ, xyY, Luv, Lab, temperature, luminance. TakeReading_Action
// assigns them by position, so its list of boxes has to keep the same order.
std::array<QString, 6> Colorimeter::ReadingTexts(const XYZColor& reading) {
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    // Divisor for the chromaticity: X 30, Y 40 and Z 30 add up to 100, which gives x 0.3 and y
    // 0.4.
    const double sum = reading.X + reading.Y + reading.Z;
    const Types::LuvColor luv = ColorSpaces::XYZ2Luv(reading, d50);
    const Types::LabColor lab = ColorSpaces::XYZ2Lab(reading, d50);
    const QString na = Tolva3_10_Strings::IDS_NotApplicable();
    // Without light there is no chromaticity: neither x and y nor u* and v*, which measure it against the white's.
    // The luminance and L*, a* and b* of no light are 0.
    const bool chromaticity = sum > 0.0;
    // The quotients are worked out before this function is called. With a sum of 0 they are no
    // numbers, but the value is then ignored and the not-applicable text is returned.
    const auto shown = [&](double value, const char* pattern, const char* suffix) {
        return chromaticity ? Line(value, pattern, suffix) : na;
    };
    // The temperature is that of the luminance-normalised copy: without luminance there is none, and neither is
    // the distance from its colour.
    QString kelvinBox = Lines({na, na});
    if (reading.Y != 0.0 && std::isfinite(reading.Y)) {
        // Scales the colour to a luminance of 1: X 30, Y 40 and Z 30 become 0.75, 1 and 0.75.
        // Brightness therefore has no influence on the temperature.
        const XYZColor normalised{reading.X / reading.Y, 1.0, reading.Z / reading.Y};
        // A very small Y can make the quotients infinite, which is why they are tested again. Such
        // a case gets 0, the value that leaves both lines of the box as not applicable.
        const int64_t kelvin =
            std::isfinite(normalised.X) && std::isfinite(normalised.Z) ? ColorSpaces::XYZ2Kelvin(normalised) : 0;
        if (kelvin != 0)
            kelvinBox = Lines({Line(double(kelvin), "#0", " K"),
                               Line(ColorSpaces::CalculateDeltaAB(normalised, d50), "#0.000", " dab")});
    }
    return {Lines({Line(reading.X, "#0.000", " X"), Line(reading.Y, "#0.000", " Y"), Line(reading.Z, "#0.000", " Z")}),
            Lines({shown(reading.X / sum, "#0.000", " x"), shown(reading.Y / sum, "#0.000", " y"),
                   Line(reading.Y, "#0.000", " Y")}),
            Lines({Line(luv.L, "-#0.000", " L"), shown(luv.u, "-#0.000", " u"), shown(luv.v, "-#0.000", " v")}),
            Lines({Line(lab.L, "-#0.000", " L"), Line(lab.a, "-#0.000", " a"), Line(lab.b, "-#0.000", " b")}),
            kelvinBox,
            Line(reading.Y, "#0.00", " cd^m2 ")};
}

// Has as many lines per box as ReadingTexts, so that the boxes look alike whether or not the
// reading succeeded.
std::array<QString, 6> Colorimeter::FailedReadingTexts() {
    const QString na = Tolva3_10_Strings::IDS_NotApplicable();
    const QString three = Lines({na, na, na});
    return {three, three, three, three, Lines({na, na}), na};
}

void Colorimeter::TakeReading_Action() {
    // The sensor may have gone since the button was last enabled, so its presence is checked again
    // before it is used.
    if (!mSession.Sensor() || !mSession.Sensor()->DeviceIsPresent())
        return;
    Probex& sensor = *mSession.Sensor();
    // The sensor is told the same values that the patch shows, and this has to happen before the
    // reading.
    sensor.SetColor(FieldValue(m_RGB_R), FieldValue(m_RGB_G), FieldValue(m_RGB_B));
    // Starts at zero, so that the check for finite numbers below has defined values even if the
    // sensor writes nothing.
    XYZColor reading{0.0, 0.0, 0.0};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    framework::Sleep(500); // the patch settles; the event thread sleeps on purpose
    const int64_t result = sensor.ReadXYZ(reading, 0, 0);
    // Restored before any error is reported, so the message does not appear under a waiting
    // cursor.
    QApplication::restoreOverrideCursor();
    if (result != 0)
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_Text22(), result,
                               QStringLiteral("Colorimeter.TakeReading.Action"), QStringLiteral("17"), false);
    // A failed reading is no reading: its boxes say so rather than show what the sensor left behind. So is one
    // whose values are no numbers.
    const bool numbers = std::isfinite(reading.X) && std::isfinite(reading.Y) && std::isfinite(reading.Z);
    // Both conditions are needed: the sensor can report success and still deliver a value that is
    // infinite or not a number.
    const std::array<QString, 6> texts = result == 0 && numbers ? ReadingTexts(reading) : FailedReadingTexts();
    // Luv stands before Lab here, as in the array from ReadingTexts. Changing one order alone
    // would put values under the wrong captions.
    const std::array<QLabel*, 6> boxes{m_XYZ, m_xyY, m_Luv, m_Lab, m_Kelvin, m_fL};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(texts[i]);
        // Has to follow setText, because it measures the text the box now holds.
        FitToText(boxes[i]);
    }
}

void Colorimeter::FitToText(QLabel* box) {
    // The value box takes the whole width of its frame; a text still wider gets a smaller font, so that no digit
    // is cut (the values stand right-aligned).
    if (QWidget* frame = box->parentWidget())
        box->setGeometry(4, box->y(), std::max(0, frame->width() - 8), box->height());
    // Measures with the font the box has at that moment, so the loop below gets a new width after
    // every setFont.
    const auto widest = [box] {
        int width = 0;
        for (const QString& line : box->text().split(QLatin1Char('\n')))
            width = std::max(width, box->fontMetrics().horizontalAdvance(line));
        return width;
    };
    QFont font = box->font();
    // Begins again at the full size, so a box that was shrunk for a long value recovers when a
    // shorter one arrives.
    font.setPixelSize(kValuePixels);
    box->setFont(font);
    // Tries 12, 11, 10, 9 and 8 pixels until the widest line fits, which in a frame of 100 means
    // 92 pixels. At 8 it stops, so the loop ends even for a text that never fits.
    while (widest() > box->width() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        box->setFont(font);
    }
}

// repaint() draws at once, where update() would wait for the event loop, so the patch has its new
// colour before the code goes on.
void Colorimeter::SetColor() {
    if (m_Patch)
        m_Patch->repaint();
}

// Returns true when the key is to be swallowed and false when the field may apply it. Keys that
// are not printable ASCII characters pass through.
bool Colorimeter::m_RGB_KeyDown(QLineEdit* field, const QString& key) {
    if (key.size() != 1 || key[0] < QLatin1Char(' ') || key[0] > QLatin1Char('~'))
        return false; // an editing key (Backspace, Delete, arrows, Return): the field applies it
    const QChar c = key[0];
    if (!IsAsciiDigit(c))
        return true;
    // The text as the digit would leave it: at the caret, or in place of the selection.
    QString text = field->text();
    // With 25 in the field and the caret at its end, typing 6 would give 256 and is refused. With
    // the 25 selected the 6 replaces it and is accepted.
    if (field->hasSelectedText())
        text.replace(field->selectionStart(), field->selectedText().size(), c);
    else
        text.insert(field->cursorPosition(), c);
    return text.size() > 3 || LeadingNumber(text) > 255;
}

// Makes a ring out of the three fields and the button: forwards from blue leads to the button, and
// so does backwards from red.
void Colorimeter::m_RGB_Tab(QLineEdit* field, bool backwards) {
    QWidget* next = nullptr;
    if (field == m_RGB_R)
        next = backwards ? static_cast<QWidget*>(TakeReading) : m_RGB_G;
    else if (field == m_RGB_G)
        next = backwards ? m_RGB_R : m_RGB_B;
    else
        next = backwards ? static_cast<QWidget*>(m_RGB_G) : TakeReading;
    // Passing the Tab reason makes the target treat this like an ordinary keyboard move of the
    // focus.
    next->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    if (!backwards)
        SetColor();
}

void Colorimeter::m_Patch_DoubleClick() {
    // The dialog starts from the current field values, so accepting it without a choice keeps the
    // colour.
    const QColor start(int(FieldValue(m_RGB_R)), int(FieldValue(m_RGB_G)), int(FieldValue(m_RGB_B)));
    QColorDialog dialog(start, this);
    dialog.setWindowTitle(QString());
    // A hook takes the place of exec() and has to accept the dialog itself: a fresh QDialog has
    // the result Rejected, and the choice would then be dropped.
    if (PickerHook())
        PickerHook()(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    // The picker may return a colour in another form, such as HSV; toRgb makes the components
    // plain values from 0 to 255.
    const QColor picked = dialog.selectedColor().toRgb();
    m_RGB_R->setText(QString::number(picked.red()));
    m_RGB_G->setText(QString::number(picked.green()));
    m_RGB_B->setText(QString::number(picked.blue()));
    SetColor();
}

// Tries the display under the window, then the main screen, and finally settles for a default
// QColorSpace. A RuntimeException at either step is logged and leads to the next, so an unreadable
// profile does not stop the window.
void Colorimeter::UpdateColorSpace() {
    // Cleared first, so that the space of the previous display does not survive a failed lookup.
    m_colorspace.reset();
    try {
        m_colorspace = App::DoGetNSColorSpaceForWindow(this);
        return;
    } catch (const framework::RuntimeException& e) {
        qWarning().noquote() << "Colorimeter: the profile of the display under the window cannot be read ("
                             << e.Message() << "); the main screen's colour space stands in";
    }
    try {
        m_colorspace = App::DoGetNSColorSpaceForMainScreen();
    } catch (const framework::RuntimeException& e) {
        qWarning().noquote() << "Colorimeter: the main screen's profile cannot be read either (" << e.Message()
                             << "); device values stand in";
        m_colorspace = QColorSpace();
    }
}

void Colorimeter::Event_Moved() {
    // A running timer already covers the drag, so further move events add nothing.
    if (fWindowMovedTimer)
        return;
    fWindowMovedTimer = new WindowMovedTimer(this, 2, 50, this);
    fWindowMovedTimer->Start();
}

// A move can take the window to another display, so the colour space is looked up again. update()
// is enough here, as nothing waits for the new picture.
void Colorimeter::DoMovedEvent() {
    if (!m_Patch)
        return;
    UpdateColorSpace();
    m_Patch->update();
}

void Colorimeter::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // The timer may be the caller, so its deletion is put off until control is back in the
        // event loop.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}

bool Colorimeter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Patch) {
        // Painting a widget from a filter is allowed while its own paint event is being delivered.
        // Returning true keeps the patch's default painting from running afterwards.
        if (event->type() == QEvent::Paint) {
            // The fields' values as the display's own values, one fill over the whole canvas.
            QPainter g(m_Patch);
            g.fillRect(QRect(0, 0, m_Patch->width(), m_Patch->height()),
                       QColor(int(FieldValue(m_RGB_R)), int(FieldValue(m_RGB_G)), int(FieldValue(m_RGB_B))));
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_Patch_DoubleClick();
            return true;
        }
    }
    return HackWindow::eventFilter(watched, event);
}

// Clears the global pointer only if it still refers to this window, so closing an older window
// does not unregister a newer one.
void Colorimeter::Event_Close() {
    if (Globals::gColorimeter == this)
        Globals::gColorimeter = nullptr;
}

void Colorimeter::closeEvent(QCloseEvent* event) {
    // Has to come before the event is accepted: WA_DeleteOnClose then destroys the window, and the
    // global pointer would be left dangling.
    Event_Close();
    event->accept();
}

void Colorimeter::keyPressEvent(QKeyEvent* event) {
    if (!KeyHandling::ProcessKeyDown(this, event->text()))
        QWidget::keyPressEvent(event); // not the dialog's: Escape would close the window
}

void Colorimeter::moveEvent(QMoveEvent* event) {
    HackWindow::moveEvent(event);
    Event_Moved();
}

void Colorimeter::resizeEvent(QResizeEvent* event) {
    HackWindow::resizeEvent(event);
    // The patch follows all four edges, the right-hand column the right edge, Take Reading the bottom-right corner.
    const int dx = width() - kFormWidth, dy = height() - kFormHeight;
    // At the minimum size of 500 by 400, dx is -301 and dy -176, which leaves a patch of 239 by
    // 342. The lower limit of 0 keeps the sizes from going negative.
    m_Patch->setGeometry(20, 20, std::max(0, 540 + dx), std::max(0, 518 + dy));
    StaticText4->setGeometry(20, 538 + dy, std::max(0, 540 + dx), 18);
    TakeReading->move(585 + dx, 529 + dy);
    // Works from the recorded starting places and not from the current ones, so repeated resizing
    // does not add up offsets.
    for (const auto& [control, place] : mRightAnchored)
        control->move(place.left() + dx, place.top());
}
