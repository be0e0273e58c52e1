/*
 * Turns F1 and Ctrl+P into a click on a button of the window that holds the widget the key went
 * to. The filter sees the key before the widget does, looks a button up by object name or caption,
 * and swallows the key only when a button or, for F1, the fallback took it.
 */
#include "common/help/HelpKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

QPointer<HelpKeys> gInstalled;

// Makes "&Help " and "Help" equal; letter case still counts.
QString Plain(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }

} // namespace

HelpKeys::HelpKeys(QStringList helpCaptions, QStringList printCaptions, std::function<void(QWidget* window)> fallback,
                   QObject* parent)
    : QObject(parent), mHelpCaptions(std::move(helpCaptions)), mPrintCaptions(std::move(printCaptions)),
      mFallback(std::move(fallback)) {}

void HelpKeys::Install(QStringList helpCaptions, QStringList printCaptions,
                       std::function<void(QWidget* window)> fallback) {
    if (!qApp)
        return;
    // The application owns the filter, so the pointer is null once that is gone. Deleting the old
    // filter also takes it off the application, so no key is handled twice.
    delete gInstalled.data();
    gInstalled = new HelpKeys(std::move(helpCaptions), std::move(printCaptions), std::move(fallback), qApp);
    qApp->installEventFilter(gInstalled);
}

QAbstractButton* HelpKeys::ButtonOf(QWidget* window, const QString& name, const QStringList& captions) const {
    if (!window)
        return nullptr;
    QStringList plainCaptions;
    for (const QString& caption : captions)
        plainCaptions << Plain(caption);
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // findChildren also reaches into dialogs that are children of this window, so a button of
        // another window is passed over, as is one on a hidden tab page.
        if (button->window() != window || !button->isVisibleTo(window) || !button->isEnabled())
            continue;
        // The button that docks the help pane is no help of its own.
        const QString object = button->objectName();
        const bool named = object.contains(name, Qt::CaseInsensitive) && !object.startsWith(QLatin1String("Dock"));
        if (named || plainCaptions.contains(Plain(button->text())))
            return button;
    }
    return nullptr;
}

QAbstractButton* HelpKeys::HelpButtonOf(QWidget* window) const {
    return ButtonOf(window, QStringLiteral("Help"), mHelpCaptions);
}

QAbstractButton* HelpKeys::PrintButtonOf(QWidget* window) const {
    return ButtonOf(window, QStringLiteral("Print"), mPrintCaptions);
}

bool HelpKeys::eventFilter(QObject* watched, QEvent* event) {
    // Qt hands a key to the QWindow before the widget; only the widget's turn counts.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool help = key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier;
    const bool print = key->key() == Qt::Key_P && key->modifiers() == Qt::ControlModifier;
    if (!help && !print)
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (QAbstractButton* button = help ? HelpButtonOf(window) : PrintButtonOf(window)) {
        button->click();
        return true;
    }
    if (help && mFallback) {
        mFallback(window);
        return true;
    }
    return false;
}
