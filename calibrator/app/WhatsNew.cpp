#include "calibrator/app/WhatsNew.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/WhatsNewCheck.h"
#include "calibrator/network/windows/TextPromptWindow.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/BrindleStrings.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "platform/framework/Clock.h"

#include <QDateTime>
#include <QRegularExpression>

#include <optional>

namespace {

// The store keeps moments as the date seconds the sibling utility shares: seconds since 1 January 1904, local time.
double DateSeconds(const QDateTime& moment) {
    constexpr int64_t kFrom1904To1970 = 2082844800;
    return double(moment.toSecsSinceEpoch() + moment.offsetFromUtc() + kFrom1904To1970);
}

// The expiry of a notice's "Expiration" text, month.day.year (a year below 100 counts from 2000), at the time of
// day of now. Nothing for a text with fewer than three parts, parts that are not whole numbers, or no such day.
std::optional<QDateTime> ExpiryOf(const QString& text, const QDateTime& now) {
    static const QRegularExpression number(QStringLiteral("^\\s*\\d{1,4}\\s*$"));
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() < 3)
        return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (!number.match(parts[i]).hasMatch())
            return std::nullopt;
    int year = parts[2].trimmed().toInt();
    if (year < 100)
        year += 2000;
    const QDate day(year, parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
    if (!day.isValid())
        return std::nullopt;
    return QDateTime(day, now.time());
}

} // namespace

namespace App {

void DoWhatsNewCheck(bool manual) {
    if (!Globals::gHxu_Prefs)
        return;
    WhatsNewCheck check;
    const bool started = check.FinishCreateSelf();
    DoWhatsNewCheck(check, started, manual);
}

void DoWhatsNewCheck(WhatsNewCheck& check, bool started, bool manual) {
    if (!Globals::gHxu_Prefs)
        return;
    QString version, expiration, url, reason;
    bool fresh = started && check.CheckForWhatsNewInfo(version, expiration, url, reason);
    Hxu_Prefs& prefs = *Globals::gHxu_Prefs;
    const double lastSeen = prefs.GetValueDouble(PrefKeys::kWhatsNewVersionLastSeen);
    const QDateTime nowMoment = framework::Now();
    const double now = DateSeconds(nowMoment);
    double expiry = 0.0;
    const std::optional<QDateTime> freshExpiry = fresh ? ExpiryOf(expiration, nowMoment) : std::nullopt;
    if (fresh && !freshExpiry) {
        // A notice without a readable expiry is skipped, as if none had come.
        Utils::DebugMsgBox(QStringLiteral("App.DoWhatsNewCheck - unreadable Expiration: ") + expiration);
        fresh = false;
    }
    if (fresh) {
        expiry = DateSeconds(*freshExpiry);
        prefs.SetValue(PrefKeys::kWhatsNewVersionCurrent, version, true);
        prefs.SetValue(PrefKeys::kWhatsNewExpiration, expiry);
        prefs.SetValue(PrefKeys::kWhatsNewURL, url, true);
        prefs.SetValue(PrefKeys::kWhatsNewReason, reason, true);
    } else {
        url = prefs.GetValue(PrefKeys::kWhatsNewURL);
        if (url.isEmpty() && manual) {
            App::DoAlert(BrindleStrings::kExtraWhatsNewNothingToShow(), false, false, true);
            return;
        }
        version = prefs.GetValue(PrefKeys::kWhatsNewVersionCurrent);
        expiry = prefs.GetValueDouble(PrefKeys::kWhatsNewExpiration);
        reason = prefs.GetValue(PrefKeys::kWhatsNewReason);
    }
    const bool newer = Preferences::NumericValue(version) > lastSeen && expiry > now;
    const bool expired = now >= expiry;
    if (!newer && !manual)
        return;
    bool cancelled = false;
    {
        TextPromptWindow window(expired ? BrindleStrings::kWhatsNewExpired() : reason, !expired);
        TextPromptWindow::ShowModal(window);
        cancelled = window.DidCancel();
    }
    if (expired)
        return;
    if (!cancelled) {
        // The address comes from the server's reply: only an https page on the update server's host is opened.
        const QUrl page(url, QUrl::StrictMode);
        if (network::NetworkSettings::IsOnUpdateServerHost(page))
            App::OpenURL(page);
        else
            Utils::DebugMsgBox(QStringLiteral("App.DoWhatsNewCheck - page refused: ") + url);
    }
    prefs.SetValue(PrefKeys::kWhatsNewVersionLastSeen, version, true);
}

} // namespace App
