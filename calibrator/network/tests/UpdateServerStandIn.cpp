#include "calibrator/network/tests/UpdateServerStandIn.h"

#include "calibrator/core/App.h"
#include "common/dialogs/AlertDialog.h"
#include "common/network/HttpClient.h"

#include <QLabel>

UpdateServerStandIn::UpdateServerStandIn() {
    network::HttpClient::AllowLoopbackHttpForTests(true);
    App::SetOpenUrlHook([this](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    AlertDialog::SetShowHook([this](AlertDialog& alert) {
        alerts << alert.AlertText()->text();
        alert.OKButton_Action();
    });
}

UpdateServerStandIn::~UpdateServerStandIn() {
    AlertDialog::SetShowHook({});
    App::SetOpenUrlHook({});
    network::HttpClient::AllowLoopbackHttpForTests(false);
    qunsetenv("TAMSIN_UPDATE_SERVER");
}

void UpdateServerStandIn::Use() { qputenv("TAMSIN_UPDATE_SERVER", server.BaseUrl().toUtf8()); }
