/*
 * Walks all widgets of the application and collects the labels that hold a given text and would
 * render it as markup.
 */
#include "platform/testsupport/MarkupLabels.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>

namespace testsupport {

QStringList MarkupLabels(const QString& needle) {
    QStringList found;
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (!label || !label->text().contains(needle))
            continue;
        const Qt::TextFormat format = label->textFormat();
        // Qt::AutoText leaves the choice to a guess on the whole label text, not on needle alone;
        // a label set to Qt::PlainText is never listed.
        if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(label->text())))
            found << (label->objectName().isEmpty() ? QString::fromLatin1(label->metaObject()->className())
                                                    : label->objectName());
    }
    return found;
}

} // namespace testsupport
