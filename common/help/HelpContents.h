#pragma once

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTextDocument>

// The contents, index and full-text search of a help folder, as the help viewer window lists them.

// One row of the contents ("uhtoc.xml") or of the index ("uhindex.xml"). A chapter of the contents holds rows of
// its own and may name a page too; a file is a path relative to the help folder.
struct HelpTopic {
    QString title;
    QString file;
    QList<HelpTopic> children;
    bool chapter = false;
};

// Largest contents or index file read, and deepest nesting of its elements.
constexpr qint64 kHelpListFileCap = 1024 * 1024;
constexpr int kHelpListDepth = 32;

// The contents and index files, read through the XML front (no DTD, bounded depth and size). Contents:
//   <toc><chapter title="…" file="…(optional)"><page title="…" file="…"/>…</chapter><page …/></toc>
// Index: <index><entry title="…" file="…"/>…</index>, sorted by title, letter case ignored. Rows without a title
// are left out. On a file that is missing, too large, malformed or too deep: no rows, and *error says why.
QList<HelpTopic> ReadHelpContents(const QString& path, QString* error = nullptr);
QList<HelpTopic> ReadHelpIndex(const QString& path, QString* error = nullptr);

// A page the full-text search found.
struct HelpSearchHit {
    QFileInfo page;
    QString title; // the page's <title>, else its file name
    int hits = 0;  // occurrences of all the words together
};

// The full-text search over the HTML pages lying directly in the folder: the pages whose text as the view shows it
// (without tags, titles, styles and scripts, its character references decoded) holds every word of the search
// text, letter case ignored; most hits first. So "R&D" finds the text written "R&amp;D" and "<b>" the text "<b>",
// never a tag. Pages are capped reads of regular files inside the folder; one that cannot be read is passed over.
QList<HelpSearchHit> SearchHelpFolder(const QDir& folder, const QString& searchText);

// Marks every occurrence of the search words in the document's text, letter case ignored, longer hits first where
// two begin together, none overlapping: the text the page shows, so "<b>" finds the text "<b>" and no word is looked
// for in markup. Only the colours of the hits change. The number of hits marked.
int MarkSearchHits(QTextDocument& document, const QString& searchText);
