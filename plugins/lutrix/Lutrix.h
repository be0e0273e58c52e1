#pragma once

#include "plugins/lutrix/VideoLUT.h"

#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>

class LutrixTracker;

// The display-correction object of one display: its identity, record binding and capability flags, its profile,
// and the video LUT it loads. All of the display's state lives in this class as plain copyable values, so that the
// correction variants (CCalG, CCalGB, CCalRGB), which LutrixTracker::ReplaceCurrent makes by copying a display's
// object, carry the whole state over and every getter answers as before.
class Lutrix {
public:
    explicit Lutrix(const display::ActiveDisplay &display);
    virtual ~Lutrix() = default;

    Lutrix &operator=(const Lutrix &) = delete;

    // Identity and geometry, as the display system reports them now (the last known values once the display is
    // gone).
    uint32_t GetMonitorHandle() const { return mHandle; }
    // The EDID product name, or the desktop's name of the screen when the display reports none.
    void GetMonitorName(QString &name) const;
    void GetMonitorBounds(int64_t &top, int64_t &left, int64_t &width, int64_t &height, int64_t &depth) const;
    void GetDeviceUUIDString(QString &uuid) const;

    // The older monitor-type number: -1 until one is stored, then whatever was stored last.
    int64_t GetMonitorType() const { return mMonitorType; }
    void SetMonitorType(int64_t type) { mMonitorType = type; }

    // The profile assigned to the display: its file name without extension and the extension with its "."
    // (both empty without a profile), and its full path (empty without a profile; the result is 0 when the
    // display has a profile, kErrorNoProfile otherwise).
    void GetProfileName(QString &name, QString &extension) const;
    int64_t GetProfilePath(QString &path) const;

    // Loads a linear video LUT of the display's own size. 0, or a non-zero code that has been reported through the
    // callback object (text 26) when one is registered.
    virtual int64_t SetLinear();
    // The correction state: GammaOn marks the correction on and loads nothing; GammaOff marks it off.
    virtual void GammaOn();
    virtual void GammaOff();
    bool IsGammaOn() const { return mGammaOn; }
    // Loads the video LUT from the display's profile (see the module function LoadLUTFromProfile).
    virtual int64_t LoadLUTFromProfile();

    // The table this object last loaded into the display (resampled to the display's size), empty before the
    // first load. Loads made by others (the program, another object) are not seen here.
    const VideoLUT &LastLoadedLUT() const { return mLoadedLUT; }

    // Record binding, type and capability properties; each reads back the value last stored.
    int64_t mDI_Index = -1;
    int64_t mDisplayType = 0;
    int64_t mDisplayTechnology = 0;
    int64_t mBacklightTechnology = 0;
    int64_t mCalibrateThisDisplay = 0;
    int64_t mCertifyThisDisplay = 0;
    int64_t mHasBrightness = 0;
    int64_t mHasContrast = 0;
    int64_t mHasBacklight = 0;
    int64_t mHasKelvinPresets = 0;
    int64_t mHasKelvinSlider = 0;
    int64_t mHasRGBSliders = 0;
    int64_t mIsAppleDisplay = 0;
    int64_t mLuminanceMode = 0;
    int64_t mGrayBalanced = 0;
    int64_t mAmbientLight = 0;

protected:
    // The variants are made from a display's object and take over all of its state.
    Lutrix(const Lutrix &other) = default;

    // The display as the system reports it now, or as it was last seen.
    display::ActiveDisplay CurrentDisplay() const;
    // Resamples the table to the display's LUT size, loads it and records it. Returns the display system's code
    // (display::kSuccess, or display::kErrorNoDisplay when the display has no LUT any more).
    int32_t LoadVideoLUT(const VideoLUT &lut);

private:
    friend class LutrixTracker;
    // The list refreshes the last-seen identity when it finds the display again.
    void UpdateDisplay(const display::ActiveDisplay &display) { mDisplay = display; }

    uint32_t mHandle = 0;
    display::ActiveDisplay mDisplay;
    int64_t mMonitorType = -1;
    bool mGammaOn = true;
    VideoLUT mLoadedLUT;
};
