#pragma once

#include "common/network/tests/LocalHttpServer.h"

#include <QStringList>

// A local update server for the tests of the checks. While it lives, plain http to 127.0.0.1 is allowed, every
// alert is recorded and answered with OK, and every address handed to the browser is recorded instead of opened;
// Use() points the program's update-server setting at it.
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
};
