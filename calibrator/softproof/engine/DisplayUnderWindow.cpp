/*
 * Tracks which screen holds a window and keeps a display profile for it. DoFindMyScreen picks the
 * index, may move the window, then has RefreshDisplayProfile look up the profile at the final
 * position. The bounds of the chosen screen are remembered, because the partial tests of the next
 * call compare the window's edges with them. A lookup that yields no usable RGB profile ends in
 * sRGB, so a profile is held after each refresh.
 */
#include "calibrator/softproof/engine/DisplayUnderWindow.h"

#include "plugins/scrinet/Scrinet.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace softproof {

DisplayUnderWindow::ProfileLookup DisplayUnderWindow::ScrinetLookup() {
    return [](int64_t left, int64_t top, int64_t width, int64_t height) {
        return Scrinet::GetProfilePath(Scrinet::DisplayIDForWindow(left, top, width, height));
    };
}

DisplayUnderWindow::DisplayUnderWindow(ProfileLookup lookup) : mLookup(std::move(lookup)) {}

QString DisplayUnderWindow::NoDisplayProfileMessage() {
    return QStringLiteral("The display under the window has no profile that can be used; sRGB stands in for it.");
}

// Edges may touch: a window exactly as large as the screen still counts as inside.
bool DisplayUnderWindow::InScreenCompletely(const Screen& s, const Window& w) const {
    return w.top >= s.top && w.left >= s.left && s.left + s.width >= w.left + w.width &&
           s.top + s.height >= w.top + w.height;
}

bool DisplayUnderWindow::InScreenToLeftPartial(const std::vector<Screen>& screens, const Window& w,
                                               int64_t& index) const {
    // Only horizontal positions count. With the last screen starting at 1920 and the window's left
    // at 1800, a screen spanning 0 to 1920 is found.
    if (w.left >= fLastScreenLeft)
        return false;
    index = -1;
    for (size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        if (w.left < s.left + s.width && s.left < w.left) {
            index = static_cast<int64_t>(i);
            break;
        }
    }
    return index != -1;
}

bool DisplayUnderWindow::InScreenToRightPartial(const std::vector<Screen>& screens, const Window& w,
                                                int64_t& index) const {
    const int64_t right = w.left + w.width;
    // A window at 1500 that is 800 wide ends at 2300, past a last screen of 0 to 1920, so the
    // screen spanning 1920 to 3840 is found.
    if (right <= fLastScreenLeft + fLastScreenWidth)
        return false;
    index = -1;
    for (size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        if (s.left < right && right < s.left + s.width) {
            index = static_cast<int64_t>(i);
            break;
        }
    }
    return index != -1;
}

void DisplayUnderWindow::DoCenterOnScreen(const Screen& s, Window& w) {
    // Halving in floating point and then truncating drops the half pixel: a height of 801 on a
    // 1080 screen at top 0 gives 139.5, hence 139.
    w.top = static_cast<int64_t>(std::trunc(static_cast<double>(s.top) + static_cast<double>(s.height - w.height) / 2));
    w.left = static_cast<int64_t>(std::trunc(static_cast<double>(s.left) + static_cast<double>(s.width - w.width) / 2));
}

void DisplayUnderWindow::DoExtraTestFixForMenuBar(const Screen& s, Window& w) {
    const int64_t band = std::max<int64_t>(0, s.height - s.availableHeight);
    if (band < 1)
        return;
    // The window's top is that of its content, so the title bar is added back. With a band of 25,
    // a title bar of 28 and a content top of 40, the frame starts at 12 and the content moves to
    // 54.
    const int64_t titleBar = w.frameHeight - w.height;
    const int64_t frameTop = w.top - titleBar;
    if (frameTop < s.top + band)
        w.top = s.top + band + titleBar + 1;
}

bool DisplayUnderWindow::DoTestScreenSizes(const std::vector<Screen>& screens, int64_t& leastHeight,
                                           int64_t& leastWidth) {
    if (screens.empty())
        return false;
    // The width keeps this starting value when no screen has an available height of 1000.
    leastHeight = 9999;
    leastWidth = 9999;
    for (const Screen& s : screens) {
        leastHeight = std::min(leastHeight, s.availableHeight);
        if (s.availableHeight >= 1000)
            leastWidth = std::min(leastWidth, s.availableWidth);
    }
    return true;
}

bool DisplayUnderWindow::DoFindMyScreen(bool initial, const std::vector<Screen>& screens, Window& window) {
    const int64_t old = fMyScreen;
    bool whollyInside = false;
    // With an empty list the index is 0 too; haveScreen below then keeps it from being used.
    if (screens.size() <= 1) {
        fMyScreen = 0;
    } else {
        bool found = false;
        for (size_t i = 0; i < screens.size() && !found; ++i) {
            if (InScreenCompletely(screens[i], window)) {
                fMyScreen = static_cast<int64_t>(i);
                whollyInside = found = true;
            }
        }
        int64_t index = -1;
        // When neither partial test finds a screen, the previous index stays and the call reports
        // no change.
        if (!found && InScreenToLeftPartial(screens, window, index))
            fMyScreen = index;
        else if (!found && InScreenToRightPartial(screens, window, index))
            fMyScreen = index;
    }
    const bool changed = fMyScreen != old;
    const bool haveScreen = fMyScreen >= 0 && fMyScreen < static_cast<int64_t>(screens.size());
    if (haveScreen) {
        const Screen& s = screens[static_cast<size_t>(fMyScreen)];
        // A window already wholly inside its new screen keeps its place.
        if (!initial && changed && !whollyInside)
            DoCenterOnScreen(s, window);
        DoExtraTestFixForMenuBar(s, window);
    }
    // Runs after the moves above, since the lookup goes by the window's rectangle.
    if (initial || changed)
        RefreshDisplayProfile(window);
    if (haveScreen) {
        const Screen& s = screens[static_cast<size_t>(fMyScreen)];
        fLastScreenTop = s.top;
        fLastScreenLeft = s.left;
        fLastScreenWidth = s.width;
        fLastScreenHeight = s.height;
    }
    fLastTop = window.top;
    fLastLeft = window.left;
    return changed;
}

bool DisplayUnderWindow::RefreshDisplayProfile(const Window& window) {
    const QString path = mLookup ? mLookup(window.left, window.top, window.width, window.height) : QString();
    LcmsProfile::Ptr opened;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        opened = LcmsProfile::OpenProfileFromFile(path);
        // Pictures are RGB: a display profile of another colour space cannot end a transform of them.
        if (opened && opened->ColorSpace() != cmsSigRgbData)
            opened = nullptr;
    }
    const bool fallback = !opened;
    if (fallback) {
        mAlerts.Post(NoDisplayProfileMessage());
        // sRGB is already in use, so keeping it spares the caller a rebuild of its transforms.
        if (mFallback && fDisplayProfile)
            return false;
        opened = LcmsProfile::CreateSRGBProfile();
    }
    // Compared by identity, so moving to a display with the same profile reports no change.
    const bool changed = !fDisplayProfile || fDisplayProfile->Identity() != opened->Identity();
    mFallback = fallback;
    fDisplayProfile = std::move(opened);
    return changed;
}

} // namespace softproof
