#pragma once

#include "common/dialogs/HackWindow.h"

// A borderless window without controls that shows only the custom background colour; the measuring windows lay
// two of them over the display being measured as a cross-hair.
class CrossHair : public HackWindow {
    Q_OBJECT
public:
    explicit CrossHair(QWidget* parent = nullptr);
};
