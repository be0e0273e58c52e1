#pragma once

#include <QSlider>

// The slider of the before/after page. It keeps the height its window gives it: the height correction it takes
// on opening is needed only by one desktop system's native slider, not by ours.
class BSSliderControl : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    virtual void Event_Open() {}
};
