/*
 * Gives the help window its tooltips, messages and search results through l10n::Lookup, each with
 * a fixed key, an English default and the language asked for. The key is written out, not taken
 * from the function's name, so renaming a function does not change the key its translations are
 * found by. The viewer reads its button tips once, while it is built, so an open window keeps them
 * when the language changes later.
 */
#include "common/help/UniHelpStrings.h"

#include "platform/l10n/Localization.h"

namespace UniHelpStrings {

QString kUHBack(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHBack"), QStringLiteral("Go Back in the History"), language);
}

QString kUHNext(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNext"), QStringLiteral("Go Forward in the History"),
                        language);
}

QString kUHHome(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHHome"), QStringLiteral("Go to the Home Page"), language);
}

// The first line of each alert UHError shows; the explanation follows after a blank line.
QString kUHErrorHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHErrorHelp"),
                        QStringLiteral("The Help System encounted a problem."), language);
}

QString kUHNoHelpFolder(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNoHelpFolder"),
                        QStringLiteral("The folder of the help pages could not be found."), language);
}

QString kUHHistory(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHHistory"), QStringLiteral("History List"), language);
}

QString kUHPrint(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHPrint"), QStringLiteral("Print the Selected Page"), language);
}

// This and the next two are the tips of the three panel buttons, which show only an icon.
QString kUHContentsTab(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHContentsTab"), QStringLiteral("Contents"), language);
}

QString kUHIndexTab(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHIndexTab"), QStringLiteral("Index"), language);
}

QString kUHSearchTab(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHSearchTab"), QStringLiteral("Search"), language);
}

QString kUHSearchBtn(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHSearchBtn"), QStringLiteral("Find"), language);
}

QString kUHTopicPrevious(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHTopicPrevious"), QStringLiteral("Select the Previous Topic"),
                        language);
}

QString kUHTopicNext(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHTopicNext"), QStringLiteral("Select the Next Topic"),
                        language);
}

// The size buttons change the lists, the two text fields and the status line, not the page.
QString kUHTextSizeSmaller(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHTextSizeSmaller"), QStringLiteral("Make List Text Smaller"),
                        language);
}

QString kUHTextSizeLarger(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHTextSizeLarger"), QStringLiteral("Make List Text Bigger"),
                        language);
}

QString kUHContentsCollapse(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHContentsCollapse"), QStringLiteral("Collapse Contents List"),
                        language);
}

QString kUHContentsExpand(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHContentsExpand"), QStringLiteral("Expand Contents List"),
                        language);
}

// UHError's explanation when LoadHelpFile catches an exception while loading a page.
QString kUHNilFile(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("UniHelpStrings.kUHNilFile"),
        QStringLiteral(
            "The requested file is either invalid or could not be found or there is not enough memory to open it."),
        language);
}

// The %1 takes the reader's error text; a translation without it would lose the cause. The same
// holds for the index message below.
QString kUHNoContents(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNoContents"),
                        QStringLiteral("The contents list could not be read: %1"), language);
}

QString kUHNoIndex(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNoIndex"), QStringLiteral("The index could not be read: %1"),
                        language);
}

// Used for two or more hits, with the count in %1: 7 hits give "7 pages found." One hit and none
// have texts of their own below.
QString kUHFound(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHFound"), QStringLiteral("%1 pages found."), language);
}

QString kUHFoundOne(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHFoundOne"), QStringLiteral("1 page found."), language);
}

// Shown twice after a search without hits: as the list's only row and in the status line.
QString kUHNotFound(const QString& language) {
    return l10n::Lookup(QStringLiteral("UniHelpStrings.kUHNotFound"),
                        QStringLiteral("No page holds all of these words."), language);
}

} // namespace UniHelpStrings
