#include "common/records/RecordServices.h"

#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>

#include <array>
#include <climits>
#include <unistd.h>

namespace RecordServices {

namespace {
Services& Installed() {
    static Services services;
    return services;
}
} // namespace

Services Install(Services services) {
    Services previous = std::move(Installed());
    Installed() = std::move(services);
    return previous;
}

const Services& Current() { return Installed(); }

std::shared_ptr<LutrixTracker> DisplayList() { return Installed().displayList ? Installed().displayList() : nullptr; }

QString ApplicationNameForPrefsFolder() {
    return Installed().applicationNameForPrefsFolder ? Installed().applicationNameForPrefsFolder()
                                                     : QCoreApplication::applicationName();
}

QString ComputerName() {
    if (Installed().computerName)
        return Installed().computerName();
    std::array<char, HOST_NAME_MAX + 2> buffer{};
    if (gethostname(buffer.data(), buffer.size() - 1) != 0)
        return QStringLiteral("-computerName-");
    buffer.back() = '\0';
    return QString::fromLocal8Bit(buffer.data());
}

void DisplayError(const QString& message, int64_t code, const QString& place, const QString& method, bool flag,
                  int64_t placement) {
    if (Installed().displayError)
        Installed().displayError(message, code, place, method, flag, placement);
    else
        framework::ShowMessageBox(message);
}

QString MonitorName(uint32_t displayId) {
    return Installed().monitorName ? Installed().monitorName(displayId) : DisplayNameOf(displayId);
}

QString TargetName(const Lutrix& display) {
    if (Installed().targetName)
        return Installed().targetName(display);
    QString name;
    display.GetTargetName(name);
    return name;
}

QString DisplayNameOf(uint32_t displayId) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    for (size_t p = 0; p < displays.size(); ++p) {
        if (displays[p].id != displayId)
            continue;
        QString name = displays[p].productName.isEmpty() ? QStringLiteral("UNKNOWN") : displays[p].productName;
        if (name.startsWith(QStringLiteral("UNKNOWN"), Qt::CaseInsensitive) && !displays[p].screenName.isEmpty())
            name = displays[p].screenName;
        return name + QLatin1Char('-') + QString::number(p + 1);
    }
    return QStringLiteral("UNKNOWN-X");
}

} // namespace RecordServices
