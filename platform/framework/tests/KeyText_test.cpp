#include "platform/framework/KeyText.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Every window takes Return and keypad Enter as two codes that both press the default button, Escape as 27 and the
// arrows as 28 to 31; other keys as the text they type.
TEST(KeyText, KeysAsTheWindowsTakeThem) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString typed;
        QString expected;
        bool pressesDefault;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", QString(QChar(13)), true},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", QString(QChar(3)), true},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", QString(QChar(27)), false},
        {Qt::Key_Left, Qt::NoModifier, "", QString(QChar(28)), false},
        {Qt::Key_Right, Qt::NoModifier, "", QString(QChar(29)), false},
        {Qt::Key_Up, Qt::NoModifier, "", QString(QChar(30)), false},
        {Qt::Key_Down, Qt::NoModifier, "", QString(QChar(31)), false},
        {Qt::Key_A, Qt::ShiftModifier, "A", "A", false},
        {Qt::Key_Shift, Qt::ShiftModifier, "", "", false},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.typed);
        EXPECT_EQ(framework::KeyText(&event), c.expected) << c.key;
        EXPECT_EQ(framework::IsReturnOrEnter(framework::KeyText(&event)), c.pressesDefault) << c.key;
    }
}

} // namespace
