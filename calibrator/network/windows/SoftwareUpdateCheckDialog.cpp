#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "calibrator/network/UpdateXml.h"
#include "calibrator/network/windows/SoftwareUpdateAvailable.h"
#include "calibrator/network/windows/SoftwareUpdateCurrent.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/CheckedNumber.h"
#include "platform/framework/Clock.h"
#include "platform/framework/EventWait.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/TickCount.h"

#include <QCheckBox>
#include <QDebug>
#include <QDomDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <array>
#include <cmath>

namespace {

const QString kNoDay = QStringLiteral("XXXXXXXX");

// The leading number of a version field, 0 when it has none.
int64_t FieldValue(const QString& field) {
    return framework::CheckedInteger(std::trunc(Preferences::NumericValue(field))).value_or(0);
}

// The running version's numbers: major, minor, bug-fix.
std::array<int64_t, 3> RunningVersion() {
    const QStringList fields = Utils::GetApplicationVersion().split(QLatin1Char('.'));
    return {FieldValue(fields.value(0)), FieldValue(fields.value(1)), FieldValue(fields.value(2))};
}

// Alerts show line breaks as "\n".
QString Lines(const QString& text) { return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

void ReplaceFirst(QString& address, const QString& placeholder, const QString& value) {
    const qsizetype at = address.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        address.replace(at, placeholder.size(), value);
}

} // namespace

SoftwareUpdateCheckDialog::SoftwareUpdateCheckDialog() {
    if (Globals::gNewPrefs) {
        mPrefCheckUpdate = Globals::gNewPrefs->GetValueBoolean(PrefKeys::kSUCheck);
        mPrefCheckAfter = Globals::gNewPrefs->GetValue(PrefKeys::kSUCheckAfter);
        mLoaded = {mPrefCheckUpdate, mPrefCheckAfter};
    }
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(SoftwareUpdateSTRs::IDS_SU_Checking());
    setFixedSize(660, 249);
    mProgressBar = new QProgressBar(this);
    mProgressBar->setObjectName(QStringLiteral("ProgressBar1"));
    mProgressBar->setGeometry(180, 205, 300, 20);
    mCancel = new QPushButton(DialogStrings::IDS_Cancel(), this);
    mCancel->setObjectName(QStringLiteral("PB_Cancel"));
    mCancel->setGeometry(550, 205, 90, 22);
    mCancel->setAutoDefault(false);
    connect(mCancel, &QPushButton::clicked, this, &SoftwareUpdateCheckDialog::PB_Cancel_Action);
}

SoftwareUpdateCheckDialog::~SoftwareUpdateCheckDialog() {
    if (!Globals::gNewPrefs)
        return;
    // Only what the check changed is written: a check in the background outlives a change the user makes meanwhile
    // in the preferences, which it must not undo.
    if (mPrefCheckUpdate != mLoaded.checkUpdate)
        Globals::gNewPrefs->SetValue(PrefKeys::kSUCheck, mPrefCheckUpdate);
    if (mPrefCheckAfter != mLoaded.checkAfter)
        Globals::gNewPrefs->SetValue(PrefKeys::kSUCheckAfter, mPrefCheckAfter, true);
}

bool SoftwareUpdateCheckDialog::FinishCreateSelf(bool automatic, bool showWindow) {
    // The bar only shows that the check is under way.
    mProgressBar->setRange(0, 0);
    const std::array<int64_t, 3> running = RunningVersion();
    mMajorVers = running[0];
    mMinorVers = running[1];
    mBugVers = running[2];
    mBuildVers = Utils::GetApplicationBuild();
    mAutomaticCheck = automatic;
    mStartChecking = 0;
    if (automatic && (!mPrefCheckUpdate || CheckPostponed()))
        return false;
    // Taken before the request goes out: the window's time counts from then, however late this thread runs again.
    mStartChecking = Utils::TickCount();
    // A refused address is reported by the wait like any failed request; the window shows only while a request is
    // under way, so a check that cannot start flashes none.
    if (mRequest.Start(network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(), RequestPath())) &&
        showWindow) {
        show();
        mShown = true;
    }
    return true;
}

bool SoftwareUpdateCheckDialog::CheckPostponed() const {
    if (mPrefCheckAfter == kNoDay)
        return false;
    const QDate day = QDate::fromString(mPrefCheckAfter, QStringLiteral("yyyyMMdd"));
    return day.isValid() && framework::Now().date() < day;
}

QString SoftwareUpdateCheckDialog::RequestPath() {
    QString path = QStringLiteral("users/di_updates/") + Utils::GetApplicationName(false).toLower() +
                   QString::number(RunningVersion()[0]) + QStringLiteral(".xml");
    return path.remove(QLatin1Char(' '));
}

QString SoftwareUpdateCheckDialog::GetAppVersionString() {
    const std::array<int64_t, 3> running = RunningVersion();
    QString text = QString::number(running[0]) + QLatin1Char('.') + QString::number(running[1]);
    if (running[2] != 0)
        text += QLatin1Char('.') + QString::number(running[2]);
    if (App::ControlKeyDown())
        text += QLatin1Char('-') + QString::number(Utils::GetApplicationBuild());
    return text;
}

bool SoftwareUpdateCheckDialog::CheckVersion(int64_t major, int64_t minor, int64_t bug, const QString& version) {
    const QStringList fields = version.split(QLatin1Char('.'));
    const int64_t first = FieldValue(fields.value(0));
    if (first != major)
        return first > major;
    const int64_t second = FieldValue(fields.value(1));
    if (second != minor)
        return second > minor;
    if (fields.value(2).isEmpty())
        return false;
    return FieldValue(fields.value(2)) > bug;
}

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

void SoftwareUpdateCheckDialog::Failed(const QString& why) {
    hide();
    // A check at start-up fails quietly into the log; the user who asked is told what failed.
    qWarning().noquote() << QStringLiteral("Software update check:") << why;
    if (mAutomaticCheck)
        return;
    App::DoBeep();
    framework::ShowMessageBox(SoftwareUpdateSTRs::IDS_SU_CommError().replace(QStringLiteral("#1"), why));
}

bool SoftwareUpdateCheckDialog::CheckForUpdateOrUpgrade(bool offerUpdate, bool offerUpgrade, bool ask,
                                                        bool& updateNewer, bool& upgradeNewer) {
    const bool ended = mRequest.WaitForReply(kReplyWaitTicks);
    if (!ended) {
        Failed(mRequest.Server() + QStringLiteral(": no reply in time"));
        return false;
    }
    if (mRequest.ErrorCode() != 0) {
        Failed(mRequest.ErrorText());
        return false;
    }
    // Only a success status carries the update document; an error page is never read as one.
    if (mRequest.Status() < 200 || mRequest.Status() > 299) {
        Failed(mRequest.Server() + QStringLiteral(": HTTP status ") + QString::number(mRequest.Status()));
        return false;
    }
    Product update, upgrade;
    switch (ReadUpdateDocument(mRequest.Body(), update, upgrade)) {
    case Reply::Read:
        break;
    case Reply::Unreadable:
        Failed(mRequest.Server() + QStringLiteral(": the reply is not a readable update document"));
        return false;
    case Reply::EntryMissing:
        Failed(mRequest.Server() + QStringLiteral(": the reply lacks an entry of the update document"));
        return false;
    }
    // However fast the reply came, a window shown stays up a while before the result is shown.
    while (mShown && int64_t(Utils::TickCount()) - mStartChecking <= kMinimumShowTicks)
        framework::AllowEventsFor(1);
    hide();
    updateNewer = CheckVersion(mMajorVers, mMinorVers, mBugVers, update.version);
    upgradeNewer = CheckVersion(mMajorVers, mMinorVers, mBugVers, upgrade.version);
    if (!updateNewer && !upgradeNewer) {
        if (!mAutomaticCheck)
            CurrentIsLatest(update.version, update.build);
        return false;
    }
    if (!ask)
        return false;
    return AskForUpdateOrUpgrade(updateNewer && offerUpdate, update, upgradeNewer && offerUpgrade, upgrade);
}

SoftwareUpdateCheckDialog::Reply SoftwareUpdateCheckDialog::ReadUpdateDocument(const QByteArray& body, Product& update,
                                                                               Product& upgrade) {
    QDomDocument document;
    if (!files::ParseXml(body, document))
        return Reply::Unreadable;
    const QDomElement platform = UpdateXml::FindChild(document.documentElement(), QStringLiteral("Macintosh"));
    if (platform.isNull() || !GetProductInfoFromXmlNode(platform, QStringLiteral("Update"), update) ||
        !GetProductInfoFromXmlNode(platform, QStringLiteral("Upgrade"), upgrade))
        return Reply::EntryMissing;
    return Reply::Read;
}

bool SoftwareUpdateCheckDialog::GetProductInfoFromXmlNode(const QDomElement& platform, const QString& entry,
                                                          Product& product) {
    const QDomElement element = UpdateXml::FindChild(platform, entry);
    QDomElement language = UpdateXml::FindChild(element, Kestra_21_Strings::kLanguage());
    if (language.isNull())
        language = UpdateXml::FindChild(element, QStringLiteral("ENU"));
    const QDomElement version = UpdateXml::FindChild(element, QStringLiteral("Version"));
    const QDomElement build = UpdateXml::FindChild(element, QStringLiteral("Build"));
    const QDomElement url = UpdateXml::FindChild(language, QStringLiteral("URL"));
    const QDomElement reason = UpdateXml::FindChild(language, QStringLiteral("Reason"));
    if (version.isNull() || build.isNull() || url.isNull() || reason.isNull())
        return false;
    product = {UpdateXml::TextValue(version), UpdateXml::TextValue(build), UpdateXml::TextValue(url),
               UpdateXml::TextValue(reason)};
    return true;
}

namespace {

// The version line of a pane or window: the label, a blank, the version, and "-" with the build only while the
// Control key is held down.
QString VersionLine(const QString& label, const QString& version, const QString& build, bool withBuild) {
    return label + QLatin1Char(' ') + version + (withBuild ? QStringLiteral("-") + build : QString());
}

} // namespace

void SoftwareUpdateCheckDialog::CurrentIsLatest(const QString& latestVersion, const QString& latestBuild) {
    SoftwareUpdateCurrent window;
    window.mLatest()->setText(
        VersionLine(SoftwareUpdateSTRs::IDS_SU_LatestVersion(), latestVersion, latestBuild, App::ControlKeyDown()));
    window.ShowModal();
}

QString SoftwareUpdateCheckDialog::LaterDay(const QDateTime& moment) {
    return moment.addSecs(604800).toString(QStringLiteral("yyyyMMdd"));
}

bool SoftwareUpdateCheckDialog::AskForUpdateOrUpgrade(bool showUpdate, const Product& update, bool showUpgrade,
                                                      const Product& upgrade) {
    const QDateTime asked = framework::Now();
    const bool withBuild = App::ControlKeyDown();
    SoftwareUpdateAvailable window;
    window.PaidUpgrade()->ScreenTitle()->setText(Lines(SoftwareUpdateSTRs::IDS_SU_PaidUpgradeAvailable()));
    window.FreeUpdate()->ScreenTitle()->setText(Lines(SoftwareUpdateSTRs::IDS_SU_NewVersionAvailable()));
    const QString installed = SoftwareUpdateSTRs::IDS_SU_InstalledVersion() + QLatin1Char(' ') + GetAppVersionString();
    struct Offer {
        SoftwareUpdateUpgrade* pane;
        const Product& product;
        bool show;
        QPushButton* pushed = nullptr;
    };
    Offer offers[] = {{window.FreeUpdate(), update, showUpdate}, {window.PaidUpgrade(), upgrade, showUpgrade}};
    for (Offer& offer : offers) {
        offer.pane->mLatest()->setText(VersionLine(SoftwareUpdateSTRs::IDS_SU_LatestVersion(), offer.product.version,
                                                   offer.product.build, withBuild));
        offer.pane->mCurrent()->setText(installed);
    }
    window.ShowModal(showUpdate, showUpdate ? update.reason : QString(), offers[0].pushed, showUpgrade,
                     showUpgrade ? upgrade.reason : QString(), offers[1].pushed);
    bool opened = false;
    for (const Offer& offer : offers) {
        const bool never = offer.pane->IDNEVER()->isChecked();
        if (never)
            mPrefCheckUpdate = false;
        if (!offer.pushed)
            continue;
        if (offer.pushed == offer.pane->IDLATER()) {
            mPrefCheckAfter = LaterDay(asked);
            continue;
        }
        if (offer.pushed != offer.pane->IDOK() || never)
            continue;
        QString address = offer.product.url;
        MakeUrlToGoTo(address);
        const QUrl page(address, QUrl::StrictMode);
        // The page comes from the server's reply: only an https page on the update server's host is opened.
        if (!network::NetworkSettings::IsOnUpdateServerHost(page)) {
            qWarning().noquote() << QStringLiteral("Software update check: page refused:") << address;
            continue;
        }
        opened = App::OpenURL(page) || opened;
    }
    return opened;
}
