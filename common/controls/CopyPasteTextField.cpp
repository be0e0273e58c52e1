/*
 * Routes key presses, pointer entry and selection changes of a line edit through overridable
 * handlers. A key becomes text, goes to the holder's KeyDown function, then to the clipboard
 * shortcuts, and reaches QLineEdit only if neither took it. Selection changes recolour the text
 * while the special highlight is on; the pointer-entry switch is one flag shared by every field.
 */
#include "common/controls/CopyPasteTextField.h"

#include "common/controls/ControlHelp.h"
#include "platform/framework/KeyText.h"

#include <QKeyEvent>

namespace {
bool& MouseEnterHandling() {
    static bool enabled = true;
    return enabled;
}

// The key as text: a letter as itself whatever modifier is held, every other key as the windows' key handlers take
// it (framework::KeyText). A modifier key alone gives no text and is no key press of its own.
QString KeyText(const QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Built from the key code, because with Control held the event's own text can be a control
        // character. Control+C gives "c", Control+Shift+C gives "C".
        const QChar letter(char16_t(u'a' + (key - Qt::Key_A)));
        return (event->modifiers() & Qt::ShiftModifier) ? QString(letter.toUpper()) : QString(letter);
    }
    return framework::KeyText(event);
}
} // namespace

CopyPasteTextField::CopyPasteTextField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::selectionChanged, this, &CopyPasteTextField::Event_SelChange);
}

bool CopyPasteTextField::SetMouseEnterHandling(bool enabled) {
    const bool previous = MouseEnterHandling();
    MouseEnterHandling() = enabled;
    return previous;
}

void CopyPasteTextField::EnableSpecialHighlightColor(bool enabled) {
    // The colour is recorded only without a selection, since selected text may already be teal and
    // would then be taken for the normal colour.
    if (enabled && selectedText().isEmpty())
        m_DefHColor = TextColor();
    mUseSpecialHighlightColor = enabled;
}

bool CopyPasteTextField::Event_KeyDown(const QString& key, bool command) {
    if (KeyDown && KeyDown(key))
        return true;
    if (!command)
        return false;
    const QString upper = key.toUpper();
    if (upper == QLatin1String("X")) {
        cut();
        return true;
    }
    if (upper == QLatin1String("C")) {
        copy();
        return true;
    }
    if (upper == QLatin1String("V")) {
        paste();
        return true;
    }
    return false;
}

void CopyPasteTextField::keyPressEvent(QKeyEvent* event) {
    const QString key = KeyText(event);
    // An empty text, as from a lone modifier key, skips the handlers and goes straight to
    // QLineEdit.
    if (!key.isEmpty() && Event_KeyDown(key, event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CopyPasteTextField::Event_MouseEnter() {
    if (!MouseEnterHandling())
        return;
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void CopyPasteTextField::enterEvent(QEnterEvent* event) {
    QLineEdit::enterEvent(event);
    Event_MouseEnter();
}

QColor CopyPasteTextField::TextColor() const { return palette().color(QPalette::Text); }

void CopyPasteTextField::SetTextLook(const QColor& colour, bool bold) {
    QPalette look = palette();
    look.setColor(QPalette::Text, colour);
    setPalette(look);
    QFont weight = font();
    weight.setBold(bold);
    setFont(weight);
}

void CopyPasteTextField::Event_SelChange() {
    if (!mUseSpecialHighlightColor)
        return;
    if (!selectedText().isEmpty()) {
        // Comparing first avoids setting palette and font again each time a selection grows; the
        // colour alone tells which look is on.
        if (TextColor() != SpecialHighlightColor())
            SetTextLook(SpecialHighlightColor(), true);
    } else if (TextColor() != m_DefHColor) {
        SetTextLook(m_DefHColor, false);
    }
}
