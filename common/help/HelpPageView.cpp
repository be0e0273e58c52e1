#include "common/help/HelpPageView.h"

#include "platform/files/CappedRead.h"

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace {

HelpPageView::ExternalOpener& Opener() {
    static HelpPageView::ExternalOpener opener;
    return opener;
}

QUrl WithoutFragment(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

// What a refused resource answers. Never nothing: for a resource the view does not give, the text document opens
// the named file itself, and Qt's image handler loads a picture it got no image for with QImage::load, absolute
// paths and names relative to the working folder alike, uncapped (a FIFO there blocks). A blank pixel and empty
// bytes keep both from reading anything.
QVariant Refused(int type) {
    if (type == QTextDocument::ImageResource) {
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
    return QByteArray();
}

QString PageAround(const QString& body) {
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

} // namespace

HelpItemKind HelpItemKindOf(const QString& fileName) {
    // The first kind whose marks the name holds anywhere, in any case; a text mark wins over all others.
    struct Marks {
        HelpItemKind kind;
        std::initializer_list<const char*> marks;
    };
    static const Marks kKinds[] = {
        {HelpItemKind::Text, {".txt"}},
        {HelpItemKind::Picture, {".jpeg", ".jpg", ".gif", ".png"}},
        {HelpItemKind::Movie, {".mov", ".mpeg", ".mpg", ".avi", ".swf"}},
        {HelpItemKind::Sound, {".mp3", ".mp2", ".aif", ".wav", ".mid"}},
        {HelpItemKind::Html, {".htm"}},
    };
    const QString name = fileName.toLower();
    for (const Marks& kind : kKinds)
        for (const char* mark : kind.marks)
            if (name.contains(QLatin1String(mark)))
                return kind.kind;
    return HelpItemKind::None;
}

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

QString HelpPageView::InsideFolder(const QString& localFile, const QDir& folder) {
    const QFileInfo info(localFile);
    const QString path = info.canonicalFilePath();
    const QString base = folder.canonicalPath();
    if (!info.isFile() || base.isEmpty() || path.isEmpty() || !path.startsWith(base + QLatin1Char('/')))
        return {};
    return path;
}

QString HelpPageView::InsidePath(const QUrl& url) const {
    const std::optional<QDir>& root = mRoot ? mRoot : mPageFolder;
    if (!url.isLocalFile() || !root)
        return {};
    return InsideFolder(url.toLocalFile(), *root);
}

bool HelpPageView::LoadPage(const QFileInfo& file) {
    if (!mRoot)
        mPageFolder = file.absoluteDir();
    const QString path = InsidePath(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (path.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    switch (HelpItemKindOf(file.fileName())) {
    case HelpItemKind::None:
        return false;
    case HelpItemKind::Html:
        ShowAt(path, {});
        return true;
    case HelpItemKind::Text: {
        const std::optional<QByteArray> content = files::ReadCapped(path, kFileCap);
        if (!content)
            return false;
        ShowAt(path, PageAround(QStringLiteral("<pre>") + QString::fromUtf8(*content).toHtmlEscaped() +
                                QStringLiteral("</pre>")));
        return true;
    }
    case HelpItemKind::Picture:
        ShowAt(path,
               PageAround(QStringLiteral("<img src=\"") +
                          QString::fromLatin1(QUrl::toPercentEncoding(name)).toHtmlEscaped() + QStringLiteral("\">")));
        return true;
    case HelpItemKind::Movie:
    case HelpItemKind::Sound:
        // The view plays no media: the page names the file.
        ShowAt(path, PageAround(QStringLiteral("<p>") + name.toHtmlEscaped() + QStringLiteral("</p>")));
        return true;
    }
    return false;
}

bool HelpPageView::LoadPage(const QString& html, const QFileInfo& file) {
    if (!mRoot)
        mPageFolder = file.absoluteDir();
    const QString path = InsidePath(QUrl::fromLocalFile(file.absoluteFilePath()));
    if (path.isEmpty())
        return false;
    ShowAt(path, html.isNull() ? QStringLiteral("") : html);
    return true;
}

void HelpPageView::ShowAt(const QString& path, const QString& html) {
    const QUrl url = QUrl::fromLocalFile(path);
    mPendingPath = html.isNull() ? QString() : path;
    mPendingHtml = html;
    if (WithoutFragment(source()) == url)
        reload();
    else
        setSource(url, QTextDocument::HtmlResource);
    mPendingPath.clear();
    mPendingHtml.clear();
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
    const QString path = InsidePath(WithoutFragment(target));
    if (path.isEmpty())
        return;
    // A page opens at its anchor; anything else is shown by its kind.
    if (HelpItemKindOf(QFileInfo(path).fileName()) == HelpItemKind::Html)
        setSource(target, QTextDocument::HtmlResource);
    else
        LoadPage(QFileInfo(path));
}

void HelpPageView::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    QTextBrowser::doSetSource(name, type);
    // The text layout draws list bullets in the view's palette text colour, not in the text's own: take the colour
    // the page gives its first list item's text (a page's style sheet sets light text on a dark ground).
    QPalette colours = palette();
    colours.setBrush(QPalette::Text, QApplication::palette(this).brush(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.textList() || block.begin().atEnd())
            continue;
        const QBrush own = block.begin().fragment().charFormat().foreground();
        if (own.style() != Qt::NoBrush)
            colours.setBrush(QPalette::Text, own);
        break;
    }
    setPalette(colours);
}

QVariant HelpPageView::loadResource(int type, const QUrl& name) {
    QUrl url = name;
    if (url.isRelative()) {
        const QUrl base = document()->baseUrl().isEmpty() ? source() : document()->baseUrl();
        url = base.resolved(name);
    }
    const QString path = InsidePath(WithoutFragment(url));
    if (path.isEmpty())
        return Refused(type);
    if (type == QTextDocument::HtmlResource && !mPendingPath.isEmpty() && path == mPendingPath)
        return mPendingHtml;
    const std::optional<QByteArray> content = files::ReadCapped(path, kFileCap);
    if (!content)
        return Refused(type);
    return *content;
}
