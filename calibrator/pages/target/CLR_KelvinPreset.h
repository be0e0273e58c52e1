#pragma once

#include "calibrator/pages/target/CLR_KelvinPage.h"

// The colour-temperature instructions for a display whose control offers fixed presets.
class CLR_KelvinPreset : public CLR_KelvinPage {
    Q_OBJECT
public:
    explicit CLR_KelvinPreset(const PageContext& context, QWidget* parent = nullptr);
};
