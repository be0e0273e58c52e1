#include "common/help/HelpPageView.h"

#include "platform/files/CappedRead.h"

#include <QDesktopServices>

namespace {

HelpPageView::ExternalOpener& Opener() {
    static HelpPageView::ExternalOpener opener;
    return opener;
}

bool IsWithin(const QString& path, const QDir& root) {
    const QString base = root.canonicalPath();
    return !base.isEmpty() && !path.isEmpty() && (path == base || path.startsWith(base + QLatin1Char('/')));
}

QUrl WithoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

} // namespace

HelpPageView::HelpPageView(QWidget* parent) : QTextBrowser(parent) {
    // Every link passes FollowLink; the view follows none by itself.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpPageView::FollowLink);
}

void HelpPageView::SetHelpRoot(const QDir& root) { mRoot = root; }

HelpPageView::ExternalOpener HelpPageView::SetExternalOpener(ExternalOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

QString HelpPageView::InsidePath(const QUrl& url) const {
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    const QString path = info.canonicalFilePath();
    const std::optional<QDir>& root = mRoot ? mRoot : mPageFolder;
    if (!info.isFile() || !root || !IsWithin(path, *root))
        return {};
    return path;
}

bool HelpPageView::LoadPage(const QFileInfo& file) {
    if (!mRoot)
        mPageFolder = file.absoluteDir();
    const QString path = InsidePath(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (path.isEmpty())
        return false;
    const QUrl url = QUrl::fromLocalFile(path);
    if (WithoutFragment(source()) == url)
        reload();
    else
        setSource(url);
    return true;
}

QFileInfo HelpPageView::CurrentPage() const {
    const QUrl shown = source();
    return shown.isLocalFile() ? QFileInfo(shown.toLocalFile()) : QFileInfo();
}

void HelpPageView::FollowLink(const QUrl& link) {
    // Judged by the resolved address's scheme, never by text found somewhere inside it.
    const QUrl target = source().resolved(link);
    const QString scheme = target.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !target.host().isEmpty()) {
        if (Opener())
            Opener()(target);
        else
            QDesktopServices::openUrl(target);
        return;
    }
    if (!InsidePath(WithoutFragment(target)).isEmpty())
        setSource(target);
}

QVariant HelpPageView::loadResource(int type, const QUrl& name) {
    Q_UNUSED(type);
    QUrl url = name;
    if (url.isRelative()) {
        const QUrl base = document()->baseUrl().isEmpty() ? source() : document()->baseUrl();
        url = base.resolved(name);
    }
    const QString path = InsidePath(WithoutFragment(url));
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> content = files::ReadCapped(path, kFileCap);
    if (!content)
        return {};
    return *content;
}
