/*
 * Keeps the picture of one name and paints it centred, at the largest size that fits the widget
 * with its proportions kept.
 */
#include "calibrator/pages/PageCanvas.h"

#include "calibrator/pages/PagePictures.h"

#include <QPainter>

PageCanvas::PageCanvas(QWidget* parent) : HelpCanvas(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

void PageCanvas::SetPicture(const QString& name, const QSize& drawnSize) {
    // The same name returns here even with another drawnSize, so the picture is not loaded again.
    if (name == mName)
        return;
    mName = name;
    mPicture = name.isEmpty() ? QImage() : PagePictures::Load(name, drawnSize);
    update();
}

void PageCanvas::paintEvent(QPaintEvent*) {
    if (mPicture.isNull())
        return;
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    // A 200 x 100 picture in a 100 x 100 canvas becomes 100 x 50, drawn from y = 25.
    const QSize fitted = mPicture.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    g.drawImage(target, mPicture);
}
