/*
 * Gives the value dialogs their window frame, modal run, control helpers and key handling. A
 * derived constructor builds its controls through the helpers, most of which pass on to the
 * settings factories, and its static entry point calls RunModal with the result of HookedRun.
 * Control returns when a button handler hides the window or when the test hook is done, and the
 * dialog object then still holds its answers.
 */
#include "calibrator/tools/SettingsWindow.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/KeyHandling.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

SettingsWindow::SettingsWindow(QWidget* parent, const QString& title, int width, int height) : HackWindow(parent) {
    setWindowTitle(title);
    // CustomizeWindowHint switches off the default frame hints, so only the title bar asked for
    // here remains.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(width, height);
}

QLocale SettingsWindow::NumberLocale() {
    QLocale locale;
    // In an English locale 1234.5 is then written without a comma after the 1.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

double SettingsWindow::ReadNumber(const QString& text, NumberForm form) {
    // Rejected text and a typed 0 give the same result; a caller that must tell them apart has to
    // use NumberEntry::Read itself.
    return NumberEntry::Read(text, form).value_or(0.0);
}

QRect SettingsWindow::WindowRect(const QWidget* control) {
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

void SettingsWindow::RunModal(const std::function<void()>& hook) {
    // With a hook exec() is not called, so the hook must leave the dialog's result as a button
    // handler would.
    if (hook)
        hook();
    else
        exec();
    // A hook may have shown the window; after exec() this changes nothing.
    hide();
}

QLabel* SettingsWindow::IconCanvas(const char* name, const QRect& rect) {
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QLatin1String(name));
    // The canvas is a direct child of the window, so its rectangle needs no conversion.
    canvas->setGeometry(rect);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setAttribute(Qt::WA_TranslucentBackground);
    return canvas;
}

QPushButton* SettingsWindow::Button(const char* name, const QString& text, const QRect& rect) {
    return settings::Button(this, name, rect, text);
}

QGroupBox* SettingsWindow::Group(const char* name, const QRect& rect) { return settings::Group(this, name, rect); }

QLabel* SettingsWindow::Label(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                              const QColor& colour, Qt::Alignment alignment) {
    // 0 points keeps the system's font size.
    QLabel* label = settings::Label(parent, name, rect, text, 0, colour, alignment);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

CopyPasteTextField* SettingsWindow::Field(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                                          const QColor& textColour, const QColor& back) {
    auto* field = new CopyPasteTextField(parent);
    field->setObjectName(QLatin1String(name));
    // Fields do not go through the settings factories, so the group box offset is taken off here.
    field->setGeometry(settings::InHolder(parent, rect));
    field->setText(text);
    QPalette palette = field->palette();
    // Without a colour group, setColor writes the active, inactive and disabled colours alike. The
    // Disabled entries must therefore come after these three lines, or they would be overwritten.
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Base, back);
    // A disabled field (the other mode's fields of the white point dialog) shows its text greyed.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    // 115 divides the brightness by 1.15, so a white field turns light grey, about 222 of 255.
    palette.setColor(QPalette::Disabled, QPalette::Base, back.darker(115));
    field->setPalette(palette);
    field->m_DefHColor = textColour;
    return field;
}

// The window owns the validator, and a field it is set on does not take it over.
QValidator* SettingsWindow::NumberValidator(NumberForm form) { return new NumberEntry::Validator(form, this); }

void SettingsWindow::AnswerReturnAndEscape(QPushButton* ok, QPushButton* cancel) {
    KeyHandling::SetAnswerButtons(ok, cancel);
}

void SettingsWindow::OKNeedsText(QPushButton* ok, CopyPasteTextField* field, bool blanksCount) {
    // The lambda copies its captures, because it runs long after this function has returned.
    const auto follow = [ok, field, blanksCount] {
        ok->setEnabled(!(blanksCount ? field->text() : field->text().trimmed()).isEmpty());
    };
    // textChanged reports later changes only, so the text already in the field is checked once
    // here.
    follow();
    // With ok as the context object, the connection ends when either the button or the field is
    // destroyed.
    QObject::connect(field, &QLineEdit::textChanged, ok, follow);
}

void SettingsWindow::PlaceAndRepaint(QLabel* icon) {
    // A null icon skips the picture; the window is still placed and repainted.
    if (icon)
        icon->setPixmap(QPixmap::fromImage(App::GetVireoIcon()));
    Utils::PositionWindowOnCurrentDevice(this);
    update();
}

void SettingsWindow::keyPressEvent(QKeyEvent* event) {
    // Keys taken here must not reach the base class, since QDialog's own handling closes the
    // dialog on Escape.
    if (settings::KeyDown(this, event)) {
        event->accept();
        return;
    }
    HackWindow::keyPressEvent(event);
}
