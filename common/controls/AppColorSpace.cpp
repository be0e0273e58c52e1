/*
 * Turns a window or the main screen into a display number, and that number into the colour space
 * of the display's assigned ICC profile. The public functions differ only in how they choose the
 * display; SpaceOfDisplay does the rest.
 */
#include "common/controls/AppColorSpace.h"

#include "platform/display/DisplayServices.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/scrinet/Scrinet.h"

#include <QWidget>

#include <optional>

namespace App {

namespace {
// No display profile is larger than this; a larger file is refused unread.
constexpr qint64 kMaxProfileBytes = 64 * 1024 * 1024;
} // namespace

namespace {

QColorSpace SpaceOfDisplay(uint32_t display) {
    const QString path = Scrinet::GetProfilePath(display);
    if (path.isEmpty())
        return QColorSpace();
    QString error;
    int number = 0;
    // error and number are used only when no bytes come back. Bytes that are read but do not parse
    // raise no exception: fromIccProfile answers an invalid colour space.
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxProfileBytes, &error, &number);
    if (!bytes)
        throw framework::IOException(QStringLiteral("Cannot read the display profile ") + error, number);
    return QColorSpace::fromIccProfile(*bytes);
}

} // namespace

QColorSpace DoGetNSColorSpaceForWindow(const QWidget* window) {
    if (!window)
        throw framework::NilObjectException(QStringLiteral("App.DoGetNSColorSpaceForWindow: no window"));
    // geometry() leaves out the window frame and is in screen coordinates only for a top-level
    // widget; for a child it is relative to the parent.
    const QRect bounds = window->geometry();
    return SpaceOfDisplay(Scrinet::DisplayIDForWindow(bounds.left(), bounds.top(), bounds.width(), bounds.height()));
}

QColorSpace DoGetNSColorSpaceForMainScreen() { return SpaceOfDisplay(display::DisplayServices::MainDisplay()); }

QColorSpace DoGetNSColorSpaceForDesktopWindow(const QWidget* window) { return DoGetNSColorSpaceForWindow(window); }

} // namespace App
