#include "common/dialogs/KeyHandling.h"

#include "common/dialogs/DialogServices.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <vector>

namespace KeyHandling {

namespace {

const char* const kCancelProperty = "cancelButton";

} // namespace

bool ProcessKeyDown(QWidget* window, const QString& key) {
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    if (code == 13 || code == 3)
        return PushNormalButton(window, 0);
    if (code == 27)
        return PushNormalButton(window, 1);
    return false;
}

bool PushNormalButton(QWidget* window, int64_t which) {
    if (!window || (which != 0 && which != 1))
        return false;
    // The list is taken afresh before each control: a pushed button may change the window.
    for (qsizetype i = 0;; ++i) {
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        if (i >= buttons.size())
            return false;
        QPushButton* button = buttons.at(i);
        if (!button->isEnabled())
            continue;
        const bool match = which == 0 ? button->isDefault() : button->property(kCancelProperty).toBool();
        if (match) {
            button->click();
            return true;
        }
    }
}

void SetCancelButton(QWidget* button, bool cancel) {
    if (button)
        button->setProperty(kCancelProperty, cancel);
}

void SetAnswerButtons(QPushButton* ok, QPushButton* cancel) {
    if (ok)
        ok->setDefault(true);
    SetCancelButton(cancel);
}

namespace {

// The windows that take the keyboard: not menus, tool tips, splash windows or windows that refuse it.
bool TakesKeyboard(const QWidget* window) {
    switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        break;
    }
    return !window->testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
           !window->testAttribute(Qt::WA_DontShowOnScreen);
}

bool IsModal(const QWidget* window) { return window->isModal() || window->windowModality() != Qt::NonModal; }

// A shown window of the program that has the keyboard, other than the one that went.
bool KeyboardIsHeld(const QWidget* gone) {
    // The window system's focus window, not the active window: a tool window that has the keyboard leaves its owner
    // the active window.
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus && focus->isVisible() && (!gone || focus != gone->windowHandle());
}

QWidget* Usable(QWidget* window) {
    return window && window->isVisible() && !window->isMinimized() && TakesKeyboard(window) ? window : nullptr;
}

// The program's top-level widget of a window of the window system; none for another.
QWidget* WidgetOf(const QWindow* window) {
    if (!window)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

// The window system reports the change of the keyboard's window later: the check waits for the events queued. A
// window that opens in the meantime decides in place of what went or opened before it.
class KeyboardReturn : public QObject {
public:
    explicit KeyboardReturn(QObject* parent) : QObject(parent) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (QWidget* window = WidgetOf(focus))
                Touch(window);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Hide && type != QEvent::Show) || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !TakesKeyboard(window))
            return false;
        if (type == QEvent::Hide) {
            Went(window);
        } else {
            ++mOpenings;
            Touch(window);
            Opened(window);
        }
        return false;
    }

private:
    // Without a window manager a window that opens lies over the others: the windows in the order they last opened
    // or took the keyboard are the order they lie in, the last on top.
    void Touch(QWidget* window) {
        std::erase_if(mRecent, [window](const QPointer<QWidget>& w) { return !w || w == window; });
        mRecent.emplace_back(window);
    }
    // The window beneath one that went: the modal window still open, else the window it belonged to, else the
    // program's shown window on top (the one a box without an owner opened over), else the main window.
    QWidget* WindowBeneath(QWidget* owner) const {
        if (QWidget* modal = Usable(QApplication::activeModalWidget()))
            return modal;
        if (QWidget* window = Usable(owner))
            return window;
        for (auto w = mRecent.rbegin(); w != mRecent.rend(); ++w)
            if (Usable(*w))
                return *w;
        return Usable(DialogServices::MainWindow());
    }

    void Went(QWidget* window) {
        const QPointer<QWidget> owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QPointer<QWidget> gone = window;
        QTimer::singleShot(0, this, [this, owner, gone, openings = mOpenings] {
            if (openings != mOpenings || KeyboardIsHeld(gone))
                return;
            if (QWidget* beneath = WindowBeneath(owner))
                beneath->activateWindow();
        });
    }
    void Opened(QWidget* window) {
        const QPointer<QWidget> opened = window;
        QTimer::singleShot(0, this, [this, opened, openings = mOpenings] {
            if (openings != mOpenings || !Usable(opened) ||
                (opened->windowHandle() && QGuiApplication::focusWindow() == opened->windowHandle()))
                return;
            const bool takes = IsModal(opened) ? QApplication::activeModalWidget() == opened : !KeyboardIsHeld(opened);
            if (takes)
                opened->activateWindow();
        });
    }

    uint64_t mOpenings = 0;
    std::vector<QPointer<QWidget>> mRecent;
};

} // namespace

void InstallKeyboardReturn() {
    static QPointer<KeyboardReturn> installed;
    if (installed || !qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    installed = new KeyboardReturn(qApp);
    qApp->installEventFilter(installed);
}

} // namespace KeyHandling
