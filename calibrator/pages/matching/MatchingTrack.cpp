#include "calibrator/pages/matching/MatchingTrack.h"

#include "calibrator/pages/display/DisplayTypeDefaults.h"
#include "calibrator/wizard/PageContext.h"
#include "calibrator/wizard/PageState.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Matching {

int64_t OfferedCount(const PageContext& context) { return std::min(context.DisplayCount(), kMaxDisplays); }

bool IsUnmeasured(const Lutrix& display) { return display.GetCorrectedWhiteLuminance() == kNotMeasured; }

std::optional<double> TypedLuminance(const QString& text) { return NumberEntry::Read(text, kLuminanceForm); }

QString TypedLuminanceRefusal(const QString& text) {
    if (text.trimmed().isEmpty() || TypedLuminance(text))
        return {};
    return NumberEntry::RefusalText(text, kLuminanceForm);
}

std::optional<int64_t> CommonLuminance(const QString& typed, double lowestMax) {
    const std::optional<double> value = TypedLuminance(typed);
    if (!value)
        return std::nullopt;
    const double capped = std::floor(std::min({*value, lowestMax, kMaxTypedLuminance}));
    if (!(capped >= 1.0))
        return std::nullopt;
    return static_cast<int64_t>(capped);
}

std::optional<int64_t> Proposal(double lowestMax, int64_t recommendation) {
    const bool rows = lowestMax < kNoRowsYet;
    const int64_t lowest = rows ? static_cast<int64_t>(std::floor(std::max(lowestMax, 0.0))) : 0;
    if (recommendation > 0)
        return rows ? std::min(recommendation, lowest) : recommendation;
    if (rows && lowest >= 1)
        return lowest;
    return std::nullopt;
}

int64_t MatchedGrayBalance(const Lutrix& display, int64_t programMode) {
    if (display.mGrayBalanced != lutrix::GrayBalance::Off)
        return display.mGrayBalanced;
    // The track never asks a display's type: one whose type was never chosen is matched as a flat panel, as most
    // displays are.
    std::optional<DisplayTypeDefaults::Defaults> defaults =
        DisplayTypeDefaults::For(display.GetMonitorType(), programMode);
    if (!defaults)
        defaults = DisplayTypeDefaults::For(lutrix::MonitorType::LCD, programMode);
    return defaults->grayBalanced;
}

QString LuminanceRefused() {
    return l10n::Lookup(QStringLiteral("MatchingTexts.kLuminanceRefused"),
                        QStringLiteral(u"Please enter a target brightness of at least 1 candela."));
}

QString FirstDisplaysOnly() {
    return l10n::Lookup(QStringLiteral("MatchingTexts.kFirstDisplaysOnly"),
                        QStringLiteral(u"More than six displays are attached. Only the first six can be matched."));
}

} // namespace Matching

namespace Utils {

namespace {

// Calls visit with each chosen display made current in index order, until it answers false; the display current on
// entry is current again afterwards, also when visit throws.
template <typename Visit> void ForEachChosen(const PageContext& context, Visit visit) {
    if (!context.DisplayList())
        return;
    const LutrixTracker& tracker = *context.DisplayList();
    const int64_t count = std::min(tracker.GetCount(), Matching::kMaxDisplays);
    const int64_t saved = tracker.GetCurrentGammaIndex();
    struct Restore {
        const PageContext& context;
        int64_t index;
        ~Restore() { context.MakeDisplayCurrent(index); }
    } restore{context, saved};
    for (int64_t i = 0; i < count; ++i) {
        if (!PageState::TGT_Consona::IsChosen(i))
            continue;
        context.MakeDisplayCurrent(i);
        // The matching route steps through the displays: visit gets each one as the program's current display.
        if (!visit(*context.Display()))
            break;
    }
}

} // namespace

bool isBrightnessMeasurementNecessary(const PageContext& context) {
    bool necessary = false;
    ForEachChosen(context, [&](Lutrix& display) {
        necessary = Matching::IsUnmeasured(display);
        return !necessary;
    });
    return necessary;
}

void ResetCorrectedBrightness(const PageContext& context) {
    ForEachChosen(context, [](Lutrix& display) {
        XYZColor white;
        display.GetCorrectedWhite(white);
        white.Y = Matching::kNotMeasured;
        display.SetCorrectedWhite(white);
        return true;
    });
}

} // namespace Utils
