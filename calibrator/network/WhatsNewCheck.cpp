#include "calibrator/network/WhatsNewCheck.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/UpdateXml.h"
#include "common/network/NetworkSettings.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"

#include <QDomDocument>

QString WhatsNewCheck::kLanguage(const QString& language) {
    return l10n::Lookup(QStringLiteral("WhatsNewCheck.kLanguage"), QStringLiteral(u"ENU"), language);
}

bool WhatsNewCheck::FinishCreateSelf() {
    return mRequest.Start(
        network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), QString::fromLatin1(kPath)));
}

bool WhatsNewCheck::CheckForWhatsNewInfo(QString& version, QString& expiration, QString& url, QString& reason) {
    const QString language = kLanguage();
    if (!mRequest.WaitForReply(kReplyWaitTicks)) {
        Utils::DebugMsgBox(QStringLiteral("WhatsNewCheck.CheckForWhatsNewInfo - no reply in time"));
        return false;
    }
    QDomDocument document;
    if (mRequest.ErrorCode() != 0 || !files::ParseXml(mRequest.Body(), document))
        return false;
    const QDomElement record = UpdateXml::FindChild(document.documentElement(), language);
    if (record.isNull()) {
        framework::ShowMessageBox(
            QStringLiteral("WhatsNewCheck.ReadRecord.FindChild - there was an issue parsing the XML file ") + language);
        return false;
    }
    UpdateXml::Record fields;
    UpdateXml::ReadFields(record, fields);
    version = UpdateXml::Find(fields, QStringLiteral("Version"));
    expiration = UpdateXml::Find(fields, QStringLiteral("Expiration"));
    url = UpdateXml::Find(fields, QStringLiteral("URL"));
    reason = UpdateXml::Find(fields, QStringLiteral("Reason"));
    return true;
}
