/*
 * Chooses between three sibling display profiles by the room light and makes the fitting one the
 * display's profile. The level in use is not stored here: it is read back from the ending of the
 * current profile's name, so renaming a profile changes what the switch does. DoRoomLightSwitch
 * drives the path: current name, one sensor reading sorted into a level by
 * DoEvalRoomLightSwitching, checks on the sibling file, assignment, then an update of the display
 * object. RoomLightProfilesReport describes the outcome from the profile in use, so it belongs
 * after the switch.
 */
#include "calibrator/runs/AppRoomLight.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/measure/CalibrateGBL_ARLS.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/DisplaySession.h"
#include "common/records/AppDisplayNames.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/DisplayKinds.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"
#include "plugins/scrinet/Scrinet.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace App {

float AmbientVeryLowLevel() { return 3.0f; }
float AmbientModeratelyLowLevel() { return 13.0f; }
float AmbientMediumLevel() { return 30.0f; }
float AmbientHighLevel() { return 65.0f; }

bool DoingAmbientLight(const Lutrix* display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("App.DoingAmbientLight: no current display object"));
    return display->mAmbientLight == lutrix::AmbientLight::Measured;
}

// A name has a single ending, so at most one flag comes back true. On false, baseName keeps
// whatever the caller had in it.
bool IsRLSProfileName(const QString& name, bool& low, bool& medium, bool& high, QString& baseName) {
    low = name.endsWith(QLatin1String("_low"), Qt::CaseInsensitive);
    medium = name.endsWith(QLatin1String("_med"), Qt::CaseInsensitive);
    high = name.endsWith(QLatin1String("_high"), Qt::CaseInsensitive);
    if (!(low || medium || high))
        return false;
    // "_high" is five characters and the other two endings are four, so "Desk_high" and "Desk_low"
    // both give "Desk".
    baseName = name.left(name.size() - (high && !low && !medium ? 5 : 4));
    return true;
}

// The checks run from cheap to costly: a name without a level ending returns before the sensor is
// touched, so the exception for a missing sensor can only arise for a room-light profile.
bool DoEvalRoomLightSwitching(const DisplaySession& session, const QString& currentName, QString& newName) {
    newName.clear();
    if (!IsRoomLightSwitchingAllowed())
        return false;
    bool low = false, medium = false, high = false;
    QString base;
    if (!IsRLSProfileName(currentName, low, medium, high, base))
        return false;
    const std::shared_ptr<Probex>& sensor = session.Sensor();
    if (!sensor)
        throw framework::NilObjectException(QStringLiteral("App.DoEvalRoomLightSwitching: no sensor object"));
    XYZColor reading;
    if (sensor->ReadAmbientLight(reading) != 0)
        return false;
    // A reading that is not a number sorts into no class.
    if (!std::isfinite(reading.Y))
        return false;
    // Dropping the fraction widens each class: 13.9 becomes 13 and still counts as low, 30.9
    // becomes 30 and counts as medium, 31 is high. The clamp keeps the value inside the range of
    // int64_t, since converting a larger double is undefined behaviour.
    const double r = double(int64_t(std::clamp(reading.Y, -9.0e18, 9.0e18))); // truncated toward zero
    enum class Class { Low, Medium, High };
    // High is the starting value and catches every reading above the medium bound. Both lower
    // bounds lead to Low, as there are three profiles to choose from.
    Class c = Class::High;
    if (r <= AmbientVeryLowLevel() || r <= AmbientModeratelyLowLevel())
        c = Class::Low;
    else if (r <= AmbientMediumLevel())
        c = Class::Medium;
    auto ending = [](Class k) {
        return k == Class::Low      ? QStringLiteral("_low")
               : k == Class::Medium ? QStringLiteral("_med")
                                    : QStringLiteral("_high");
    };
    const QString& name = currentName;
    // The current ending decides how many characters to cut, and a reading in the name's own class
    // returns false with newName still empty. With "Desk_high" and a reading of 20, five
    // characters go and "_med" is added, giving "Desk_med".
    if (name.endsWith(QLatin1String("_high"), Qt::CaseInsensitive)) {
        if (c == Class::High)
            return false;
        newName = name.left(name.size() - 5) + ending(c);
    } else if (name.endsWith(QLatin1String("_med"), Qt::CaseInsensitive)) {
        if (c == Class::Medium)
            return false;
        newName = name.left(name.size() - 4) + ending(c);
    } else {
        if (c == Class::Low)
            return false;
        newName = name.left(name.size() - 4) + ending(c);
    }
    return true;
}

// Each early return before SetProfile leaves the display and its object as they were.
void DoRoomLightSwitch(const DisplaySession& session, Lutrix* display) {
    if (!IsRoomLightSwitchingAllowed() || !display)
        return;
    const Lutrix* gamma = display;
    QString name, extension, path;
    CMSSupport::GetProfileName(gamma, name, extension);
    CMSSupport::GetProfilePath(gamma, path);
    // The extension is brought to the form with a leading dot, because it is appended directly to
    // the new name below.
    if (!extension.isEmpty() && !extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    QString newName;
    // This call takes the sensor reading, so it happens before any file is looked at.
    if (!DoEvalRoomLightSwitching(session, name, newName))
        return;
    const QFileInfo current(path);
    if (path.isEmpty() || !current.isFile())
        return;
    // The sibling is a bare file name in the current profile's folder: a name or extension that carries a path
    // separator or a parent reference could lead elsewhere and is refused.
    const QString fileName = newName + extension;
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) || fileName.contains(QChar(0)) ||
        fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return;
    const QDir folder = current.absoluteDir();
    const QFileInfo candidate(folder.absolutePath() + QLatin1Char('/') + fileName);
    // The isFile test follows links, so a link to a file passes here; the comparison after it
    // resolves both sides, which lets a profile folder that is itself reached through a link still
    // match.
    if (!candidate.isFile())
        return;
    // A link that leads out of the folder is not a sibling.
    if (QFileInfo(candidate.canonicalFilePath()).absolutePath() != QFileInfo(folder.canonicalPath()).absoluteFilePath())
        return;
    // Only displayId is needed from this call; it tells SetProfile which display to change.
    QString monitorName, userName;
    uint32_t displayId = 0;
    GetDisplayNameAndIDConvoluted(gamma, monitorName, userName, displayId);
    Scrinet::SetProfile(displayId, folder.absolutePath() + QLatin1Char('/') + fileName);
    // The display object describes the level now in use: the readings, target and correction its profile keeps, so
    // that Information, switching the correction off and on and the curve editor work on the table now loaded.
    if (display->TakeStoredCalibration())
        return;
    // A profile without this program's calibration data: the target is at least the white of the level in use.
    bool low = false, medium = false, high = false;
    QString base;
    // The index follows the order low, medium, high of kRecommendedWhite, the same order the
    // report uses.
    if (IsRLSProfileName(newName, low, medium, high, base))
        display->SetTargetFileWhiteLuminance(CalibrateGBL_ARLS::kRecommendedWhite[low ? 0 : medium ? 1 : 2]);
}

QString kRoomLightProfilesSaved(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kRoomLightProfilesSaved"),
                        QStringLiteral("Room Light Switching saved three display profiles in %1:"), language);
}

QString kRoomLightProfileLine(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kRoomLightProfileLine"), QStringLiteral("%1 for %2 (white %3 cd/m2)"),
                        language);
}

// The order of the parts is fixed as low, medium, high, and a translation has to keep the two
// bars, since the report picks the rooms by position.
QString kRoomLightRooms(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kRoomLightRooms"), QStringLiteral("a dim room|a medium room|a bright room"),
                        language);
}

QString kRoomLightProfileInUse(const QString& language) {
    return l10n::Lookup(QStringLiteral("App.kRoomLightProfileInUse"),
                        QStringLiteral("The room light read now fits %1, which is the display's profile now."),
                        language);
}

QString RoomLightProfilesReport(const Lutrix* display) {
    if (!display)
        return {};
    QString path;
    CMSSupport::GetProfilePath(display, path);
    const QFileInfo inUse(path);
    bool low = false, medium = false, high = false;
    QString base;
    // completeBaseName cuts only the last suffix, so "Desk.v2_low.icc" is tested as "Desk.v2_low"
    // and its base is "Desk.v2".
    if (path.isEmpty() || !IsRLSProfileName(inUse.completeBaseName(), low, medium, high, base))
        return {};
    const QString extension = inUse.suffix().isEmpty() ? QString() : QLatin1Char('.') + inUse.suffix();
    const QStringList rooms = kRoomLightRooms().split(QLatin1Char('|'));
    const char* const endings[] = {"_low", "_med", "_high"};
    QString text = kRoomLightProfilesSaved().arg(QDir::toNativeSeparators(inUse.absolutePath())) + QLatin1Char('\n');
    // The three file names are built from the base name and the extension of the profile in use,
    // not listed from the folder. rooms.value gives an empty text instead of failing when a
    // translation has fewer than three parts.
    for (int level = 0; level < 3; ++level)
        text += QLatin1Char('\n') + kRoomLightProfileLine()
                                        .arg(base + QLatin1String(endings[level]) + extension, rooms.value(level))
                                        .arg(CalibrateGBL_ARLS::kRecommendedWhite[level], 0, 'f', 0);
    return text + QStringLiteral("\n\n") + kRoomLightProfileInUse().arg(inUse.fileName());
}

} // namespace App
