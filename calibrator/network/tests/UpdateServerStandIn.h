#pragma once

#include "common/network/tests/LocalHttpServer.h"

#include <QString>
#include <QStringList>

// A local update server for the tests of the checks. While it lives, plain http to 127.0.0.1 is allowed, every
// alert is recorded and answered with OK, and every address handed to the browser is recorded instead of opened;
// Use() points the program's update-server setting at it.
//
// The update windows are recorded in alerts as well: the up-to-date window as its lines ("Your software is up to
// date.", its explanation, a blank line, the installed and the latest version) and then OK; the update-available
// window as the title of each visible pane, a blank line and its version lines, panes apart by "|", then the
// button named by push in its first visible pane, with the don't-show-again box ticked first when never is set.
class UpdateServerStandIn {
public:
    UpdateServerStandIn();
    ~UpdateServerStandIn();
    UpdateServerStandIn(const UpdateServerStandIn&) = delete;
    UpdateServerStandIn& operator=(const UpdateServerStandIn&) = delete;

    void Use();

    testsupport::LocalHttpServer server;
    QStringList alerts;
    QStringList opened;
    QString push = QStringLiteral("IDOK");
    bool never = false;
};
