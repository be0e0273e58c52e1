/*
 * Shows a small tool window whose buttons click the buttons of the same object name in the main
 * window, so the palette holds no navigation logic of its own. The constructor fixes the size,
 * makes the buttons and then opens, which restores the stored position. Closing writes the
 * position back to the preferences.
 */
#include "common/dialogs/NetbookControls.h"

#include "common/dialogs/DialogServices.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/Preferences.h"
#include "platform/framework/KeyText.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <limits>

NetbookControls::NetbookControls(QWidget* mainWindow, QWidget* parent) : HackWindow(parent), mMainWindow(mainWindow) {
    Layout();
    CreateControls();
    Open();
}

void NetbookControls::Layout() {
    setWindowTitle(DialogServices::Text().netbookControls);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(252, 64);
}

void NetbookControls::CreateControls() { _CreateControls0(); }

void NetbookControls::_CreateControls0() {
    const auto make = [this](const char* name, const QString& caption, int left, int top) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(left, top, 100, 22);
        button->setAutoDefault(false);
        // With neither auto-default nor default set, focus on a button does not make it the answer
        // to Return.
        button->setDefault(false);
        return button;
    };
    const DialogServices::Texts texts = DialogServices::Text();
    // The two buttons fill the width evenly: 20 + 100, a gap of 12, then 132 + 100 and 20 left of
    // 252.
    mNextButton = make("NextButton", texts.next, 132, 20);
    mBackButton = make("BackButton", texts.back, 20, 20);
    mHelpButton = make("HelpButton", texts.help, 625, 162);
    setTabOrder(mNextButton, mBackButton);
    setTabOrder(mBackButton, mHelpButton);
    connect(mNextButton, &QPushButton::clicked, this, &NetbookControls::NextButton_Action);
    connect(mBackButton, &QPushButton::clicked, this, &NetbookControls::BackButton_Action);
    connect(mHelpButton, &QPushButton::clicked, this, &NetbookControls::HelpButton_Action);
}

void NetbookControls::Event_Open() {
    Preferences* prefs = DialogServices::Prefs();
    const int64_t left = prefs ? prefs->GetValueInteger(PrefKeys::kNetbookLeft) : 0;
    const int64_t top = prefs ? prefs->GetValueInteger(PrefKeys::kNetbookTop) : 0;
    const auto coordinate = [](int64_t stored) {
        // The range is checked before the value is narrowed to int. 250 stays 250; 0, which also
        // stands for a missing store, a negative value or one too large for int gives 100.
        return stored >= 1 && stored <= std::numeric_limits<int>::max() ? int(stored) : 100;
    };
    move(coordinate(left), coordinate(top));
    update();
}

void NetbookControls::PushMainButton(const QString& name) {
    // Without a main window, or without a button of that name in it, the push does nothing. The
    // search covers nested children too.
    if (!mMainWindow)
        return;
    // As a click would: a disabled button of the main window stays unpushed.
    if (auto* button = mMainWindow->findChild<QAbstractButton*>(name))
        button->click();
}

// These names must match the object names in the main window; a button renamed there is no longer
// found, and no error is raised.
void NetbookControls::NextButton_Action() { PushMainButton(QStringLiteral("NextButton")); }
void NetbookControls::BackButton_Action() { PushMainButton(QStringLiteral("BackButton")); }
void NetbookControls::HelpButton_Action() { PushMainButton(QStringLiteral("HelpButton")); }

void NetbookControls::Event_Close() {
    Preferences* prefs = DialogServices::Prefs();
    if (!prefs)
        return;
    // Only a close outside quitting switches the palette's preference off; the position is stored
    // in both cases.
    if (!DialogServices::Quitting())
        prefs->SetValue(PrefKeys::kNetbookControls, false);
    prefs->SetValue(PrefKeys::kNetbookLeft, int64_t{pos().x()});
    prefs->SetValue(PrefKeys::kNetbookTop, int64_t{pos().y()});
}

void NetbookControls::closeEvent(QCloseEvent* event) {
    Event_Close();
    HackWindow::closeEvent(event);
}

bool NetbookControls::Event_KeyDown(const QString& key) { return DialogServices::ProcessKeyDown(this, key); }

void NetbookControls::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Escape are swallowed even when no button was pushed, since QDialog would
    // otherwise take Escape as a reject and dismiss the palette.
    const bool special =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    if (Event_KeyDown(framework::KeyText(event)) || special) {
        event->accept();
        return;
    }
    HackWindow::keyPressEvent(event);
}
