#pragma once

#include "calibrator/pages/target/CLR_KelvinPage.h"

// The colour-temperature instructions for a display with a continuously variable control.
class CLR_KelvinSlider : public CLR_KelvinPage {
    Q_OBJECT
public:
    explicit CLR_KelvinSlider(const PageContext& context, QWidget* parent = nullptr);
};
