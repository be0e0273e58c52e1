/*
 * Loads the named picture once in SetBackdrop and keeps it, so that a paint only stretches the
 * stored image over the whole widget, whatever its proportions.
 */
#include "calibrator/pages/FormCanvas.h"

#include "calibrator/core/App.h"

#include <QPainter>

FormCanvas::FormCanvas(QWidget* parent) : HelpCanvas(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FormCanvas::SetBackdrop(const QString& pictureName) {
    mName = pictureName;
    // Cleared first, so an empty name or a missing file leaves nothing of the earlier picture.
    mPicture = QImage();
    const QString file = App::resourcesFolder().filePath(QStringLiteral("pictures/") + pictureName + ".png");
    if (!pictureName.isEmpty() && QFileInfo(file).isFile())
        mPicture.load(file);
    update();
}

void FormCanvas::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    if (mPicture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rect(), mPicture);
}
