/*
 * Finds connected displays that report one identity, tells the user about each such set once and
 * remembers it. A set is kept as one line of text, which Sets builds, TellOnce compares with the
 * lines in the preferences and KeepTold cuts up again, so its form must stay the same in all
 * three. KeepTold passes the identities from those lines to the display layer's own store; a set
 * that TellOnce adds gets there the next time KeepTold runs.
 */
#include "calibrator/state/SharedIdentities.h"

#include "common/prefs/PrefKeys.h"
#include "common/prefs/Preferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/Edid.h"
#include "platform/display/SharedIdentityStore.h"
#include "platform/framework/MessageBox.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace SharedIdentities {

namespace {

// The sets told so far are kept one a line.
constexpr QChar kSeparator = QLatin1Char('\n');

// The connector is the part of the uuid before the first "@": "DP-2@abc" gives "DP-2". Without an
// "@" it is the whole uuid.
QString Connector(const display::ActiveDisplay& d) { return d.uuid.section(QLatin1Char('@'), 0, 0); }

// A display that shares its identity also finds itself here, so a result of one means that no
// partner is connected. The displays keep the order of the list.
std::vector<display::ActiveDisplay> Sharing(const std::vector<display::ActiveDisplay>& displays,
                                            const QString& identity) {
    std::vector<display::ActiveDisplay> sharing;
    for (const display::ActiveDisplay& d : displays)
        if (d.sharedIdentity && d.identity.compare(identity, Qt::CaseInsensitive) == 0)
            sharing.push_back(d);
    return sharing;
}

// The serial number all the displays' EDIDs carry, as the monitor's label gives it: the serial text, else the number
// when it is not 0; "" when they carry none. Nothing when one EDID cannot be read or they differ.
std::optional<QString> CommonSerial(const std::vector<display::ActiveDisplay>& sharing) {
    // Unset until the first display has been read, so that an empty serial number can be told from
    // none seen yet.
    std::optional<QString> common;
    for (const display::ActiveDisplay& d : sharing) {
        const display::Edid::Identity edid = display::Edid::Parse(d.edid);
        if (!edid.valid)
            return std::nullopt;
        // The text "A7" with the number 12 gives "A7"; the number 12 alone gives "12".
        const QString serial = !edid.serialText.isEmpty() ? edid.serialText
                               : edid.serialNumber != 0   ? QString::number(edid.serialNumber)
                                                          : QString();
        // An empty serial number counts as a value here: one display with a number and one without
        // differ, and the result is nothing.
        if (common && *common != serial)
            return std::nullopt;
        common = serial;
    }
    return common;
}

} // namespace

QStringList Sets(const std::vector<display::ActiveDisplay>& displays) {
    QStringList sets;
    for (const display::ActiveDisplay& d : displays) {
        if (!d.sharedIdentity)
            continue;
        // A display whose twin is unplugged or off is still told apart, but shares nothing with a connected one.
        const std::vector<display::ActiveDisplay> sharing = Sharing(displays, d.identity);
        if (sharing.size() < 2)
            continue;
        QStringList connectors;
        for (const display::ActiveDisplay& other : sharing)
            connectors << Connector(other);
        // Sorting makes the line independent of the order in which the displays are listed;
        // otherwise TellOnce could take a known set for a new one.
        connectors.sort();
        // The identity "ABC-1" on HDMI-1 and DP-2 becomes "abc-1=DP-2,HDMI-1". Lower case lets the
        // lines be compared exactly later.
        const QString set = d.identity.toLower() + QLatin1Char('=') + connectors.join(QLatin1Char(','));
        // Each display of a set builds the same line, so two displays sharing an identity would
        // otherwise list it twice.
        if (!sets.contains(set))
            sets << set;
    }
    return sets;
}

QString Message(const std::vector<display::ActiveDisplay>& sharing, const QString& oldProfile) {
    QStringList names;
    for (const display::ActiveDisplay& d : sharing)
        names << QStringLiteral("\"%1\" on %2").arg(d.screenName, Connector(d));
    // Three names are joined as "a, b and c", two as "a and b".
    const QString list = names.size() > 1 ? names.mid(0, names.size() - 1).join(QStringLiteral(", ")) +
                                                QStringLiteral(" and ") + names.back()
                                          : names.join(QString());
    // Said as the displays report it: no serial number, or one serial number for all of them.
    const std::optional<QString> serial = CommonSerial(sharing);
    // When the serial numbers differ or an EDID cannot be read, nothing is added and the message
    // speaks of the identity alone.
    const QString reported =
        !serial ? QString()
        : serial->isEmpty()
            ? QStringLiteral(" and no serial number, as monitors of one model without serial numbers of their own do")
            : QStringLiteral(" and the same serial number, %1, as monitors of one model given one serial number do")
                  .arg(*serial);
    // Both texts go in with one call of arg, so a "%1" or "%2" inside a monitor's name is not
    // taken for a placeholder.
    QString text = QStringLiteral("The displays %1 report the same identity%2. Each of them is now told apart by the "
                                  "connector it is plugged into, and keeps its own calibration, target and records; "
                                  "plugged into another connector, a monitor is met as a new display.")
                       .arg(list, reported);
    // Only the profile's file name is shown, without its folder. The wording follows the number of
    // displays: "neither" for two, "none" for three or more.
    if (!oldProfile.isEmpty())
        text += QStringLiteral(" The profile \"%1\" was assigned to these displays together before; as nothing tells "
                               "whose calibration it holds, %2 of them loads it now. Calibrate each of them to give "
                               "it a profile of its own.")
                    .arg(QFileInfo(oldProfile).fileName(),
                         sharing.size() > 2 ? QStringLiteral("none") : QStringLiteral("neither"));
    return text;
}

void TellOnce(Preferences& prefs) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    const QStringList sets = Sets(displays);
    if (sets.isEmpty())
        return;
    QStringList told = prefs.GetValue(PrefKeys::kSharedIdentitiesTold).split(kSeparator, Qt::SkipEmptyParts);
    bool changed = false;
    for (const QString& set : sets) {
        // The whole line is compared, so the same monitors on other connectors, or with a third
        // one added, are a new set and are announced again.
        if (told.contains(set))
            continue;
        // This gives the identity in lower case, which Sharing still matches because it ignores
        // case.
        const QString identity = set.section(QLatin1Char('='), 0, 0);
        const std::vector<display::ActiveDisplay> sharing = Sharing(displays, identity);
        // The set was made from this same list of displays, and front() relies on that: the
        // identity must contain no "=", or the cut above would not give it back whole.
        framework::ShowMessageBox(Message(sharing, colormgmt::StoredAssignment(sharing.front().identity)));
        told << set;
        changed = true;
    }
    // The list is saved once, after the last message box. Earlier sets stay in it even when their
    // displays are not connected now.
    if (changed)
        prefs.SetValue(PrefKeys::kSharedIdentitiesTold, told.join(kSeparator), true);
}

void KeepTold(Preferences& prefs) {
    QSet<QString> identities;
    // Only the identities are taken, without the connectors, so several lines about one identity
    // leave a single entry.
    for (const QString& set : prefs.GetValue(PrefKeys::kSharedIdentitiesTold).split(kSeparator, Qt::SkipEmptyParts))
        identities.insert(set.section(QLatin1Char('='), 0, 0).trimmed().toLower());
    identities.remove(QString());
    // This is QSet's subset test: Remember is called only when at least one identity is not stored
    // yet. An empty set is part of any set, so with nothing told nothing is remembered.
    if (!display::SharedIdentityStore::Identities().contains(identities))
        display::SharedIdentityStore::Remember(identities);
}

} // namespace SharedIdentities
