#pragma once

#include "common/network/HTTPSock.h"

// The download progress window of the program's background transfers (the monitor-list download): a transfer
// that asks for it (HTTPSock::mShowProgress) gets a window with its first progress report, the window follows
// each report and closes when the transfer has ended; its Cancel ends the transfer. The reports come from the
// transfer's thread; the windows are made, fed and closed on the main thread.
namespace DownloadProgress {

// Installs the socket progress hook that does this; answers the hook it replaces.
HTTPSock::ProgressHook Install();

} // namespace DownloadProgress
