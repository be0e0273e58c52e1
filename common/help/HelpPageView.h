#pragma once

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <optional>

// What a help item is, told from its file name alone: the first of these that the name contains anywhere, letter
// case ignored, decides (".txt"; ".jpeg", ".jpg", ".gif", ".png"; ".mov", ".mpeg", ".mpg", ".avi", ".swf"; ".mp3",
// ".mp2", ".aif", ".wav", ".mid"; ".htm"). None: the item is not shown.
enum class HelpItemKind { None, Text, Picture, Movie, Sound, Html };
HelpItemKind HelpItemKindOf(const QString& fileName);

// The HTML view of the help pages. It shows local pages only: a page and the pictures and style sheets it names
// are read from regular files inside its help folder, never more than kFileCap bytes each. A link to another page
// inside that folder opens in the view, an http or https link is handed to the desktop's browser, and everything
// else (remote pictures, files outside the folder, other schemes) is neither loaded nor followed: a refused picture
// is a blank pixel, a refused style sheet or page empty, and nothing else opens the file in their place.
class HelpPageView : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr qint64 kFileCap = 4 * 1024 * 1024;

    explicit HelpPageView(QWidget* parent = nullptr);

    // The folder whose files the view may read; until one is set, the folder of each page loaded.
    void SetHelpRoot(const QDir& root);
    // Shows the file (again, when it is shown already) by its kind: an HTML page as it is, a text page as plain
    // text, a picture in a page of its own, a movie or sound as a page naming it. False, with the view unchanged,
    // when it is no regular file inside the help folder or of no kind.
    bool LoadPage(const QFileInfo& file);
    // Shows the HTML text as the page file: its relative references resolve against the file, and it becomes the
    // page shown. False, with the view unchanged, when the file is no regular file inside the help folder.
    bool LoadPage(const QString& html, const QFileInfo& file);
    // The page shown; empty before the first load.
    QFileInfo CurrentPage() const;

    // A link of the page shown, resolved against that page.
    void FollowLink(const QUrl& link);

    // The canonical path of the regular file when it lies inside the folder; empty for anything else (a missing
    // file, a folder, a file reached outside through a link or "..").
    static QString InsideFolder(const QString& localFile, const QDir& folder);

    // The desktop's browser, which web links are handed to; tests record the addresses instead (an empty function
    // restores the desktop's).
    using ExternalOpener = std::function<bool(const QUrl& url)>;
    static ExternalOpener SetExternalOpener(ExternalOpener opener);

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // The canonical path of a local file inside the help folder; empty for anything else.
    QString InsidePath(const QUrl& url) const;
    // Shows the text at the file's address (the page's own loading reads it instead of the file).
    void ShowAt(const QString& path, const QString& html);

    QString mPendingPath;
    QString mPendingHtml;

    std::optional<QDir> mRoot;
    std::optional<QDir> mPageFolder;
};
