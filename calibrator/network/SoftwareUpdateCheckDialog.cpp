/*
 * Checks the update server for a newer release or a paid upgrade and offers to open the matching
 * web page. The constructor loads the two check preferences and the destructor writes them back.
 * FinishCreateSelf must run first, as it stores the running version and starts the request; when
 * it answers true, CheckForUpdateOrUpgrade waits for the reply, reads both product entries from
 * its XML and compares their versions with the stored one. Newer entries go on to
 * AskForUpdateOrUpgrade, which asks the user and opens the page. Automatic checks stay quiet about
 * failed requests and about an up-to-date program.
 */
#include "calibrator/network/SoftwareUpdateCheckDialog.h"

#include "calibrator/core/App.h"
#include "calibrator/core/AppAlerts.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "calibrator/network/UpdateXml.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/CheckedNumber.h"
#include "platform/framework/Clock.h"
#include "platform/framework/MessageBox.h"

#include <QDomDocument>
#include <QProgressBar>
#include <QPushButton>

#include <array>
#include <cmath>

namespace {

const QString kNoDay = QStringLiteral("XXXXXXXX");

// The leading number of a version field, 0 when it has none.
int64_t FieldValue(const QString& field) {
    // The fraction is dropped before the conversion, and a value the checked conversion refuses
    // counts as 0 as well.
    return framework::CheckedInteger(std::trunc(Preferences::NumericValue(field))).value_or(0);
}

// The running version's numbers: major, minor, bug-fix.
std::array<int64_t, 3> RunningVersion() {
    const QStringList fields = Utils::GetApplicationVersion().split(QLatin1Char('.'));
    // QStringList::value gives an empty text for a missing field, so "3.2" yields 3, 2, 0 rather
    // than an out-of-range access.
    return {FieldValue(fields.value(0)), FieldValue(fields.value(1)), FieldValue(fields.value(2))};
}

// Alerts show line breaks as "\n".
QString Lines(const QString& text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Edits the address in place, ignoring the placeholder's case; later occurrences stay, and an
// address without the placeholder is left as it is.
void ReplaceFirst(QString& address, const QString& placeholder, const QString& value) {
    const qsizetype at = address.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        address.replace(at, placeholder.size(), value);
}

} // namespace

SoftwareUpdateCheckDialog::SoftwareUpdateCheckDialog() {
    if (Globals::gNewPrefs) {
        mPrefCheckUpdate = Globals::gNewPrefs->GetValueBoolean(QStringLiteral("SU_Check"));
        mPrefCheckAfter = Globals::gNewPrefs->GetValue(QStringLiteral("SU_CheckAfter"));
    }
    // CustomizeWindowHint drops the default title bar controls, so only the title is requested and
    // PB_Cancel is the button for dismissing the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(SoftwareUpdateSTRs::IDS_SU_Checking());
    setFixedSize(660, 249);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
    mProgressBar->setGeometry(180, 205, 300, 20);
    mCancel = new QPushButton(DialogStrings::IDS_Cancel(), this);
    mCancel->setObjectName(QStringLiteral("PB_Cancel"));
    mCancel->setGeometry(550, 205, 90, 22);
    // Keeps Return from pressing Cancel as an automatic default button.
    mCancel->setAutoDefault(false);
    connect(mCancel, &QPushButton::clicked, this, &SoftwareUpdateCheckDialog::PB_Cancel_Action);
}

// Writes back the values held in the members, so a change made elsewhere to these two preferences
// during the dialog's life is overwritten.
SoftwareUpdateCheckDialog::~SoftwareUpdateCheckDialog() {
    if (!Globals::gNewPrefs)
        return;
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_Check"), mPrefCheckUpdate);
    Globals::gNewPrefs->SetValue(QStringLiteral("SU_CheckAfter"), mPrefCheckAfter, true);
}

// False means that no request was started and the window was not shown. Only an automatic check
// obeys the two preferences; a manual one goes ahead even when checking is switched off or
// postponed.
bool SoftwareUpdateCheckDialog::FinishCreateSelf(bool automatic) {
    // The bar only shows that the check is under way.
    mProgressBar->setRange(0, 0);
    const std::array<int64_t, 3> running = RunningVersion();
    mMajorVers = running[0];
    mMinorVers = running[1];
    mBugVers = running[2];
    mAutomaticCheck = automatic;
    if (automatic && (!mPrefCheckUpdate || CheckPostponed()))
        return false;
    // A refused address is reported by the wait like any failed request.
    mRequest.Start(network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), RequestPath()));
    show();
    return true;
}

bool SoftwareUpdateCheckDialog::CheckPostponed() const {
    if (mPrefCheckAfter == kNoDay)
        return false;
    const QDate day = QDate::fromString(mPrefCheckAfter, QStringLiteral("yyyyMMdd"));
    // The stored day itself no longer postpones, as the comparison is strict. Text that is no
    // valid yyyyMMdd day does not postpone either.
    return day.isValid() && framework::Now().date() < day;
}

// Each major version asks for its own file: the name "Some App" at version 3.2 ends the path with
// someapp3.xml.
QString SoftwareUpdateCheckDialog::RequestPath() {
    QString path = QStringLiteral("users/di_updates/") + Utils::GetApplicationName(false).toLower() +
                   QString::number(RunningVersion()[0]) + QStringLiteral(".xml");
    return path.remove(QLatin1Char(' '));
}

QString SoftwareUpdateCheckDialog::GetAppVersionString() {
    const std::array<int64_t, 3> running = RunningVersion();
    QString text = QString::number(running[0]) + QLatin1Char('.') + QString::number(running[1]);
    // A zero bug-fix number is left out: 3, 2, 0 reads "3.2", while 3, 2, 1 reads "3.2.1".
    if (running[2] != 0)
        text += QLatin1Char('.') + QString::number(running[2]);
    return text;
}

// True when the version text is newer than the three numbers. Fields compare as numbers, and the
// first that differs decides: "3.10" is newer than 3.9.4 because 10 exceeds 9, though as text it
// would sort lower.
bool SoftwareUpdateCheckDialog::CheckVersion(int64_t major, int64_t minor, int64_t bug, const QString& version) {
    const QStringList fields = version.split(QLatin1Char('.'));
    const int64_t first = FieldValue(fields.value(0));
    if (first != major)
        return first > major;
    const int64_t second = FieldValue(fields.value(1));
    if (second != minor)
        return second > minor;
    // With major and minor equal, a version without a third field is not newer: "3.2" does not
    // replace 3.2.1.
    if (fields.value(2).isEmpty())
        return false;
    return FieldValue(fields.value(2)) > bug;
}

// Each placeholder becomes a whole "Key=value" pair, so the server's address decides which pairs
// are sent and where. Blanks in the product name turn into underscores before
// AskForUpdateOrUpgrade parses the address strictly.
void SoftwareUpdateCheckDialog::MakeUrlToGoTo(QString& address) {
    ReplaceFirst(address, QStringLiteral("#platform#"), QStringLiteral("Platform=Mac"));
    ReplaceFirst(address, QStringLiteral("#product#"),
                 QStringLiteral("Product=") +
                     Utils::GetApplicationName(false).replace(QLatin1Char(' '), QLatin1Char('_')).trimmed());
    ReplaceFirst(address, QStringLiteral("#version#"),
                 QStringLiteral("Version=") + Utils::GetApplicationVersion().trimmed());
    ReplaceFirst(address, QStringLiteral("#lang#"),
                 QStringLiteral("Lang=") + Kestra_21_Strings::kLanguage().toUpper().trimmed());
}

void SoftwareUpdateCheckDialog::PB_Cancel_Action() { hide(); }

// True only when a page was opened. The two result flags are written only after both product
// entries were read, so on an earlier return they keep the caller's values. With ask off the
// answer is false even for a newer version, and the caller reads the flags instead.
bool SoftwareUpdateCheckDialog::CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask,
                                                        bool& updateNewer, bool& upgradeNewer) {
    const bool ended = mRequest.WaitForReply(kReplyWaitTicks);
    // Hidden whatever the outcome, so the progress window is gone before any message below
    // appears.
    hide();
    if (!ended) {
        Utils::DebugMsgBox(QStringLiteral("mXMLReceived NOT"));
        return false;
    }
    if (mRequest.ErrorCode() != 0) {
        if (!mAutomaticCheck) {
            App::DoBeep();
            // The message says what failed, where its "#1" once held only a number.
            framework::ShowMessageBox(
                SoftwareUpdateSTRs::IDS_SU_CommError().replace(QStringLiteral("#1"), mRequest.ErrorText()));
        }
        return false;
    }
    QDomDocument document;
    if (!files::ParseXml(mRequest.Body(), document)) {
        Utils::DebugMsgBox(QStringLiteral(
            "SoftwareUpdateCheck.CheckForUpdateOrUpgrade.Catch - there was an issue with the XML file."));
        return false;
    }
    const QDomElement platform = UpdateXml::FindChild(document.documentElement(), QStringLiteral("Macintosh"));
    if (platform.isNull())
        return false;
    Product update, upgrade;
    // Both entries must be complete: a faulty Upgrade entry also ends the check for a valid
    // Update.
    if (!GetProductInfoFromXmlNode(platform, QStringLiteral("Update"), update) ||
        !GetProductInfoFromXmlNode(platform, QStringLiteral("Upgrade"), upgrade))
        return false;
    updateNewer = CheckVersion(mMajorVers, mMinorVers, mBugVers, update.version);
    upgradeNewer = CheckVersion(mMajorVers, mMinorVers, mBugVers, upgrade.version);
    if (!updateNewer && !upgradeNewer) {
        if (!mAutomaticCheck)
            CurrentIsLatest(update.version);
        return false;
    }
    if (!ask)
        return false;
    // The flags handed back tell what is newer; the offer flags narrow only what the user is asked
    // about.
    return AskForUpdateOrUpgrade(updateNewer && offerUpdate, update, upgradeNewer && offerUpgrade, upgrade);
}

bool SoftwareUpdateCheckDialog::GetProductInfoFromXmlNode(const QDomElement& platform, const QString& entry,
                                                          Product& product) {
    const QDomElement element = UpdateXml::FindChild(platform, entry);
    // URL and Reason come from the block of the interface language, or from ENU when that block is
    // missing; Version and Build sit directly in the entry and are the same for all languages.
    QDomElement language = UpdateXml::FindChild(element, Kestra_21_Strings::kLanguage());
    if (language.isNull())
        language = UpdateXml::FindChild(element, QStringLiteral("ENU"));
    const QDomElement version = UpdateXml::FindChild(element, QStringLiteral("Version"));
    const QDomElement build = UpdateXml::FindChild(element, QStringLiteral("Build"));
    const QDomElement url = UpdateXml::FindChild(language, QStringLiteral("URL"));
    const QDomElement reason = UpdateXml::FindChild(language, QStringLiteral("Reason"));
    if (version.isNull() || build.isNull() || url.isNull() || reason.isNull()) {
        framework::ShowMessageBox(
            QStringLiteral("SoftwareUpdateCheck.GetProductInfoFromXmlNode - error while parsing xml file"));
        return false;
    }
    // The order must follow Product's members. All four values come from the same function, so a
    // swap would still compile.
    product = {UpdateXml::TextValue(version), UpdateXml::TextValue(build), UpdateXml::TextValue(url),
               UpdateXml::TextValue(reason)};
    return true;
}

void SoftwareUpdateCheckDialog::CurrentIsLatest(const QString& latestVersion) {
    App::DoAlert(Lines(SoftwareUpdateSTRs::IDS_SU_UpToDate() + QStringLiteral("\r") +
                       SoftwareUpdateSTRs::IDS_SU_UpToDate1() + QStringLiteral("\r\r") +
                       SoftwareUpdateSTRs::IDS_SU_InstalledVersion() + QLatin1Char(' ') + GetAppVersionString() +
                       QStringLiteral("\r") + SoftwareUpdateSTRs::IDS_SU_LatestVersion() + QLatin1Char(' ') +
                       latestVersion),
                 false, false, false);
}

bool SoftwareUpdateCheckDialog::AskForUpdateOrUpgrade(bool showUpdate, const Product& update, bool showUpgrade,
                                                      const Product& upgrade) {
    struct Offer {
        bool show;
        QString headline;
        // Refers to the caller's products, which outlive this call, so nothing is copied.
        const Product& product;
    };
    const Offer offers[] = {{showUpdate, SoftwareUpdateSTRs::IDS_SU_NewVersionAvailable(), update},
                            {showUpgrade, SoftwareUpdateSTRs::IDS_SU_PaidUpgradeAvailable(), upgrade}};
    bool opened = false;
    for (const Offer& offer : offers) {
        if (!offer.show)
            continue;
        const QString message = offer.headline + QStringLiteral("\r\r") + SoftwareUpdateSTRs::IDS_SU_LatestVersion() +
                                QLatin1Char(' ') + offer.product.version + QStringLiteral("\r") +
                                SoftwareUpdateSTRs::IDS_SU_InstalledVersion() + QLatin1Char(' ') +
                                GetAppVersionString() + QStringLiteral("\r\r") + offer.product.reason;
        // A true answer from the alert counts as declining: this offer is skipped and the next one
        // still gets its turn.
        if (App::DoAlert(Lines(message), false, true, false))
            continue;
        // MakeUrlToGoTo edits its argument, so it works on a copy of the constant product's
        // address.
        QString address = offer.product.url;
        MakeUrlToGoTo(address);
        const QUrl page(address, QUrl::StrictMode);
        // The page comes from the server's reply: only an https page on the update server's host is opened.
        if (!network::NetworkSettings::IsOnUpdateServerHost(page)) {
            Utils::DebugMsgBox(QStringLiteral("SoftwareUpdateCheck.AskForUpdateOrUpgrade - page refused: ") + address);
            continue;
        }
        // OpenURL stands first on purpose: with the operands swapped, a page already opened would
        // short-circuit the expression and the second page would never open.
        opened = App::OpenURL(page) || opened;
    }
    return opened;
}
