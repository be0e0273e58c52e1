/*
 * Holds the rules for typed luminances and walks the chosen displays for the matching pages. A
 * typed text is read once in one form, and the value and refusal functions both build on that
 * reading, so a page that asks for both gets answers that agree. The functions in Utils share one
 * walk, which changes the program's current display for each visit and puts it back at the end.
 */
#include "calibrator/pages/matching/MatchingTrack.h"

#include "calibrator/pages/display/DisplayTypeDefaults.h"
#include "calibrator/wizard/PageContext.h"
#include "calibrator/wizard/PageState.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/TargetBounds.h"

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

QString OtherLuminanceRefusal(const QString& text) {
    const QString refusal = TypedLuminanceRefusal(text);
    if (!refusal.isEmpty())
        return refusal;
    const std::optional<double> value = TypedLuminance(text);
    // The whole part is judged, because that is what the choice page stores: "0.9" becomes 0 and
    // passes as no other displays.
    if (!value || std::trunc(*value) == 0.0 || lutrix::WhiteLuminanceFits(std::trunc(*value)))
        return {};
    return LuminanceRefused();
}

std::optional<int64_t> CommonLuminance(const QString& typed, double lowestMax) {
    const std::optional<double> value = TypedLuminance(typed);
    if (!value)
        return std::nullopt;
    // Rounding down comes after the cap, so the target never exceeds the weakest display: 120.7
    // typed under a lowest maximum of 98.6 gives 98.
    const double capped = std::floor(std::min({*value, lowestMax, kMaxTypedLuminance}));
    if (!lutrix::WhiteLuminanceFits(capped))
        return std::nullopt;
    return static_cast<int64_t>(capped);
}

QString CommonLuminanceRefusal(const QString& typed, double lowestMax, double highestMeasured) {
    const std::optional<double> value = TypedLuminance(typed);
    // Above every display's maximum (in whole cd/m2, as the page lists it) the cap would make it another target than
    // the one asked: the user is told.
    const double highest = std::floor(highestMeasured);
    // With a highest maximum of 180.6, 181 is refused here, while 150 passes even if the lowest
    // maximum is 98 and is then capped. The guard on highest skips this check when nothing was
    // measured. The texts go into one arg call, which fills both places of %2.
    if (value && highest > 0.0 && *value > highest)
        return LuminanceUnreached().arg(QLocale().toString(*value), QString::number(qlonglong(highest)),
                                        QString::number(lutrix::kMinTargetLuminance));
    if (CommonLuminance(typed, lowestMax))
        return {};
    const QString refusal = TypedLuminanceRefusal(typed);
    // An empty or too low entry gets the minimum message alone; an unreadable one gets its own
    // refusal first, then the minimum.
    return refusal.isEmpty() ? LuminanceRefused() : refusal + QLatin1Char(' ') + LuminanceRefused();
}

std::optional<int64_t> Proposal(double lowestMax, int64_t recommendation) {
    const bool rows = lowestMax < kNoRowsYet;
    // A negative maximum, such as the not-measured marker, counts as 0 here. A lowest maximum of
    // 98.6 turns a recommendation of 120 into 98 and leaves one of 80 as it is.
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
    // Relies on the flat panel having defaults in the given program mode, as the fallback is not
    // checked again.
    return defaults->grayBalanced;
}

QString LuminanceRefused() {
    return l10n::Lookup(QStringLiteral("MatchingTexts.kLuminanceRefused"),
                        QStringLiteral(u"Please enter a target brightness of at least %1 candelas."))
        .arg(lutrix::kMinTargetLuminance);
}

QString LuminanceUnreached() {
    // The markers stay open for the caller to fill, unlike in LuminanceRefused, which fills its
    // own.
    return l10n::Lookup(QStringLiteral("MatchingTexts.kLuminanceUnreached"),
                        QStringLiteral(u"No display reaches %1 candelas: the brightest one measured gives %2 candelas. "
                                       u"Please enter a target brightness of %3 to %2 candelas."));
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
    // Must be read before the loop makes another display current, since Restore goes back to this
    // index on leaving the function.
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
        // The walk ends at the first unmeasured display, so a later one cannot overwrite the
        // answer.
        necessary = Matching::IsUnmeasured(display);
        return !necessary;
    });
    return necessary;
}

void ResetCorrectedBrightness(const PageContext& context) {
    ForEachChosen(context, [](Lutrix& display) {
        XYZColor white;
        // Read first so that only Y changes when the white is written back.
        display.GetCorrectedWhite(white);
        white.Y = Matching::kNotMeasured;
        display.SetCorrectedWhite(white);
        return true;
    });
}

} // namespace Utils
