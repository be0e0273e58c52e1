/*
 * Tests Lookup and the choice of language against translation files that the cases write into a
 * folder of their own. The fixture points the process-wide translations folder there and puts
 * folder, language and environment back afterwards, so the cases do not depend on their order.
 * They go from no files at all over the choice of language, the file format and the noticing of
 * changed files to the sources of the current language. Getting back the default passed in means
 * that no translation was used, so the defaults differ from the texts in the files.
 */
#include "platform/l10n/Localization.h"

#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mSavedLanguage = qgetenv("TAMSIN_LANGUAGE");
        mFolder = mHome.Path(QStringLiteral("l10n"));
        ASSERT_TRUE(QDir().mkpath(mFolder));
        l10n::SetTranslationsFolder(mFolder);
    }
    void TearDown() override {
        // Folder and language live in a static of the library and would otherwise reach the next
        // case; empty values restore the defaults.
        l10n::SetTranslationsFolder({});
        l10n::SetCurrentLanguage({});
        // A null value means that the variable was not set; putting back an empty one instead
        // would leave it set.
        if (mSavedLanguage.isNull())
            qunsetenv("TAMSIN_LANGUAGE");
        else
            qputenv("TAMSIN_LANGUAGE", mSavedLanguage);
    }
    // Writes a translation file the way an editor that replaces files would.
    void Write(const QString& language, const QByteArray& content) {
        // commit renames a finished temporary file over the old one, so the path leads to a new
        // file after each call.
        QSaveFile file(mFolder + u'/' + language + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        ASSERT_TRUE(file.commit());
    }

    testsupport::PrivateHome mHome;
    QString mFolder;
    QByteArray mSavedLanguage;
};

TEST_F(LocalizationTest, DefaultsComeBackByteForByteWithoutTranslations) {
    // Texts that a careless pass could change: a blank at the end, a carriage return, a tab, and a
    // backslash followed by n, which must stay two characters since only texts from files are
    // unescaped.
    const QString defaults[] = {QStringLiteral("Display Name: "), QStringLiteral("Non-Gamma\r"),
                                QStringLiteral("On\nOff"), QStringLiteral("\tÄ \\n "), QString()};
    // No files exist here. The empty code falls back to the current "de"; "../../etc/passwd" is
    // cut at its first dot, which leaves nothing, so it never becomes part of a path.
    for (const char* language : {"de", "en", "", "fr_FR.UTF-8", "../../etc/passwd"}) {
        l10n::SetCurrentLanguage(QStringLiteral("de"));
        for (const QString& text : defaults) {
            const QString result = l10n::Lookup(QStringLiteral("STRs.IDS_Any"), text, QString::fromLatin1(language));
            EXPECT_EQ(result.toUtf8(), text.toUtf8()) << language;
        }
    }
}

TEST_F(LocalizationTest, ExplicitLanguageWinsOverTheCurrentOne) {
    Write(QStringLiteral("de"), "STRs.IDS_Yes\tJa\nSTRs.IDS_Name\tAnzeigename: \n");
    Write(QStringLiteral("fr"), "STRs.IDS_Yes\tOui\n");
    // Stored as "fr": the region is cut off at the underscore, so fr.txt serves this code too.
    l10n::SetCurrentLanguage(QStringLiteral("fr_CA"));
    EXPECT_EQ(l10n::CurrentLanguage(), QStringLiteral("fr"));

    EXPECT_EQ(l10n::Lookup(QStringLiteral("STRs.IDS_Yes"), QStringLiteral("Yes")), QStringLiteral("Oui"));
    for (const char* german : {"de", "de_DE", "de-DE", "DE"})
        EXPECT_EQ(l10n::Lookup(QStringLiteral("STRs.IDS_Yes"), QStringLiteral("Yes"), QString::fromLatin1(german)),
                  QStringLiteral("Ja"))
            << german;
    // The blank before the line end belongs to the text and must not be trimmed.
    EXPECT_EQ(l10n::Lookup(QStringLiteral("STRs.IDS_Name"), QStringLiteral("Display Name: "), QStringLiteral("de")),
              QStringLiteral("Anzeigename: "));
    // A key the language lacks, and English, give the default.
    EXPECT_EQ(l10n::Lookup(QStringLiteral("STRs.IDS_Name"), QStringLiteral("Display Name: ")),
              QStringLiteral("Display Name: "));
    // "en_GB" is reduced to "en", for which the default comes back before any file is looked for.
    EXPECT_EQ(l10n::Lookup(QStringLiteral("STRs.IDS_Yes"), QStringLiteral("Yes"), QStringLiteral("en_GB")),
              QStringLiteral("Yes"));
}

TEST_F(LocalizationTest, FileFormatEscapesCommentsAndMalformedLines) {
    // The BOM stands right before a '#' line that holds a tab, so that line is dropped only if the
    // BOM is skipped first. In A.BadUtf8 the byte C3 needs a following byte from 80 to BF, and 28
    // is none. The literal of A.Umlaut is split before its last "e", since that letter would
    // otherwise be read as a further hex digit after 9F.
    Write(QStringLiteral("de"), "\xEF\xBB\xBF# comment\tnot an entry\n"
                                "\n"
                                "A.Escapes\tEin\\nAus\\r\\tTab\\\\Ende\n"
                                "A.Crlf\tZeile\r\n"
                                "A.NoTab Ohne Tabulator\n"
                                "\tOhne Schl\xC3\xBCssel\n"
                                "A.BadEscape\tx\\q\n"
                                "A.Trailing\tx\\\n"
                                "A.BadUtf8\t\xC3\x28\n"
                                "A.Umlaut\tGr\xC3\xB6\xC3\x9F"
                                "e\n"
                                "A.InnerTab\tmit\tTab\n"
                                "A.Last\tohne Zeilenende");
    const auto de = [](const char* key) {
        return l10n::Lookup(QString::fromLatin1(key), QStringLiteral("<default>"), QStringLiteral("de"));
    };
    EXPECT_EQ(de("A.Escapes"), QStringLiteral("Ein\nAus\r\tTab\\Ende"));
    EXPECT_EQ(de("A.Crlf"), QStringLiteral("Zeile"));
    EXPECT_EQ(de("A.Umlaut"), QStringLiteral("Größe"));
    // Only the first tab separates; a further one belongs to the text.
    EXPECT_EQ(de("A.InnerTab"), QStringLiteral("mit\tTab"));
    EXPECT_EQ(de("A.Last"), QStringLiteral("ohne Zeilenende"));
    // Keys under which the dropped lines could turn up if they were taken after all: the text
    // before the tab, the whole line where there is no tab, and the empty key for the line that
    // starts with one.
    for (const char* skipped :
         {"# comment", "A.NoTab", "A.NoTab Ohne Tabulator", "", "A.BadEscape", "A.Trailing", "A.BadUtf8"})
        EXPECT_EQ(de(skipped), QStringLiteral("<default>")) << skipped;
}

TEST_F(LocalizationTest, ChangedOrOversizedFileIsReadAgain) {
    const auto lookup = [] {
        return l10n::Lookup(QStringLiteral("A.Key"), QStringLiteral("Key"), QStringLiteral("de"));
    };
    Write(QStringLiteral("de"), "A.Key\tErster\n");
    EXPECT_EQ(lookup(), QStringLiteral("Erster"));
    Write(QStringLiteral("de"), "A.Key\tZweiter\n"); // same size, new file
    EXPECT_EQ(lookup(), QStringLiteral("Zweiter"));

    // Changed in place (same inode and size): the modification time tells.
    {
        // ReadWrite opens the existing file without truncating it, and "Dritter" is as long as
        // "Zweiter", so 14 bytes are written over 14 and neither inode nor size gives the change
        // away.
        QFile file(mFolder + QStringLiteral("/de.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write("A.Key\tDritter\n");
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(lookup(), QStringLiteral("Dritter"));

    QByteArray huge("A.Key\tRiesig\n");
    // One good line and then 8 MiB of '#' bring the file 13 bytes over the limit. The first line
    // alone would parse, so getting the default shows that the whole file is refused and that
    // "Dritter" is not kept from before.
    huge.append(QByteArray(8 * 1024 * 1024, '#'));
    Write(QStringLiteral("de"), huge);
    EXPECT_EQ(lookup(), QStringLiteral("Key"));

    QFile::remove(mFolder + QStringLiteral("/de.txt"));
    EXPECT_EQ(lookup(), QStringLiteral("Key"));
}

TEST_F(LocalizationTest, CurrentLanguageSources) {
    struct Case {
        const char* override;
        const char* environment; // nullptr: unset
        const char* expected;
    };
    // An empty override leaves the choice to the environment, while "it" wins over a variable that
    // says "de". The last row has an override and no variable.
    const Case cases[] = {
        {"it", "de", "it"}, {"", "de_AT.UTF-8", "de"}, {"", "C", "en"}, {"", "POSIX", "en"}, {"pt-BR", nullptr, "pt"},
    };
    for (const Case& c : cases) {
        if (c.environment)
            qputenv("TAMSIN_LANGUAGE", c.environment);
        else
            qunsetenv("TAMSIN_LANGUAGE");
        l10n::SetCurrentLanguage(QString::fromLatin1(c.override));
        EXPECT_EQ(l10n::CurrentLanguage(), QString::fromLatin1(c.expected)) << c.override << " / " << c.environment;
    }
    l10n::SetCurrentLanguage({});
    qunsetenv("TAMSIN_LANGUAGE");
    const QString system = l10n::CurrentLanguage();
    // The system's language differs from machine to machine, so only its length is checked; the
    // "en" used when it cannot be told fits as well.
    EXPECT_TRUE(system.size() == 2 || system.size() == 3) << system.toStdString();
}

} // namespace
