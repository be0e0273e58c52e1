#pragma once

#include "platform/testsupport/XvfbProcess.h"

#include <QString>

// The private X server of the on-screen tests (OnScreenMain.cpp).
namespace onscreen {

// One X screen holding two displays side by side: 1920 x 1080 at the left, 2560 x 1440 at the right.
constexpr const char* kScreen = "4480x1440x24";

// The running server, nullptr when none could start (the tests skip then, with ServerError() as the reason).
testsupport::XvfbProcess* Server();
QString ServerError();

} // namespace onscreen
