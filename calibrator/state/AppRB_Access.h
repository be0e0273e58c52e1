#pragma once

#include "plugins/lutrix/RB_Access.h"

#include <QString>

#include <cstdint>
#include <functional>

// The calibration program's answers to the plug-ins: error dialogs, texts by number, the version number, integer
// preferences and the profile-name dialog. Keeps no state of its own; what it reads and writes lives in Globals
// and the program's preference store.
class AppRB_Access : public RB_Access {
public:
    // The fixed notice of text id 0.
    static const QString kNotice;

    // The four version numbers of a program: the release numbers of its version text "major.minor.revision"
    // (missing numbers are 0, numbers past the third are not read) and the non-release build number.
    struct VersionNumbers {
        int64_t major = 0;
        int64_t minor = 0;
        int64_t revision = 0;
        int64_t nonRelease = 0;
    };
    static VersionNumbers ParseVersion(const QString& version, int64_t build);
    // This program's: its version text and the build number the update windows show (Utils::GetApplicationBuild).
    static VersionNumbers ProgramVersion();

    // Utils::DisplayError with the message, the code, the place, the number in decimal as the name and placement 6.
    void DisplayError_(const QString& message, int64_t code, const QString& place, int64_t number, int64_t fifth,
                       int64_t sixth) override;
    // As DisplayError_ with GetStringVal_'s text for textId (side effects of ids 4 and 5 included).
    void DisplayStrError_(int64_t textId, int64_t code, const QString& place, int64_t number, int64_t fifth,
                          int64_t sixth) override;
    // Index 0: major * 1000000 + minor * 10000 + revision * 100 + non-release build of ProgramVersion; other
    // indexes -777.
    void GetIntegerVal_(int64_t index, int64_t& value) override;
    // 0 CAM_Mode, 1 ICC_FileVersion, 3 sensorType, 4 sensorPort, read afresh; -888 for any other index.
    void GetPrefsVal_(int64_t index, int64_t& value) override;
    // The text of id in the current language, placeholders unfilled; "unknown string <id>" for ids without one.
    // Ids 4 and 5 give the sensor's version and serial number, "not present" without a device or while no sensor
    // object exists, and replace Globals::gSensorSerial.
    void GetStringVal_(int64_t id, QString& text) override;
    // The profile-name dialog: 1 OK, 2 Cancel; name holds the dialog's text in both cases, cleaned as the profile
    // writer requires (see CleanProfileName). OK with a name that cleans to nothing counts as Cancel. Without a
    // dialog installed the answer is Cancel with the name unchanged.
    int64_t ProfileName_(QString& name) override;

    // The program installs its dialog at start-up (tests their answers); returns the previous one.
    using ProfileNameDialog = std::function<int64_t(QString& name)>;
    static ProfileNameDialog SetProfileNameDialog(ProfileNameDialog dialog);

    // The name as a profile file can carry it: the characters file systems refuse, control characters and ".."
    // removed, blanks and dots at the start and blanks at the end dropped, cut to the writer's byte limit.
    static QString CleanProfileName(const QString& name);
};
