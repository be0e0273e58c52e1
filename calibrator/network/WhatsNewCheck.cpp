/*
 * Asks the update server for the what's-new document and takes from it the one record of the
 * interface language. FinishCreateSelf has to start mRequest before CheckForWhatsNewInfo waits on
 * it, which then checks in turn for a reply, an error code, the status and a usable record.
 * ReadNotice is static and works on the bytes alone, without the request.
 */
#include "calibrator/network/WhatsNewCheck.h"

#include "calibrator/network/UpdateXml.h"
#include "common/network/NetworkSettings.h"
#include "platform/files/XmlFront.h"
#include "platform/l10n/Localization.h"

#include <QDebug>
#include <QDomDocument>

QString WhatsNewCheck::kLanguage(const QString& language) {
    return l10n::Lookup(QStringLiteral("WhatsNewCheck.kLanguage"), QStringLiteral(u"ENU"), language);
}

bool WhatsNewCheck::FinishCreateSelf() {
    return mRequest.Start(
        network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), QString::fromLatin1(kPath)));
}

bool WhatsNewCheck::CheckForWhatsNewInfo(QString& version, QString& expiration, QString& url, QString& reason) {
    // Read once, so that the record searched for and the one named in the log are the same.
    const QString language = kLanguage();
    // Every failure ends quietly in the log: the notice is then taken from what was kept of an earlier one.
    auto failed = [](const QString& why) {
        qWarning().noquote() << QStringLiteral("What's new check:") << why;
        return false;
    };
    const QString server = mRequest.Server() + QStringLiteral(": ");
    if (!mRequest.WaitForReply(kReplyWaitTicks))
        return failed(server + QStringLiteral("no reply in time"));
    // The request's own account names the server.
    if (mRequest.ErrorCode() != 0)
        return failed(mRequest.ErrorText());
    // Only a success status carries the notice; an error page is never read as one.
    if (mRequest.Status() < 200 || mRequest.Status() > 299)
        return failed(server + QStringLiteral("HTTP status ") + QString::number(mRequest.Status()));
    // Filled here first and copied to the caller's texts only after Reply::Read, so no failing
    // path leaves them half changed.
    Notice notice;
    switch (ReadNotice(mRequest.Body(), language, notice)) {
    case Reply::Read:
        break;
    case Reply::Unreadable:
        return failed(server + QStringLiteral("the reply is not a readable notice"));
    case Reply::NoRecord:
        return failed(server + QStringLiteral("the reply has no notice for ") + language);
    }
    version = notice.version;
    expiration = notice.expiration;
    url = notice.url;
    reason = notice.reason;
    return true;
}

WhatsNewCheck::Reply WhatsNewCheck::ReadNotice(const QByteArray& body, const QString& language, Notice& notice) {
    QDomDocument document;
    if (!files::ParseXml(body, document))
        return Reply::Unreadable;
    const QDomElement record = UpdateXml::FindChild(document.documentElement(), language);
    if (record.isNull())
        return Reply::NoRecord;
    UpdateXml::Record fields;
    UpdateXml::ReadFields(record, fields);
    // A missing field is no failure: a record with only a Version still returns Read, with the
    // other three texts empty.
    notice = {UpdateXml::Find(fields, QStringLiteral("Version")), UpdateXml::Find(fields, QStringLiteral("Expiration")),
              UpdateXml::Find(fields, QStringLiteral("URL")), UpdateXml::Find(fields, QStringLiteral("Reason"))};
    return Reply::Read;
}
