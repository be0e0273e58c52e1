#include "common/controls/AppColorSpace.h"

#include "platform/framework/RuntimeException.h"
#include "plugins/scrinet/Scrinet.h"

#include <QFile>
#include <QWidget>

namespace App {

QColorSpace DoGetNSColorSpaceForWindow(const QWidget* window) {
    if (!window)
        throw framework::NilObjectException(QStringLiteral("App.DoGetNSColorSpaceForWindow: no window"));
    const QRect bounds = window->geometry();
    const uint32_t display = Scrinet::DisplayIDForWindow(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    const QString path = Scrinet::GetProfilePath(display);
    if (path.isEmpty())
        return QColorSpace();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw framework::IOException(QStringLiteral("Cannot open the display profile ") + path, file.error());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw framework::IOException(QStringLiteral("Cannot read the display profile ") + path, file.error());
    return QColorSpace::fromIccProfile(bytes);
}

QColorSpace DoGetNSColorSpaceForDesktopWindow(const QWidget* window) { return DoGetNSColorSpaceForWindow(window); }

} // namespace App
