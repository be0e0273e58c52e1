#include "calibrator/ui/WelcomeTamsin.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "common/help/HelpPageView.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/RuntimeException.h"

#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>

namespace {
WelcomeTamsin::ShowHook gShowHook;
} // namespace

WelcomeTamsin::ShowHook WelcomeTamsin::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(gShowHook);
    gShowHook = std::move(hook);
    return previous;
}

WelcomeTamsin::WelcomeTamsin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setModal(true);
    setFixedSize(659, 455);

    // The help view reads the page's pictures and style sheets only from inside the help folder, capped.
    auto* view = new HelpPageView(this);
    disconnect(view, &QTextBrowser::anchorClicked, view, nullptr); // links are this window's to follow
    HTMLViewer1 = view;
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setGeometry(13, 14, 633, 389);
    // Every address the page leads to passes HTMLViewer1_CancelLoad first.
    HTMLViewer1->setOpenLinks(false);
    HTMLViewer1->setOpenExternalLinks(false);
    connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, &WelcomeTamsin::HTMLViewer_LinkClicked);

    m_DontShowAgain = new QCheckBox(this);
    m_DontShowAgain->setObjectName(QStringLiteral("m_DontShowAgain"));
    m_DontShowAgain->setGeometry(13, 415, 16, 20);
    // The box fills its place with the window's dark ground, so that its mark is drawn to stand out from it.
    DialogServices::UseCustomBackColor(m_DontShowAgain);
    m_DontShowAgain->setAutoFillBackground(true);

    m_DontShowAgainLabel = new StaticTextEX(Tolva3_10_Strings::IDS_DontShowAgain(), this);
    m_DontShowAgainLabel->setObjectName(QStringLiteral("m_DontShowAgainLabel"));
    m_DontShowAgainLabel->setGeometry(41, 415, 498, 20);
    m_DontShowAgainLabel->LinkCtl = QStringLiteral("m_DontShowAgain");
    m_DontShowAgainLabel->LinkCtlIndex = -1;
    m_DontShowAgainLabel->setWordWrap(false);
    m_DontShowAgainLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_DontShowAgainLabel->setAutoFillBackground(false);
    QPalette labelColours = m_DontShowAgainLabel->palette();
    labelColours.setColor(QPalette::WindowText, QColor(154, 154, 154));
    m_DontShowAgainLabel->setPalette(labelColours);

    PB_OK1 = new QPushButton(DialogStrings::IDS_OK(), this);
    PB_OK1->setObjectName(QStringLiteral("PB_OK1"));
    PB_OK1->setGeometry(551, 415, 88, 22);
    PB_OK1->setAutoDefault(false);
    KeyHandling::SetAnswerButtons(PB_OK1, PB_OK1);
    connect(PB_OK1, &QPushButton::clicked, this, &WelcomeTamsin::PB_OK1_Action);

    Utils::PositionWindowOnThisDevice(this, 0, Utils::ePlacement::Centered);
    Event_Open();
}

void WelcomeTamsin::Event_Open() {
    setAutoFillBackground(false);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    mDontShowAgainIndex = PrefKeys::kDontShowFirstTimeVideo.Name();
    m_DontShowAgain->setChecked(false);
}

void WelcomeTamsin::Event_Close() {
    if (Globals::gNewPrefs)
        Globals::gNewPrefs->SetValue(mDontShowAgainIndex, m_DontShowAgain->isChecked());
}

void WelcomeTamsin::LoadPage(const QFileInfo& page) {
    QFile file(page.absoluteFilePath());
    if (!page.isFile() || !file.open(QIODevice::ReadOnly))
        throw framework::IOException(QStringLiteral("The help page cannot be read: ") + page.filePath());
    file.close();

    // Links may lead to the other pages of the help folder (or of the page's own folder outside it), no further.
    const QString path = page.canonicalFilePath();
    const bool inHelpFolder = App::fHelpFolder && !HelpPageView::InsideFolder(path, *App::fHelpFolder).isEmpty();
    mHelpRoot = inHelpFolder ? *App::fHelpFolder : page.absoluteDir();
    mHelpRootSet = true;
    static_cast<HelpPageView*>(HTMLViewer1)->SetHelpRoot(mHelpRoot);
    HTMLViewer1->setSource(QUrl::fromLocalFile(path));
}

bool WelcomeTamsin::IsInsideHelp(const QString& localFile) const {
    return mHelpRootSet && !HelpPageView::InsideFolder(localFile, mHelpRoot).isEmpty();
}

bool WelcomeTamsin::HTMLViewer1_CancelLoad(const QString& address) {
    // Judged by the address's scheme, never by text found somewhere inside it.
    const QUrl url = HTMLViewer1->source().resolved(QUrl(address.trimmed()));
    if (!url.isValid())
        return true;
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if ((web && !url.host().isEmpty()) || (scheme == QLatin1String("mailto") && !url.path().isEmpty())) {
        // The viewer shows no web pages itself: the page stays even when no program takes the address.
        App::OpenURL(url);
        return true;
    }
    if (url.isLocalFile() && IsInsideHelp(url.toLocalFile()))
        return false;
    return true;
}

void WelcomeTamsin::HTMLViewer_LinkClicked(const QUrl& url) {
    const QUrl target = HTMLViewer1->source().resolved(url);
    if (!HTMLViewer1_CancelLoad(target.toString()))
        HTMLViewer1->setSource(target);
}

void WelcomeTamsin::PB_OK1_Action() { accept(); }

void WelcomeTamsin::done(int result) {
    if (!mClosed) {
        mClosed = true;
        Event_Close();
    }
    QDialog::done(result);
}

void WelcomeTamsin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width() + 1, height() + 1), App::GetCustomBackColor());
}

void WelcomeTamsin::keyPressEvent(QKeyEvent* event) {
    // OK is the window's one answer: Return, Enter and Escape push it. A close from the window system ends the window
    // as OK does (the box's state is stored either way).
    if (!KeyHandling::ProcessKeyDown(this, framework::KeyText(event)))
        QDialog::keyPressEvent(event);
}

void WelcomeTamsin::DoModal(const QFileInfo& page) {
    WelcomeTamsin window;
    if (!page.filePath().isEmpty()) {
        try {
            window.LoadPage(page);
        } catch (...) {
            window.done(QDialog::Rejected); // stores the unticked box
            return;
        }
    }
    if (gShowHook) {
        gShowHook(window);
        window.done(QDialog::Accepted);
        return;
    }
    window.exec();
}
