#pragma once

#include "common/controls/HelpCanvas.h"

#include <QImage>
#include <QString>

// A picture canvas of a wizard page: transparent, taking no focus, showing the named page picture (PagePictures)
// scaled into its area as its backdrop, or nothing.
class PageCanvas : public HelpCanvas {
    Q_OBJECT
public:
    explicit PageCanvas(QWidget* parent = nullptr);

    // Shows the picture of that name; an empty name removes the backdrop.
    void SetPicture(const QString& name);
    QString PictureName() const { return mName; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mName;
    QImage mPicture;
};
