#pragma once

#include "calibrator/softproof/engine/DeferredAlerts.h"
#include "calibrator/softproof/engine/LcmsProfile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace softproof {

// The display the soft-proof window stands on and that display's profile. The screen is chosen from the window's
// content rectangle (wholly inside, else by the edge that crossed the last screen's side); the profile comes from
// the display lookup. A display without a usable profile gets the built-in sRGB profile, reported once.
class DisplayUnderWindow {
public:
    struct Screen {
        int64_t left = 0, top = 0, width = 0, height = 0, availableWidth = 0, availableHeight = 0;
    };
    // The window's content rectangle and the height of its frame (title bar included).
    struct Window {
        int64_t left = 0, top = 0, width = 0, height = 0, frameHeight = 0;
    };
    // The native path of the profile of the display under a content rectangle, "" for none.
    using ProfileLookup = std::function<QString(int64_t left, int64_t top, int64_t width, int64_t height)>;

    // The lookup through the display plug-in.
    static ProfileLookup ScrinetLookup();

    explicit DisplayUnderWindow(ProfileLookup lookup = ScrinetLookup());

    // Chooses the screen, moves the window when needed (centred after a change of screen, below the reserved
    // band) and refreshes the display profile at the first call and after a change of screen. True when the
    // screen index changed.
    bool DoFindMyScreen(bool initial, const std::vector<Screen>& screens, Window& window);

    bool InScreenCompletely(const Screen& s, const Window& w) const;
    bool InScreenToLeftPartial(const std::vector<Screen>& screens, const Window& w, int64_t& index) const;
    bool InScreenToRightPartial(const std::vector<Screen>& screens, const Window& w, int64_t& index) const;
    static void DoCenterOnScreen(const Screen& s, Window& w);
    static void DoExtraTestFixForMenuBar(const Screen& s, Window& w);
    // The least available height, and the least available width of screens at least 1000 high; false (outputs
    // untouched) without screens.
    static bool DoTestScreenSizes(const std::vector<Screen>& screens, int64_t& leastHeight, int64_t& leastWidth);

    // Looks up the profile of the display under the window and opens it when its path or content changed. True
    // when the display profile changed, so the display and proofing transforms must be rebuilt.
    bool RefreshDisplayProfile(const Window& window);

    int64_t MyScreen() const { return fMyScreen; }
    // The display profile: the display's own, or the built-in sRGB profile when it has none that opens.
    LcmsProfile::Ptr DisplayProfile() const { return fDisplayProfile; }
    bool UsingFallbackProfile() const { return mFallback; }
    // The display's own profile, none while sRGB stands in (the window title then says that none was found).
    const LcmsProfile* OwnProfile() const { return mFallback ? nullptr : fDisplayProfile.get(); }
    DeferredAlerts& Alerts() { return mAlerts; }

    // The report of a display without a usable profile.
    static QString NoDisplayProfileMessage();

private:
    ProfileLookup mLookup;
    int64_t fMyScreen = 0;
    int64_t fLastScreenLeft = 0, fLastScreenTop = 0, fLastScreenWidth = 0, fLastScreenHeight = 0;
    int64_t fLastLeft = 0, fLastTop = 0;
    LcmsProfile::Ptr fDisplayProfile;
    bool mFallback = false;
    DeferredAlerts mAlerts;
};

} // namespace softproof
