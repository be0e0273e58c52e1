// The update server's replies: one input read as the update document and as the what's-new notice, then the
// versions compared and the pages they name checked as the update check and the notice check them before opening.
#include "fuzz/FuzzWorld.h"

#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/Preferences.h"

#include <QUrl>

namespace {

// A page from the reply, as the checks open it: only an https page on the update server's host.
void CheckPage(const QString& address) {
    const QUrl page(address, QUrl::StrictMode);
    if (network::NetworkSettings::IsOnUpdateServerHost(page))
        fuzzworld::Require(page.scheme() == QLatin1String("https"), "only an https page is opened");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzzworld::Bytes(data, size);

    SoftwareUpdateCheckDialog::Product update, upgrade;
    if (SoftwareUpdateCheckDialog::ReadUpdateDocument(body, update, upgrade) ==
        SoftwareUpdateCheckDialog::Reply::Read) {
        for (const SoftwareUpdateCheckDialog::Product* product : {&update, &upgrade}) {
            const bool newer = SoftwareUpdateCheckDialog::CheckVersion(1, 0, 0, product->version);
            fuzzworld::Require(!newer || SoftwareUpdateCheckDialog::CheckVersion(0, 0, 0, product->version),
                               "a version newer than 1.0.0 is newer than 0.0.0");
            QString address = product->url;
            SoftwareUpdateCheckDialog::MakeUrlToGoTo(address);
            CheckPage(address);
        }
    }

    WhatsNewCheck::Notice notice;
    if (WhatsNewCheck::ReadNotice(body, WhatsNewCheck::kLanguage(), notice) == WhatsNewCheck::Reply::Read) {
        Preferences::NumericValue(notice.version);
        CheckPage(notice.url);
    }
    return 0;
}
