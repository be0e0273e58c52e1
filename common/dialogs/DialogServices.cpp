/*
 * Gives the dialogs one access point to what the running program supplies. The functions look in a
 * single shared record of hooks, filled by Install, and most fall back to a plain answer when
 * their hook is empty, so dialogs can work before anything is installed. PlaceAlert builds on
 * this: it picks an owner window with AlertOwner, and leaves the placing to PlaceWindow when there
 * is none to use.
 */
#include "common/dialogs/DialogServices.h"

#include "common/dialogs/WindowPlacement.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/Preferences.h"
#include "common/shell/ProgramShell.h"
#include "platform/display/DisplayServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace DialogServices {

namespace {
Services& Storage() {
    static Services services;
    return services;
}
} // namespace

const Services& Current() { return Storage(); }

// Replaces the whole record, so hooks left empty in the new one return to their fallbacks. The old
// record is handed back for a later restore.
Services Install(Services services) {
    Services previous = std::move(Storage());
    Storage() = std::move(services);
    return previous;
}

// Null when no hook is installed, so callers must check, as SharingAllowed does.
Preferences* Prefs() { return Storage().preferences ? Storage().preferences() : nullptr; }

QString WindowTitle() {
    if (Storage().windowTitle)
        return Storage().windowTitle();
    return QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion();
}

QImage Icon() {
    if (Storage().icon) {
        const QImage given = Storage().icon();
        if (!given.isNull())
            return given;
    }
    // A plain emblem until the program hands over its icon (or while it has none).
    QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without this the area around the disc would show
    // garbage.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(154, 154, 154));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(4, 4, 56, 56);
    return icon;
}

void PlaceWindow(QWidget* window, uint32_t displayId, int64_t mode) {
    if (!window)
        return;
    if (Storage().placeWindow) {
        Storage().placeWindow(window, displayId, mode);
        return;
    }
    // Without the program's placement: centred on the main screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // In an area of 1920 by 1040 at 0,0, a window of 580 by 270 goes to 670,385. Adding left
        // and top keeps it clear of reserved screen edges.
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

// Tries the modal window, then the active one, then the main window, and returns null if none
// qualifies. The alert itself is ruled out, because once shown it may be the modal or active
// window and would be centred on itself.
QWidget* AlertOwner(const QWidget* alert) {
    const auto shown = [alert](QWidget* w) -> QWidget* {
        // Climbs from any child to its top-level window before testing it.
        if (!w || !(w = w->window()) || w == alert || !w->isVisible() || w->isMinimized())
            return nullptr;
        const Qt::WindowType type = w->windowType();
        return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ? nullptr : w;
    };
    // Active and modal widgets exist only under a QApplication, not under a plainer application
    // object.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (QWidget* modal = shown(QApplication::activeModalWidget()))
            return modal;
        if (QWidget* active = shown(QApplication::activeWindow()))
            return active;
    }
    return shown(MainWindow());
}

// Only the centred and corner modes look for an owner; other modes go straight to PlaceWindow.
void PlaceAlert(QWidget* alert, uint32_t displayId, int64_t mode) {
    if (!alert)
        return;
    namespace placement = Utils::ePlacement;
    const bool centred =
        mode == placement::Centered || mode == placement::SecondaryWindow || mode == placement::MainWindow;
    const bool corner = mode == placement::UpperLeft || mode == placement::LowerRight;
    if (!centred && !corner) {
        PlaceWindow(alert, displayId, mode);
        return;
    }
    QWidget* owner = AlertOwner(alert);
    // A window on another display than the one asked for is dropped as owner. A displayId of 0
    // names no display, so the owner is kept wherever it is.
    if (owner && displayId != 0 && display::DisplayServices::DisplayAtPoint(owner->geometry().center()) != displayId)
        owner = nullptr;
    // A corner keeps the middle of a measuring window free for the sensor; over any other window the alert is
    // centred on it as every alert is.
    if (corner && (!owner || Utils::CoversItsDisplay(owner)))
        PlaceWindow(alert, displayId, mode);
    else if (owner)
        Utils::CentreOverWindow(alert, owner);
    else
        PlaceWindow(alert, displayId, placement::Centered);
}

uint32_t CurrentDisplay() { return Storage().currentDisplay ? Storage().currentDisplay() : 0; }

// An installed hook decides alone; otherwise the stored preference does, and without preferences
// the answer is no.
bool SharingAllowed() {
    if (Storage().sharingAllowed)
        return Storage().sharingAllowed();
    Preferences* prefs = Prefs();
    return prefs && prefs->GetValueBoolean(PrefKeys::kShareInformation);
}

bool OpenUrl(const QUrl& url) {
    if (Storage().openUrl)
        return Storage().openUrl(url);
    return ProgramShell::OpenWithDesktop(url);
}

bool ProcessKeyDown(QWidget* window, const QString& key) {
    return Storage().processKeyDown ? Storage().processKeyDown(window, key) : false;
}

bool Quitting() { return Storage().quitting ? Storage().quitting() : false; }

QWidget* MainWindow() { return Storage().mainWindow ? Storage().mainWindow() : nullptr; }

// The provider is asked on each call, so its texts may change while the program runs; the fixed
// texts serve only without it.
Texts Text() { return Storage().textsProvider ? Storage().textsProvider() : Storage().texts; }

QColor GetCustomBackColor() { return QColor(47, 47, 47); }

// Changes only the palette: the colour appears where the widget fills its own background.
void UseCustomBackColor(QWidget* widget) {
    QPalette background = widget->palette();
    background.setColor(QPalette::Window, GetCustomBackColor());
    widget->setPalette(background);
}

QColor GetCustomTextColor() { return QColor(154, 154, 154); }

} // namespace DialogServices
