#pragma once

#include "plugins/lutrix/CorrectionKind.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/LutrixState.h"
#include "plugins/lutrix/VideoLUT.h"
#include "plugins/lutrix/XYZColor.h"

#include "platform/display/DisplayServices.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class LutrixTracker;
class CLumoraTarget;

// The display-correction object of one display: its identity, record binding and capability flags, its profile,
// and the video LUT it loads. All of the display's state lives in this class as plain copyable values, so that the
// correction variants (CCalG, CCalGB, CCalRGB), which LutrixTracker::ReplaceCurrent makes by copying a display's
// object, carry the whole state over and every getter answers as before.
class Lutrix {
public:
    explicit Lutrix(const display::ActiveDisplay& display);
    virtual ~Lutrix() = default;

    Lutrix& operator=(const Lutrix&) = delete;

    // Identity and geometry, as the display system reports them now (the last known values once the display is
    // gone).
    uint32_t GetMonitorHandle() const { return mHandle; }
    // The EDID product name, or the desktop's name of the screen when the display reports none.
    void GetMonitorName(QString& name) const;
    void GetMonitorBounds(int64_t& top, int64_t& left, int64_t& width, int64_t& height, int64_t& depth) const;
    void GetDeviceUUIDString(QString& uuid) const;

    // The older monitor type: None until one is stored, then whatever was stored last (also a number the names do
    // not cover, which the records may hold).
    lutrix::MonitorType GetMonitorType() const { return mMonitorType; }
    void SetMonitorType(lutrix::MonitorType type) { mMonitorType = type; }

    // The profile assigned to the display: its file name without extension and the extension with its "."
    // (both empty without a profile), and its full path (empty without a profile; the result is 0 when the
    // display has a profile, kErrorNoProfile otherwise).
    void GetProfileName(QString& name, QString& extension) const;
    int64_t GetProfilePath(QString& path) const;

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
    const VideoLUT& LastLoadedLUT() const { return mLoadedLUT; }

    // ---- Target. Every value reads back as last set.
    // 0 = the display's own response, -1 = a tone-curve target, any other value the gamma.
    double GetTargetGamma() const;
    void SetTargetGamma(double gamma);
    // The gamma chosen from the preset menus (or put back by the curve windows).
    void SetTargetGammaExt(double gamma);
    // -1 native white, -n daylight Dn, 0 a white given by chromaticity, > 0 kelvin. Stable when asked again.
    int64_t GetTargetKelvin() const;
    // The target white; only its chromaticity counts.
    void GetTargetWhitePoint(XYZColor& white) const;
    // By code: n > 0 the white of that temperature; -1 native; -n daylight Dn, which keeps the white that the XYZ
    // form set just before (every code <= 0 keeps the XYZ white).
    void SetTargetWhitePoint(int64_t kelvin);
    // By colour (e.g. a chromaticity x, y, 1 - x - y); afterwards GetTargetKelvin answers 0.
    void SetTargetWhitePoint(XYZColor white);
    // Luminance targets in cd/m2, -1 = none: the value set last among the user and target-file values that is
    // not -1; -1 when both are -1.
    double GetTargetWhiteLuminance() const;
    double GetTargetBlackLuminance() const;
    void SetUserWhiteLuminance(double value);
    void SetUserBlackLuminance(double value);
    void SetTargetFileWhiteLuminance(double value);
    void SetTargetFileBlackLuminance(double value);
    // 1 with the target 50 % gray filled in when one is defined, else 0.
    int64_t GetTargetGray(XYZColor& gray) const;
    void GetTargetName(QString& name) const;
    QString GetTargetName() const;
    void SetTargetName(const QString& name);
    QString GetTargetPath() const;
    void GetCurveName(QString& name) const;
    QString GetCurveName() const;
    void SetCurveName(const QString& name);
    QString GetCurvePath() const;
    void TargetHasChanged();

    // ---- Ambient light: the whole reading; its Y is the level.
    void SetAmbientLight(XYZColor reading);
    void GetAmbientLight(XYZColor& reading) const;

    // ---- Readings handed over by the runs (Y in cd/m2).
    void SetUncorrectedBlack(XYZColor c);
    void SetUncorrectedGray(XYZColor c);
    void SetUncorrectedWhite(XYZColor c);
    void SetUncWhiteTrue(XYZColor c);
    void SetPhosphors(XYZColor red, XYZColor green, XYZColor blue);
    void SetCorrectedGray(XYZColor c);
    void SetCorrectedBlack(XYZColor c);
    void SetCorrectedWhite(XYZColor c);
    void SetCorrectedPhosphors(XYZColor red, XYZColor green, XYZColor blue);
    // Primaries and white before the tube-display model is computed; 0.
    int64_t InitRGBXYZ(XYZColor& red, XYZColor& green, XYZColor& blue, XYZColor& white);
    // The top levels 0..255 of the white-point LUT now on the display; (-1, -1, -1) resets.
    void SetWhitePointScale(int64_t red, int64_t green, int64_t blue);
    // A white the white-point loop read through the white-point LUT whose tops (0..255) it names: where the
    // correction's white wants readings (WhiteWantsReadings), they count among the readings that choose its last
    // codes. A white that is no number or tops outside 0..255 are not kept; a new white-point LUT or a reset drops
    // them.
    void AddWhitePointReading(int64_t red, int64_t green, int64_t blue, const XYZColor& white);

    // ---- Samples: count records of a sample block (XYZ, dark to bright). The luminance-targeting runs hand their
    // gray ramp, read through the white-point LUT, to this base form; the gray correction's own form is
    // CCalG::SetSamples. Deliberately not virtual: the two must stay apart.
    void SetSamples(int64_t count, const XYZColor* block);
    // The gray ramp measured through the new correction.
    int64_t SetCorrected(int32_t count, const XYZColor* block);
    // The levels (0..255) near black and near white at which the run reads the red, green, blue and gray ramps
    // once more before the correction is computed from the ramps handed over (the gray correction: its gray ramp
    // alone, through the LUT it was read through): none where their fits follow both ends within the noise.
    std::vector<int64_t> DarkLevelsToRead() const;
    // Those readings, one of each ramp per level (count levels, rising; red, green and blue null for the gray ramp
    // alone); the correction's fits take them beside the ramps' records. New ramps handed over drop them.
    void SetDarkSamples(int32_t count, const int64_t* levels, const XYZColor* red, const XYZColor* green,
                        const XYZColor* blue, const XYZColor* gray);
    // The white read count times through the loaded correction of the last ApplyCorrection, as one pass of its
    // refinement (see lutrix::correction::StepWhite): from these and the earlier passes' readings the white is
    // estimated, and unless it stays, the tables' top entries move to show the target white (at the target
    // luminance with includeLuminance 1) and the moved correction is loaded; only the white level changes. The last
    // pass keeps, of the entries read, the ones whose estimate shows the target best, or on a stage deeper than 8
    // bits entries not read that it shows better by more than the slope's error could cost. again: another pass is to
    // read the white (on every pass but the last). The native white stays as it is. 0, or a non-zero code with the
    // correction as it was.
    int64_t RefineWhite(int32_t count, const XYZColor* block, int64_t includeLuminance, bool lastPass, bool& again);
    // Whether the white of the correction computed last wants readings of its own before it stands (a target white
    // on a stage of 8 bits): a run of one display then refines it as the matching runs do, in at most
    // kSingleWhitePasses passes, and ends the refinement where a pass left the white where it was
    // (WhiteSettled).
    bool WhiteWantsReadings() const { return mCalibration.whiteWantsReadings; }
    bool WhiteSettled() const { return mCalibration.whiteSettled; }
    // Where displays are matched to one another: the whites the other displays matched show (see
    // lutrix::correction::MatchedWhite), which the refinement aims at in place of the target white; none: the target.
    void SetWhitesToMatch(std::vector<XYZColor> whites) { mWhitesToMatch = std::move(whites); }
    const std::vector<XYZColor>& WhitesToMatch() const { return mWhitesToMatch; }
    // The white the last refinement of the loaded correction left the display showing, by its estimate, while the
    // display's target white and luminance are those it was refined for and it still shows the top entries the
    // refinement left; nullopt otherwise.
    std::optional<XYZColor> RefinedWhite() const;
    // The readings of the white taken through the top entries the display shows now: the refinement's and the
    // white-point loop's whose entries are those still loaded (a white shows the top entries alone). None without
    // a loaded table.
    std::vector<XYZColor> WhitesReadThroughShownTops() const;
    // Whites read count times through the loaded correction after its check ramp: they count among the readings
    // through the top entries shown then. None kept without a loaded correction.
    void AddCorrectedWhiteReadings(int32_t count, const XYZColor* block);
    // Whites read count times on the linear LUT after the correction (the display's own white, read again): they
    // count beside the uncorrected white the run handed over, until a new one is handed over. None kept without it.
    void AddUncorrectedWhiteReadings(int32_t count, const XYZColor* block);
    // The uncorrected white and the further readings of it; none without an uncorrected white.
    std::vector<XYZColor> UncorrectedWhiteReadings() const;
    // The readings that tell the output stage's depth where the display does not report it: StageProbeReadings()
    // readings of the gray patch StageProbeLevel() (0..255), reading i through the LUT LoadStageProbe(i) loads;
    // none when the display reports its depth, has no LUT, or the readings handed over give no correction.
    int64_t StageProbeReadings() const;
    static int64_t StageProbeLevel();
    // 0, or the code of the failed load (reported as SetLinear reports it).
    int64_t LoadStageProbe(int64_t index);
    // Those readings in the order taken. Where they tell an 8-bit stage, the correction places its tables on its
    // codes as on a stage that reports 8 bits; where they tell a finer one, it leaves its values as they are, for
    // that stage rounds them to within a fraction of an 8-bit code; readings that cannot tell, or too few, leave
    // the depth unknown. The display's own report holds over the probe.
    void SetStageProbeSamples(int32_t count, const XYZColor* block);
    // What the probe told.
    lutrix::correction::StageDepth ProbedStageDepth() const { return mReadings.probedStage; }

    // ---- Tone curves per channel (0 red, 1 green, 2 blue) at count evenly spaced inputs (11 for the curve
    // windows; GetCorrection also serves 16 points for the stored-correction check). True when the display has
    // that curve. Blocks hold count Doubles.
    bool GetTarget(int64_t channel, int64_t count, double* block) const;
    bool GetUncalibrated(int64_t channel, int64_t count, double* block) const;
    bool GetCalibrated(int64_t channel, int64_t count, double* block) const;
    bool GetCorrection(int64_t channel, int64_t count, double* block) const;
    // Replaces the channel's target curve; changes neither the gamma nor the names.
    void SetTarget(int64_t channel, int64_t count, const double* block);

    // ---- Correction: computes the correction for the current target from the handed-over readings and samples
    // and loads it into the display's video LUT. reportErrors 1: errors are shown through the callback object.
    // 0, or a non-zero code (the previous LUT stays).
    virtual int64_t ApplyCorrection(int64_t reportErrors, int64_t includeLuminance);
    // The white-point correction (straight ramps whose tops carry the target white, and with includeLuminance 1
    // the target white luminance).
    virtual int64_t ApplyCorrectionWP(int64_t reportErrors, int64_t includeLuminance);
    void SetCalibrationDateTime();
    // Loads the correction last computed, or taken back from the profile, again (switching the correction back
    // on). 0, kErrorCorrectionNoData when the object holds none, or the code of a failed load.
    int64_t LoadCorrection();
    // Puts the correction state back as it was and loads the table the display showed then (a window that
    // cancels its edits). 0 or the code of a failed load.
    int64_t RestoreCorrection(const LutrixCalibration& calibration, const VideoLUT& shown);

    // ---- Measured state read back (what the last run handed over).
    void GetUncorrectedRed(XYZColor& c) const;
    void GetUncorrectedGreen(XYZColor& c) const;
    void GetUncorrectedBlue(XYZColor& c) const;
    void GetUncorrectedWhite(XYZColor& c) const;
    void GetUncorrectedBlack(XYZColor& c) const;
    void GetUncorrectedGray(XYZColor& c) const;
    void GetCorrectedBlack(XYZColor& c) const;
    void GetCorrectedWhite(XYZColor& c) const;
    void GetCorrectedGray(XYZColor& c) const;
    void GetCorrectedRed(XYZColor& c) const;
    void GetCorrectedGreen(XYZColor& c) const;
    void GetCorrectedBlue(XYZColor& c) const;
    double GetUncWhiteLumTrue() const;
    // Y of the corrected white, exactly as set; -1.0 = not measured.
    double GetCorrectedWhiteLuminance() const;
    double GetUncorrectedBlackLuminance() const;
    double GetCorrectedBlackLuminance() const;
    // Gamma and fit of the corrected and the uncorrected gray ramp.
    int64_t GammaCalibrated(double& gamma, double& fit) const;
    int64_t GammaUncalibrated(double& gamma, double& fit) const;
    // 1 = yes.
    int64_t HasBeenCalibrated() const;
    int64_t HasBeenCalibratedToTargetTemp() const;
    int64_t HasBeenValidated() const;
    // Ramp read-back: called first with count = 0 and no buffer (sets count; negative = no ramp), then with a
    // buffer of count records, count being its capacity (never more are written).
    void GetUncorrectedRampRed(int32_t& count, int32_t& time, XYZColor* buffer) const;
    void GetUncorrectedRampGrn(int32_t& count, int32_t& time, XYZColor* buffer) const;
    void GetUncorrectedRampBlu(int32_t& count, int32_t& time, XYZColor* buffer) const;
    void GetUncorrectedRampWhi(int32_t& count, int32_t& time, XYZColor* buffer) const;
    void GetCorrectedRampWhi(int32_t& count, int32_t& time, XYZColor* buffer) const;

    // ---- Calibration stored in the display's profile (survives restarts): the sensor serial, the display name
    // and the raw-reading time stamp (seconds since 1904-01-01 local time; 0 = none) of the calibration behind it.
    void GetProfileSensorSN(QString& serial) const;
    QString GetProfileSensorSN() const;
    QString GetProfileMonitorName() const;
    uint32_t GetRawTimeStamp(int64_t unused) const;
    // Takes the calibration kept in the display's profile back into an object that holds none of its own (a new
    // start): the readings, the target, the calibration modes and, as its correction, the profile's calibration
    // table. Only a profile this engine wrote for a display of this name counts; false leaves the object as it was.
    bool RestoreStoredCalibration();
    // Takes the calibration kept in the display's profile in place of the one the object holds (another profile of
    // the same calibration was put in use). The same rules; false leaves the object as it was.
    bool TakeStoredCalibration();

    // The file under which this display's last profile save kept the earlier profile of the same name (its dated
    // name beside the new one); empty when that save kept none.
    QString mKeptEarlierProfile;

    // ---- Target and curve files. 0, or a non-zero code with the target unchanged.
    int64_t OpenTargetFile(const CLumoraTarget& target);
    int64_t OpenCurveFile(const CLumoraTarget& target);
    int64_t SaveTargetFile(const CLumoraTarget& target);
    int64_t SaveCurveFile(const CLumoraTarget& target);
    // The target the display was last given, with its luminance, gray-balance and room-light modes, as a document
    // that the next start takes back (TakeChosenTarget); false, and the object as it was, for a document that cannot
    // be read.
    QByteArray ChosenTargetDocument() const;
    bool TakeChosenTarget(const QByteArray& document);

    // The whole state, for the module functions (profile writing) and the variants.
    const LutrixTarget& Target() const { return mTarget; }
    const LutrixReadings& Readings() const { return mReadings; }
    const LutrixCalibration& Calibration() const { return mCalibration; }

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
    int64_t mLuminanceMode = 0; // lutrix::LuminanceMode
    int64_t mGrayBalanced = 0;
    int64_t mAmbientLight = 0;

protected:
    // The variants are made from a display's object and take over all of its state.
    Lutrix(const Lutrix& other) = default;

    // The kind of correction ApplyCorrection computes: the gray kind here; the variants name their own.
    virtual lutrix::correction::Kind CorrectionKind() const { return lutrix::correction::Kind::Gray; }
    // The display as the system reports it now, or as it was last seen.
    display::ActiveDisplay CurrentDisplay() const;
    // Resamples the table to the display's LUT size, loads it and records it. Returns the display system's code
    // (display::kSuccess, or display::kErrorNoDisplay when the display has no LUT any more).
    int32_t LoadVideoLUT(const VideoLUT& lut);

    LutrixTarget mTarget;
    LutrixReadings mReadings;
    LutrixCalibration mCalibration;

private:
    friend class LutrixTracker;
    // The list refreshes the last-seen identity when it finds the display again.
    void UpdateDisplay(const display::ActiveDisplay& display) { mDisplay = display; }

    uint32_t mHandle = 0;
    std::vector<XYZColor> mWhitesToMatch;
    display::ActiveDisplay mDisplay;
    lutrix::MonitorType mMonitorType = lutrix::MonitorType::None;
    bool mGammaOn = true;
    VideoLUT mLoadedLUT;
};
