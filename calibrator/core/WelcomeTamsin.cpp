/*
 * Shows a local HTML page in a modal window and stores whether to show it again. DoModal loads the
 * page, then runs the hook or the event loop; closing goes through done(), which writes the check
 * box to the preferences. Clicked links come back to HTMLViewer_LinkClicked, which sorts them into
 * external addresses and local pages.
 */
#include "calibrator/core/WelcomeTamsin.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "common/prefs/XmlPreferences.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
WelcomeTamsin::ShowHook gShowHook;
} // namespace

WelcomeTamsin::ShowHook WelcomeTamsin::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(gShowHook);
    gShowHook = std::move(hook);
    return previous;
}

WelcomeTamsin::WelcomeTamsin(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utils::GetApplicationName(false));
    setModal(true);
    resize(760, 560);
    HTMLViewer = new QTextBrowser(this);
    // With both off the browser follows no link itself and only emits anchorClicked, leaving the
    // choice to the handler.
    HTMLViewer->setOpenLinks(false);
    HTMLViewer->setOpenExternalLinks(false);
    connect(HTMLViewer, &QTextBrowser::anchorClicked, this, &WelcomeTamsin::HTMLViewer_LinkClicked);
    CB_DontShowAgain = new QCheckBox(QStringLiteral("Don't show this again"), this);
    CB_DontShowAgain->setChecked(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HTMLViewer, 1);
    layout->addWidget(CB_DontShowAgain);
    layout->addWidget(buttons);
}

void WelcomeTamsin::LoadPage(const QFileInfo& page) {
    HTMLViewer->setSource(QUrl::fromLocalFile(page.absoluteFilePath()));
}

void WelcomeTamsin::HTMLViewer_LinkClicked(const QUrl& url) {
    // A relative link is resolved against the page shown: "b.html" on /help/a.html gives
    // /help/b.html.
    const QUrl target = HTMLViewer->source().resolved(url);
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")) {
        App::OpenURL(target);
        return;
    }
    // Other schemes, folders and missing files are ignored, so the current page stays.
    if (target.isLocalFile() && QFileInfo(target.toLocalFile()).isFile())
        HTMLViewer->setSource(target);
}

void WelcomeTamsin::done(int result) {
    // done() can run twice, as when a hook closes the window and DoModal then calls it again;
    // mStored keeps the first answer.
    if (!mStored && Globals::gNewPrefs) {
        mStored = true;
        Globals::gNewPrefs->SetValue(QStringLiteral("dontShowAgain_FirstTimeVideo"), CB_DontShowAgain->isChecked());
    }
    QDialog::done(result);
}

void WelcomeTamsin::DoModal(const QFileInfo& page) {
    WelcomeTamsin window;
    window.LoadPage(page);
    if (gShowHook) {
        gShowHook(window);
        window.done(QDialog::Rejected);
        return;
    }
    window.exec();
}
