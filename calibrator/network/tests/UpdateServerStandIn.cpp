/*
 * Answers the update windows in place of a user and records what they showed. The constructor
 * installs hooks that note each window's text in alerts and each opened address in opened, then
 * push a button so that the check can carry on. The fields push and never choose the answer to an
 * offer and are read when the window appears, so a test may change them between checks.
 */
#include "calibrator/network/tests/UpdateServerStandIn.h"

#include "calibrator/network/windows/SoftwareUpdateAvailable.h"
#include "calibrator/network/windows/SoftwareUpdateCurrent.h"
#include "calibrator/state/App.h"
#include "common/dialogs/AlertDialog.h"
#include "common/network/HttpClient.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The hooks capture this object, so it must stay in place until the destructor has removed them.
UpdateServerStandIn::UpdateServerStandIn() {
    network::HttpClient::AllowLoopbackHttpForTests(true);
    // True reports the page as opened, though no browser is started.
    App::SetOpenUrlHook([this](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    AlertDialog::SetShowHook([this](AlertDialog& alert) {
        alerts << alert.AlertText()->text();
        alert.OKButton_Action();
    });
    // The text is recorded before the click, which ends the window.
    SoftwareUpdateCurrent::SetShowHook([this](SoftwareUpdateCurrent& window) {
        alerts << window.ScreenTitle()->text() + QLatin1Char('\n') + window.StaticText2()->text() +
                      QStringLiteral("\n\n") + window.mCurrent()->text() + QLatin1Char('\n') + window.mLatest()->text();
        if (const QByteArray grabs = qgetenv("TAMSIN_GRAB_DIR"); !grabs.isEmpty())
            window.grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/up-to-date.png"));
        window.PB_OK1()->click();
    });
    SoftwareUpdateAvailable::SetShowHook([this](SoftwareUpdateAvailable& window) {
        QStringList panes;
        SoftwareUpdateUpgrade* first = nullptr;
        for (SoftwareUpdateUpgrade* pane : {window.FreeUpdate(), window.PaidUpgrade()}) {
            if (!pane->isVisibleTo(&window))
                continue;
            // The free pane comes first, so it receives the answer when both are shown.
            first = first ? first : pane;
            panes << pane->ScreenTitle()->text() + QStringLiteral("\n\n") + pane->mCurrent()->text() +
                         QLatin1Char('\n') + pane->mLatest()->text();
        }
        // One window makes one entry, with "|" between two panes.
        alerts << panes.join(QLatin1Char('|'));
        if (!first)
            return;
        if (never)
            first->IDNEVER()->setChecked(true);
        // The button is found by its object name; a name that matches none leaves the window
        // unanswered.
        if (auto* button = first->findChild<QPushButton*>(push))
            button->click();
    });
}

// Clears the hooks rather than restoring earlier ones.
UpdateServerStandIn::~UpdateServerStandIn() {
    SoftwareUpdateAvailable::SetShowHook({});
    SoftwareUpdateCurrent::SetShowHook({});
    AlertDialog::SetShowHook({});
    App::SetOpenUrlHook({});
    network::HttpClient::AllowLoopbackHttpForTests(false);
    qunsetenv("TAMSIN_UPDATE_SERVER");
}

// Has to be called again after a test has pointed the check elsewhere.
void UpdateServerStandIn::Use() { qputenv("TAMSIN_UPDATE_SERVER", server.BaseUrl().toUtf8()); }
