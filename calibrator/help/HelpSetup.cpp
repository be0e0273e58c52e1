/*
 * Connects the program to the shared help code: it builds the engine, gives the page viewer a way
 * to open links, and registers the two menu commands. The video command passes its address through
 * a check before the browser gets it.
 */
#include "calibrator/help/HelpSetup.h"

#include "calibrator/core/Utils.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/ui/MenuHandlers.h"
#include "common/help/HelpPageView.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"

namespace HelpSetup {

void CreateEngine() {
    UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>(UniHelpEngine::AppValues{
        App::fSupportFolder, Kestra_21_Strings::kLanguage(),
        Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion(), QRect(10, 50, 700, 500)});
    HelpPageView::SetExternalOpener([](const QUrl& url) { return App::OpenURL(url); });
}

void RegisterMenuHandlers() {
    MenuHandlers::Set(QStringLiteral("MenuItemHelp"), [] {
        Utils::DisplayHelpFile(QStringLiteral("INF_Welcome.htm"));
        return true;
    });
    MenuHandlers::Set(QStringLiteral("MenuItemVideoHelp"), [] {
        // The result is dropped, so the command answers true even when the address was refused.
        OpenVideoHelp();
        return true;
    });
}

// The scheme alone is not enough: an https address without a host is refused too.
bool IsOpenableWebAddress(const QUrl& url) {
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !url.host().isEmpty();
}

bool OpenVideoHelp() {
    // The address is a text constant that a translation file can replace: only a web page over https is opened.
    const QUrl url(Tolva3_10_Strings::IDS_URL_VideoHelpTqVantor().trimmed(), QUrl::StrictMode);
    if (!IsOpenableWebAddress(url))
        return false;
    return App::OpenURL(url);
}

} // namespace HelpSetup
