/*
 * Makes the icon and text labels for the dark windows; each label is a child of the parent passed
 * in, which deletes it.
 */
#include "calibrator/network/windows/GreyLabel.h"

#include "calibrator/state/App.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

void SetGrey(QWidget* control) {
    QPalette grey = control->palette();
    grey.setColor(QPalette::WindowText, QColor(154, 154, 154));
    control->setPalette(grey);
}

QLabel* AppIconLabel(QWidget* parent, const QPoint& topLeft) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(QStringLiteral("Canvas1"));
    icon->setGeometry(QRect(topLeft, QSize(64, 64)));
    const QImage picture = App::GetVireoIcon();
    // Without a picture the label stays empty but keeps its place. The proportions are kept: 128 x
    // 64 becomes 64 x 32.
    if (!picture.isNull())
        icon->setPixmap(QPixmap::fromImage(picture).scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QLabel* GreyLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text, bool wordWrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(wordWrap);
    // Set before the text, so that markup characters in it appear as written.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetGrey(label);
    // Works on a copy; "\r\n" would give two line breaks.
    label->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return label;
}
