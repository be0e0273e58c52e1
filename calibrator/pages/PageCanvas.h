#pragma once

#include "common/controls/HelpCanvas.h"

#include <QImage>
#include <QSize>
#include <QString>

// A picture canvas of a wizard page: transparent, taking no focus, showing the named page picture (PagePictures)
// scaled into its area as its backdrop, or nothing.
class PageCanvas : public HelpCanvas {
    Q_OBJECT
public:
    explicit PageCanvas(QWidget* parent = nullptr);

    // Shows the picture of that name; an empty name removes the backdrop. A valid drawnSize also lets the page's
    // own drawing of the name, made at that size, stand in for a missing picture.
    void SetPicture(const QString& name, const QSize& drawnSize = {});
    QString PictureName() const { return mName; }
    // True while the named picture loaded (false also without a name).
    bool ShowsPicture() const { return !mPicture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mName;
    QImage mPicture;
};
