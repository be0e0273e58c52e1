#pragma once

#include "calibrator/tools/NumberValueDialog.h"
#include "plugins/lutrix/TargetBounds.h"

#include <cstdint>

// The custom target gamma of the gamma preset menu's "Other..." row: 0.5 to 3.0.
class CustomGammaDialog : public NumberValueDialog {
    Q_OBJECT
public:
    // The bounds every store of a target keeps a gamma to.
    static constexpr double kLow = lutrix::kMinTargetGamma;
    static constexpr double kHigh = lutrix::kMaxTargetGamma;

    explicit CustomGammaDialog(QWidget* parent = nullptr);

    // Shows the gamma and runs the window until OK (with a gamma within the bounds: 1) or Cancel (2). The window
    // stays, hidden, so that the caller reads GetValue.
    int64_t DoModal(double gamma);
    // Two decimals less one trailing zero, no integer digit for a gamma below 1: 2.2, 2.0, 2.25, .5. A value that is
    // not finite shows an empty field. The field takes the keyboard focus.
    void SetValue(double gamma);
    static QString GammaText(double gamma);

    using ShowHook = DialogHook<CustomGammaDialog>::Function;
    static ShowHook SetShowHook(ShowHook hook) { return DialogHook<CustomGammaDialog>::Set(std::move(hook)); }
};
