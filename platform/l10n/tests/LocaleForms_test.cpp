/*
 * Checks the number, list and date forms under several default locales, since the l10n functions
 * take no locale and follow QLocale's default. LocaleScope sets that default for one round of a
 * loop. The first case runs numbers and lists through a table with the expected texts per locale.
 * The second writes and reads file dates, where the result must not depend on the locale, and then
 * shows some of them in the German form.
 */
#include "platform/l10n/LocaleForms.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The default locale for one case; the one before comes back afterwards.
class LocaleScope {
public:
    // QLocale's default constructor copies the current default, and members are built before this
    // body runs, so mSaved holds the locale from before the change.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(mSaved); }

private:
    QLocale mSaved;
};

const QLocale kGerman(QLocale::German, QLocale::Germany);

// Numbers carry the locale's mark and sign, and a list's separator is never the decimal mark.
TEST(LocaleForms, NumbersAndListsFollowTheLocaleAndStayReadable) {
    struct Case {
        QLocale locale;
        const char* negative;
        const char* fixed;
        const char* list;
        const char* filled; // the comma outside the placeholders stays
    } cases[] = {{QLocale::c(), "-0.304", "1234.5", "0.304, 0.319", "White (0.304,0.319,120.5) old=0.304,0.319 1,5"},
                 {kGerman, "-0,304", "1234,5", "0,304; 0,319", "White (0,304; 0,319; 120,5) old=0,304; 0,319 1,5"},
                 {QLocale(QLocale::English, QLocale::UnitedStates), "-0.304", "1234.5", "0.304, 0.319",
                  "White (0.304,0.319,120.5) old=0.304,0.319 1,5"},
                 {QLocale(QLocale::French, QLocale::France), "-0,304", "1234,5", "0,304; 0,319",
                  "White (0,304; 0,319; 120,5) old=0,304; 0,319 1,5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        const LocaleScope scope(c.locale);
        // Goes in as text with a dot, so only sign and mark may change: "-0.304" becomes "-0,304"
        // in German.
        EXPECT_EQ(l10n::ShownNumber(QStringLiteral("-0.304")), QString::fromUtf8(c.negative));
        // Large enough for a group separator, which must not appear: "1234,5" and not "1.234,5".
        EXPECT_EQ(l10n::ShownNumber(1234.5, 1), QString::fromUtf8(c.fixed));
        EXPECT_EQ(l10n::ShownList({l10n::ShownNumber(0.304, 3), l10n::ShownNumber(0.319, 3)}),
                  QString::fromUtf8(c.list));
        // The separators are exchanged before the numbers go in; afterwards "0,304,0,319" would no
        // longer show which comma separates. The replacements are case-sensitive, so %y and %Y are
        // filled separately.
        const QString filled = l10n::ListedPlaceholders(QStringLiteral("White (%x,%y,%Y) old=%4%,%5% 1,5"))
                                   .replace(QStringLiteral("%x"), l10n::ShownNumber(0.304, 3))
                                   .replace(QStringLiteral("%y"), l10n::ShownNumber(0.319, 3))
                                   .replace(QStringLiteral("%Y"), l10n::ShownNumber(120.5, 1))
                                   .replace(QStringLiteral("%4%"), l10n::ShownNumber(0.304, 3))
                                   .replace(QStringLiteral("%5%"), l10n::ShownNumber(0.319, 3));
        EXPECT_EQ(filled, QString::fromUtf8(c.filled));
    }
}

// Files hold one form whatever the locale, and every form earlier versions wrote reads back to its moment.
TEST(LocaleForms, FileDatesHaveOneFormAndOlderFormsReadBack) {
    // An afternoon time with a one-digit second: it shows the leading zero of "07" and needs the
    // PM of the 12-hour form.
    const QDateTime moment(QDate(2026, 12, 19), QTime(14, 59, 7));
    for (const QLocale& locale : {QLocale::c(), kGerman}) {
        const LocaleScope scope(locale);
        EXPECT_EQ(l10n::FileDateTime(moment), QStringLiteral("2026-12-19T14:59:07"));
        // The older forms come from the German, C and US English locales, and each is read under
        // both defaults, so the user's own locale alone would not be enough. Forms without seconds
        // come back with second 0, and the year "26" as 2026.
        struct Case {
            const char* text;
            QDateTime expected;
        } cases[] = {{"2026-12-19T14:59:07", moment},
                     {"19.12.26 14:59", QDateTime(QDate(2026, 12, 19), QTime(14, 59))},
                     {"19 Dec 2026 14:34:50", QDateTime(QDate(2026, 12, 19), QTime(14, 34, 50))},
                     {"12/19/26 2:59 PM", QDateTime(QDate(2026, 12, 19), QTime(14, 59))},
                     {"  2026-12-19T14:59:07 ", moment},
                     {"yesterday", QDateTime()},
                     {"", QDateTime()}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " under " + locale.name().toStdString());
            const QDateTime read = l10n::ReadFileDateTime(QString::fromUtf8(c.text));
            // Validity comes first: "yesterday" and the empty text have no moment to compare.
            EXPECT_EQ(read.isValid(), c.expected.isValid());
            if (c.expected.isValid()) {
                EXPECT_EQ(read, c.expected);
            }
        }
    }
    // Shown in the locale's short form; a text that is no moment as it stands.
    const LocaleScope scope(kGerman);
    // The German short form has no seconds, so the 07 is dropped. The next text, written in
    // another locale's form, is first read to its moment and then shown the same way.
    EXPECT_EQ(l10n::ShownDateTime(QStringLiteral("2026-12-19T14:59:07")), QStringLiteral("19.12.26 14:59"));
    EXPECT_EQ(l10n::ShownDateTime(QStringLiteral("19 Dec 2026 14:34:50")), QStringLiteral("19.12.26 14:34"));
    EXPECT_EQ(l10n::ShownDateTime(QStringLiteral("yesterday")), QStringLiteral("yesterday"));
}

} // namespace
