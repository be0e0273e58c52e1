#pragma once

#include "common/controls/HelpCanvas.h"

#include <QImage>
#include <QString>

// A picture canvas of a page: transparent, taking no focus, drawing the named picture of the shipped resources
// ("pictures/<name>.png") scaled into its area as its backdrop; nothing when the resources do not hold it.
class FormCanvas : public HelpCanvas {
    Q_OBJECT
public:
    explicit FormCanvas(QWidget* parent = nullptr);

    void SetBackdrop(const QString& pictureName);
    QString Backdrop() const { return mName; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString mName;
    QImage mPicture;
};
