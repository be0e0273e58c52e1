#include "calibrator/texts/tests/TextConstantsTable.h"

#include "platform/l10n/Localization.h"
#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

namespace {

using texts_test::kConstants;
using texts_test::kForwarders;

QString Text(const char16_t* text) { return QString::fromUtf16(text); }
// Texts are compared as UTF-8 bytes, which also makes failures readable.
std::string U8(const QString& text) { return text.toUtf8().toStdString(); }

// A private home with an empty translations folder; the current language is set by each test.
class TextConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mFolder = mHome.Path(QStringLiteral("l10n"));
        ASSERT_TRUE(QDir().mkpath(mFolder));
        l10n::SetTranslationsFolder(mFolder);
    }
    void TearDown() override {
        l10n::SetTranslationsFolder({});
        l10n::SetCurrentLanguage({});
    }
    // Writes the translation file of language from key/text pairs.
    void WriteTranslations(const QString& language, const QList<std::pair<QString, QString>>& entries) {
        QByteArray content;
        for (const auto& [key, text] : entries)
            content += key.toUtf8() + '\t' + text.toUtf8() + '\n';
        QSaveFile file(mFolder + u'/' + language + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        ASSERT_TRUE(file.commit());
    }
    static QString Translated(const QString& key) { return QStringLiteral("de:") + key; }

    testsupport::PrivateHome mHome;
    QString mFolder;
};

TEST_F(TextConstantsTest, EveryConstantReturnsItsEnglishDefaultByteForByte) {
    QSet<QString> keys;
    for (const auto& c : kConstants)
        EXPECT_FALSE(keys.contains(Text(c.key))) << "duplicate key " << Text(c.key).toStdString();
    for (const auto& c : kConstants)
        keys.insert(Text(c.key));

    // No translation file exists, whatever language is current or asked for.
    l10n::SetCurrentLanguage(QStringLiteral("de"));
    for (const char* language : {"", "en", "de", "fr"}) {
        for (const auto& c : kConstants) {
            EXPECT_EQ(U8(c.function(QString::fromLatin1(language))), U8(Text(c.english)))
                << Text(c.key).toStdString() << " in '" << language << "'";
        }
        for (const auto& f : kForwarders)
            EXPECT_EQ(U8(f.forwarder()), U8(Text(f.english))) << Text(f.ownKey).toStdString();
    }
}

// The programs' own web addresses lie under the reserved ".example" domain: no text names a host anyone can register.
TEST_F(TextConstantsTest, EveryWebAddressInTheTextsIsUnderTheReservedExampleDomain) {
    const QRegularExpression address(QStringLiteral(R"((?:https?://|www\.)[^\s"'<>]+)"),
                                     QRegularExpression::CaseInsensitiveOption);
    int addresses = 0;
    for (const auto& c : kConstants) {
        const QString text = c.function({});
        for (auto match = address.globalMatch(text); match.hasNext();) {
            const QString found = match.next().captured();
            const QUrl url = QUrl::fromUserInput(found);
            ++addresses;
            EXPECT_TRUE(url.host().endsWith(QStringLiteral(".example")))
                << Text(c.key).toStdString() << ": " << U8(found);
        }
    }
    EXPECT_GT(addresses, 0); // the table holds addresses, so the pattern finds them
}

TEST_F(TextConstantsTest, EveryConstantIsTranslatedUnderModuleDotConstant) {
    QList<std::pair<QString, QString>> entries;
    for (const auto& c : kConstants)
        entries.append({Text(c.key), Translated(Text(c.key))});
    WriteTranslations(QStringLiteral("de"), entries);

    // An explicit language wins over the current one; the empty language follows the current one.
    l10n::SetCurrentLanguage(QStringLiteral("en"));
    for (const auto& c : kConstants) {
        const QString key = Text(c.key);
        EXPECT_EQ(U8(c.function(QStringLiteral("de"))), U8(Translated(key))) << key.toStdString();
        EXPECT_EQ(U8(c.function(QString())), U8(Text(c.english))) << key.toStdString();
    }
    l10n::SetCurrentLanguage(QStringLiteral("de"));
    for (const auto& c : kConstants) {
        const QString key = Text(c.key);
        EXPECT_EQ(U8(c.function(QString())), U8(Translated(key))) << key.toStdString();
        EXPECT_EQ(U8(c.function(QStringLiteral("en"))), U8(Text(c.english))) << key.toStdString();
    }
}

TEST_F(TextConstantsTest, ForwardersReturnTheirTargetInTheCurrentLanguage) {
    // The forwarders' own names carry translations too: they must never be used.
    QList<std::pair<QString, QString>> entries;
    for (const auto& f : kForwarders) {
        entries.append({Text(f.targetKey), Translated(Text(f.targetKey))});
        entries.append({Text(f.ownKey), QStringLiteral("own key used")});
    }
    WriteTranslations(QStringLiteral("de"), entries);

    l10n::SetCurrentLanguage(QStringLiteral("en"));
    for (const auto& f : kForwarders)
        EXPECT_EQ(U8(f.forwarder()), U8(Text(f.english))) << Text(f.ownKey).toStdString();

    l10n::SetCurrentLanguage(QStringLiteral("de"));
    for (const auto& f : kForwarders)
        EXPECT_EQ(U8(f.forwarder()), U8(Translated(Text(f.targetKey)))) << Text(f.ownKey).toStdString();
}

} // namespace
