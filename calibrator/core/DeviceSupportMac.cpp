/*
 * Reads and writes a display's gamma tables and white level through the display services, and
 * looks up a display's name and rectangle. Tables come in two forms: float levels from 0 to 1,
 * which the display services exchange, and whole entries, which GetLUT_Mac and SetLUT_Mac convert
 * around the float functions. An optional sanity check can stop a table before it reaches the
 * display. A failing display call comes back as its own integer code, while a table shorter than
 * the requested count raises an exception. No state is kept here between calls.
 */
#include "calibrator/core/DeviceSupportMac.h"

#include "calibrator/texts/DeviceSupportMac.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/scrinet/Scrinet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DeviceSupportMac {

namespace {

// A table level (0..1) as a value of a table of n entries: level * (n - 1), truncated toward zero. A level that a
// whole value was written as reads back as that value: the float's rounding (a few millionths of an entry, either
// way) must not cost an entry, or every read-and-write-back of a table would darken it by one.
uint32_t ToEntry(float level, uint32_t n) {
    // With n = 256, entry 100 is stored as 100 / 255; if the float comes back as 99.999998 of an
    // entry, the slack lifts it over 100 before truncation. A true 127.5 still becomes 127.
    constexpr double kFloatSlack = 1e-3; // of an entry
    const double value = std::trunc(static_cast<double>(level) * (n - 1) + kFloatSlack);
    if (!(value > 0.0)) // also NaN
        return 0;
    // Converting a double beyond the uint32_t range is undefined behaviour, so large and infinite
    // values are capped before the cast.
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

// The smallest 2^k - 1, k = 8..32, that is not below top.
double ScaleFor(uint32_t top) {
    // Stops at k = 31 because the return after the loop covers k = 32. A top of 200 gives 255, 256
    // gives 511 and 1023 gives 1023; a top of 0 still gives 255, so the result can always be
    // divided by.
    for (int k = 8; k < 32; ++k) {
        const uint64_t s = (uint64_t{1} << k) - 1;
        if (s >= top)
            return static_cast<double>(s);
    }
    return static_cast<double>(std::numeric_limits<uint32_t>::max());
}

// Refuses a negative count as well as a short table. A table longer than entryCount passes.
void RequireEntries(size_t size, int64_t entryCount, const char* what) {
    if (entryCount < 0 || static_cast<uint64_t>(size) < static_cast<uint64_t>(entryCount))
        throw framework::OutOfBoundsException(
            QStringLiteral("%1 holds %2 entries, %3 are needed").arg(QLatin1String(what)).arg(size).arg(entryCount));
}

// Scrinet works in 64-bit coordinates and MyRect in 32-bit ones, hence the locals and the
// narrowing.
void FillRect(uint32_t displayId, STRUCTs::MyRect& rect) {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    Scrinet::GetRect(displayId, left, top, right, bottom);
    rect.left = static_cast<int32_t>(left);
    rect.top = static_cast<int32_t>(top);
    rect.right = static_cast<int32_t>(right);
    rect.bottom = static_cast<int32_t>(bottom);
}

} // namespace

// The vectors are sized to the display's capacity first, because the service writes through raw
// pointers and needs the room. On success all three are cut to the number of entries really
// filled; on failure they keep the full capacity and their content is not a usable table.
int64_t GetLUTFractions_Mac(uint32_t displayId, std::vector<float>& red, std::vector<float>& green,
                            std::vector<float>& blue) {
    const uint32_t n = display::DisplayServices::GammaTableCapacity(displayId);
    for (std::vector<float>* channel : {&red, &green, &blue})
        channel->assign(n, 0.0f);
    uint32_t filled = 0;
    const int32_t result =
        display::DisplayServices::GetTransferByTable(displayId, n, red.data(), green.data(), blue.data(), filled);
    if (result != display::kSuccess)
        return result;
    // Only the entries the system filled are the display's table; a table of fewer than two says nothing.
    if (filled < 2 || filled > n)
        return display::kErrorFailure;
    for (std::vector<float>* channel : {&red, &green, &blue})
        channel->resize(filled);
    return 0;
}

int64_t GetLUT_Mac(uint32_t displayId, std::vector<uint32_t>& red, std::vector<uint32_t>& green,
                   std::vector<uint32_t>& blue, int64_t& entryCount) {
    const uint32_t n = display::DisplayServices::GammaTableCapacity(displayId);
    // The outputs start as an identity ramp (entry i holds i) over the full capacity, so a caller
    // that ignores a failure code still holds a neutral table with a matching entryCount.
    entryCount = n;
    for (std::vector<uint32_t>* channel : {&red, &green, &blue}) {
        channel->resize(n);
        for (uint32_t i = 0; i < n; ++i)
            (*channel)[i] = i;
    }
    // Read into locals, so that a failed read leaves the identity ramp in the outputs untouched.
    std::vector<float> r, g, b;
    if (const int64_t result = GetLUTFractions_Mac(displayId, r, g, b); result != 0)
        return result;
    const auto filled = static_cast<uint32_t>(r.size());
    entryCount = filled;
    red.resize(filled);
    green.resize(filled);
    blue.resize(filled);
    // The scale is the filled count, not the capacity: with 256 filled entries a level of 1.0
    // becomes 255, the highest index.
    for (uint32_t i = 0; i < filled; ++i) {
        red[i] = ToEntry(r[i], filled);
        green[i] = ToEntry(g[i], filled);
        blue[i] = ToEntry(b[i], filled);
    }
    return 0;
}

int64_t SetLUT_Mac(uint32_t displayId, const std::vector<uint32_t>& red, const std::vector<uint32_t>& green,
                   const std::vector<uint32_t>& blue, int64_t entryCount, bool sanityCheck) {
    // A differing length is only reported here and does not end the call; a red table that is too
    // short is then rejected by RequireEntries below.
    if (static_cast<int64_t>(red.size()) != entryCount)
        framework::ShowMessageBox(QStringLiteral("DeviceSupportMac.SetLUT_Mac - length(red) <> entryCount (%1 %2)")
                                      .arg(red.size())
                                      .arg(entryCount));
    // Must come before red.back(), which is undefined on an empty vector. Green and blue can be
    // empty past the checks only when entryCount is 0, which is why they are tested again where
    // the top is taken.
    if (red.empty())
        throw framework::OutOfBoundsException(QStringLiteral("the red table is empty"));
    RequireEntries(red.size(), entryCount, "the red table");
    RequireEntries(green.size(), entryCount, "the green table");
    RequireEntries(blue.size(), entryCount, "the blue table");

    // The data's bit depth shows in the highest channel's top: a channel that a white-point correction pulled
    // below half scale must not halve the scale of all three.
    const uint32_t top = std::max({red.back(), green.empty() ? 0u : green.back(), blue.empty() ? 0u : blue.back()});
    // Tables ending in 1023, 900 and 500 give a top of 1023 and a scale of 1023, so blue ends at
    // about 0.489. Scaled by its own top it would end at 500 / 511, about 0.978, and the
    // correction would be lost.
    const double s = ScaleFor(top);
    const auto n = static_cast<size_t>(entryCount);
    std::vector<float> r(n, 0.0f), g(n, 0.0f), b(n, 0.0f);
    for (size_t j = 0; j < n; ++j) {
        r[j] = static_cast<float>(red[j] / s);
        g[j] = static_cast<float>(green[j] / s);
        b[j] = static_cast<float>(blue[j] / s);
    }
    return SetLUTFractions_Mac(displayId, r, g, b, sanityCheck);
}

// The three tables must have equal lengths, since only one count is passed on with the three
// pointers. When the check is requested and fails, nothing is sent to the display; otherwise the
// display service's own result is returned.
int64_t SetLUTFractions_Mac(uint32_t displayId, const std::vector<float>& red, const std::vector<float>& green,
                            const std::vector<float>& blue, bool sanityCheck) {
    const size_t n = red.size();
    if (green.size() != n || blue.size() != n)
        return display::kErrorIllegalArgument;
    if (sanityCheck && !SanityCheckLUT_Mac(red, green, blue, static_cast<int64_t>(n)))
        return kErrorSanityCheckFailed;
    return display::DisplayServices::SetTransferByTable(displayId, static_cast<uint32_t>(n), red.data(), green.data(),
                                                        blue.data());
}

bool SanityCheckLUT_Mac(const std::vector<float>& red, const std::vector<float>& green, const std::vector<float>& blue,
                        int64_t entryCount) {
    RequireEntries(red.size(), entryCount, "the red table");
    RequireEntries(green.size(), entryCount, "the green table");
    RequireEntries(blue.size(), entryCount, "the blue table");
    const auto mean = [entryCount](const std::vector<float>& table) {
        double sum = 0.0;
        for (int64_t i = 0; i < entryCount; ++i)
            sum += table[static_cast<size_t>(i)];
        return sum / static_cast<double>(entryCount);
    };
    const double n = static_cast<double>(entryCount);
    // For 256 entries this is 32 / 255, about 0.125, while an identity ramp averages 0.5. A single
    // channel at or below the threshold is enough to fail, so an almost black table is refused
    // even when the other two are normal.
    const double threshold = (n / 8.0) / (n - 1.0);
    const double r = mean(red), g = mean(green), b = mean(blue);
    // Written so that NaN means (no entries) and an infinite threshold (one entry) fail.
    if (entryCount >= 2 && r > threshold && g > threshold && b > threshold)
        return true;
    framework::ShowMessageBox(
        QStringLiteral("SanityCheckLUT FAILED %1, %2, %3")
            .arg(QString::number(r, 'g', 6), QString::number(g, 'g', 6), QString::number(b, 'g', 6)));
    return false;
}

// Reads the level each channel reaches at its white end, on a 0..255 scale. The three outputs are
// written only on success.
int64_t GetWhitepointLUT_Mac(uint32_t displayId, int64_t& red, int64_t& green, int64_t& blue) {
    constexpr uint32_t kSize = 256;
    std::vector<float> r(kSize, 0.0f), g(kSize, 0.0f), b(kSize, 0.0f);
    uint32_t filled = 0;
    const int32_t result =
        display::DisplayServices::GetTransferByTable(displayId, kSize, r.data(), g.data(), b.data(), filled);
    if (result != display::kSuccess)
        return result;
    // An unexpected count is reported, yet 1 to 255 entries are still usable, because only the
    // last one matters.
    if (filled != kSize)
        framework::ShowMessageBox(
            QStringLiteral("GetWhitepointLUT: GetTransferByTable returned sampleCount = %1").arg(filled));
    // The white end is the last entry filled, whatever the table's size; an empty table has none.
    if (filled == 0 || filled > kSize)
        return display::kErrorIllegalArgument;
    const uint32_t last = filled - 1;
    // Rounded rather than truncated, so a level set by SetWhitepointLUT_Mac reads back whole: 204
    // is written as 0.8, and 0.8f * 255 rounds to 204.
    red = std::lround(static_cast<double>(r[last]) * 255.0);
    green = std::lround(static_cast<double>(g[last]) * 255.0);
    blue = std::lround(static_cast<double>(b[last]) * 255.0);
    return 0;
}

// Replaces the transfer curve by a straight ramp per channel, from 0 up to level / 255 with an
// exponent of 1. Any table loaded earlier is therefore no longer in effect.
int64_t SetWhitepointLUT_Mac(uint32_t displayId, int64_t red, int64_t green, int64_t blue) {
    const auto top = [](int64_t level) { return static_cast<float>(static_cast<double>(level) / 255.0); };
    return display::DisplayServices::SetTransferByFormula(displayId, 0.0f, top(red), 1.0f, 0.0f, top(green), 1.0f, 0.0f,
                                                          top(blue), 1.0f);
}

// Builds a name from the display's product or screen name and its 1-based position among the
// active displays, which tells two displays of the same model apart. The number follows the list's
// order, not the display id. The flag is set to false on every path.
QString GetMonitorName_Mac(uint32_t displayId, bool& flag) {
    flag = false;
    const QString unknown = QStringLiteral("UNKNOWN-X");
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    size_t p = 0;
    while (p < displays.size() && displays[p].id != displayId)
        ++p;
    if (p == displays.size())
        return unknown;
    const display::ActiveDisplay& active = displays[p];

    QString name = active.productName.isEmpty() ? QStringLiteral("UNKNOWN") : active.productName;
    // The screen name is only a fallback for a missing product name or one that itself begins with
    // UNKNOWN. A second display with no product name and the screen name "Studio" becomes
    // "Studio-2".
    if (name.startsWith(QStringLiteral("UNKNOWN"), Qt::CaseInsensitive) && !active.screenName.isEmpty()) {
        // The generic built-in name does not tell machines apart, so the machine model chooses
        // between the iMac and the Color LCD text.
        if (active.screenName.compare(kBuiltInRetinaDisplay(), Qt::CaseInsensitive) == 0) {
            const bool iMac = display::DisplayServices::MachineModel().startsWith(kiMac(), Qt::CaseInsensitive);
            name = iMac ? kiMac() : kColorLCD();
        } else {
            name = active.screenName;
        }
    }
    return name + QLatin1Char('-') + QString::number(p + 1);
}

int64_t GetMonitorRect_Mac(uint32_t displayId, STRUCTs::MyRect& rect) {
    FillRect(displayId, rect);
    return 0;
}

// Gives the same rectangle as GetMonitorRect_Mac, so callers get no separate usable area.
int64_t GetWorkingRect_Mac(uint32_t displayId, STRUCTs::MyRect& rect) {
    FillRect(displayId, rect);
    return 0;
}

} // namespace DeviceSupportMac
