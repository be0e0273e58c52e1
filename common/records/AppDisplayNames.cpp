/*
 * Derives readable names from a display object or from a system display id. The make and model
 * lookup joins two lists by display id: the active displays give the vendor number, the screens
 * give the name, which is then put into English. The screen list can be replaced through a hook
 * kept for the whole process.
 */
#include "common/records/AppDisplayNames.h"

#include "common/records/AppEDID.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"

namespace App {

namespace {
// Built at first use and returned by reference, so the same hook can be read, moved out and
// replaced.
ScreensHook& ScreensOverride() {
    static ScreensHook hook;
    return hook;
}
} // namespace

void GetDisplayNameAndIDConvoluted(const Lutrix* display, QString& name, QString& userName, uint32_t& displayId) {
    if (!display) {
        name.clear();
        userName.clear();
        displayId = 0;
        return;
    }
    display->GetMonitorName(name);
    // "Desk-Left-2" becomes "Desk-Left", while "Desk-Left" stays whole because "Left" has 4
    // characters. Joining again keeps the inner hyphens.
    const QStringList pieces = name.split(QLatin1Char('-'));
    if (pieces.size() >= 2 && pieces.last().size() < 4)
        name = pieces.mid(0, pieces.size() - 1).join(QLatin1Char('-'));
    // The record is checked first because GetValue also returns its default when there is no
    // record. The shortened name stands in only for a missing record.
    userName = DisplayInfo::RecordOf(display)
                   ? DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString())
                   : name;
    displayId = display->GetMonitorHandle();
}

int64_t GetMonitorMakeModelUsingBetterDisplayID(int64_t displayId, QString& make, QString& model) {
    make.clear();
    model.clear();
    const std::vector<ScreenEntry> screens = Screens();
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    for (const display::ActiveDisplay& active : displays) {
        // Widening the system's id, not narrowing the argument, keeps a negative or oversized
        // displayId from matching by truncation.
        if (static_cast<int64_t>(active.id) != displayId)
            continue;
        const ScreenEntry* matched = nullptr;
        for (const ScreenEntry& screen : screens) {
            // The search goes on after a match, so the last screen with this id wins.
            if (screen.displayNumber == active.id)
                matched = &screen;
        }
        if (!matched)
            return -1;
        QString name = matched->localizedName;
        GetFinalEnglishMacDisplayName(name);
        make = GetManufacturerName(active.vendorNumber, QString());
        model = name;
        return 0;
    }
    return -1;
}

void GetFinalEnglishMacDisplayName(QString& name) {
    if (name.isEmpty())
        return;
    const QString retina = l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInRetinaDisplay"),
                                        QStringLiteral("Built-in Retina Display"));
    // The whole name must match, in any case; a longer name that merely contains the text stays as
    // it is.
    if (name.compare(retina, Qt::CaseInsensitive) != 0)
        return;
    const QString iMac = l10n::Lookup(QStringLiteral("DeviceSupportMac.kiMacEnglish"), QStringLiteral("iMac"));
    name = display::DisplayServices::MachineModel().startsWith(iMac, Qt::CaseInsensitive)
               ? iMac
               : l10n::Lookup(QStringLiteral("DeviceSupportMac.kBuiltInDisplayEnglish"),
                              QStringLiteral("Built-in Display"));
}

std::vector<ScreenEntry> Screens() {
    if (ScreensOverride())
        return ScreensOverride()();
    std::vector<ScreenEntry> screens;
    for (const display::ActiveDisplay& active : display::DisplayServices::ActiveDisplays())
        screens.push_back({active.id, active.screenName});
    return screens;
}

ScreensHook SetScreensHook(ScreensHook hook) {
    // The old hook is moved out before the new one is stored, so a caller can pass the result back
    // later to restore it.
    ScreensHook previous = std::move(ScreensOverride());
    ScreensOverride() = std::move(hook);
    return previous;
}

} // namespace App
