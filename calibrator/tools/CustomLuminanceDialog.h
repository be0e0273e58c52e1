#pragma once

#include "calibrator/tools/NumberValueDialog.h"
#include "plugins/lutrix/TargetBounds.h"

#include <cstdint>

// The custom target white luminance of the luminance preset menu's "Other..." row: 2 to 4096 cd/m2.
class CustomLuminanceDialog : public NumberValueDialog {
    Q_OBJECT
public:
    // The bounds of a white luminance target wherever one is typed (this dialog, the expert console's field and the
    // matching track's), both included: those every store of a target keeps to (TargetBounds.h).
    static constexpr double kLow = lutrix::kMinTargetLuminance;
    static constexpr double kHigh = lutrix::kMaxTargetLuminance;
    // The digits a typed luminance takes before and after the decimal mark, in this dialog and in the console's
    // fields alike: a decimal is taken as typed, never read as another number.
    static constexpr int kIntegerDigits = 4;
    static constexpr int kDecimals = 2;
    static constexpr NumberForm kForm{kIntegerDigits, kDecimals};
    // Whether the value lies within them.
    static bool InBounds(double luminance) { return lutrix::WhiteLuminanceFits(luminance); }
    // The words of a refused value: the bounds, as this dialog says them.
    static QString RangeMessage() { return NumberValueDialog::RangeMessage(kLow, kHigh); }

    explicit CustomLuminanceDialog(QWidget* parent = nullptr);

    // Shows the luminance and runs the window until OK (with a luminance within the bounds: 1, and the value
    // written back) or Cancel (2, the value untouched), then closes the window.
    int64_t DoModal(double& luminance);
    // -1 (no luminance) and values that are not finite show an empty field, any other value its plain number
    // (120 shows as 120). The field takes the keyboard focus.
    void SetValue(double luminance);

    using ShowHook = DialogHook<CustomLuminanceDialog>::Function;
    static ShowHook SetShowHook(ShowHook hook) { return DialogHook<CustomLuminanceDialog>::Set(std::move(hook)); }
};
