/*
 * An event filter on the application sees each widget's polish event and switches labels still on
 * automatic format to plain text; the filter object is the application's child and is deleted with
 * it.
 */
#include "platform/framework/PlainTextLabels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

namespace framework {

namespace {

class PlainTextRule : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            if (auto* label = qobject_cast<QLabel*>(watched); label && label->textFormat() == Qt::AutoText)
                label->setTextFormat(Qt::PlainText);
        // The event is never consumed, so the label still gets its normal polishing.
        return false;
    }
};

} // namespace

void InstallPlainTextLabels(QCoreApplication& application) {
    const QString name = QStringLiteral("framework.PlainTextLabels");
    // The object name marks an earlier installation.
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* rule = new PlainTextRule(&application);
    rule->setObjectName(name);
    application.installEventFilter(rule);
}

} // namespace framework
