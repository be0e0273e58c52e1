/*
 * Maps seven special keys to fixed one-character strings by key code, whatever text the event
 * carries, and passes other keys' text through; the Return and Enter test compares against the
 * same codes, 13 and 3.
 */
#include "platform/framework/KeyText.h"

#include <QKeyEvent>

namespace framework {

QString KeyText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event->text();
    }
}

bool IsReturnOrEnter(const QString& key) { return key == QString(QChar(13)) || key == QString(QChar(3)); }

} // namespace framework
