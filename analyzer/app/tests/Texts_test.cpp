/*
 * Checks that a translation file changes the texts whose keys it names, and that other texts keep
 * their English defaults. The test writes key-tab-text lines for German into a temporary folder,
 * points l10n at it and asks the text functions for explicit languages.
 */
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "platform/l10n/Localization.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Equal defaults stay separate keys; the element name of the results document is no translated text.
TEST(Texts, TranslationsReachOnlyTheirKeyAndNeverTheElementName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("de.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Ravel_Strings1.kCalibrationAccuracy\tFarbgenauigkeit\n"
               "Ravel_StringsCHANGED.kRavel_Title\tDisplay-Analyse\n"
               "Ravel_Strings1.kXMLGamutElementName\tFarbraum\n");
    // Closing flushes the buffered lines to disk before a lookup can read them.
    file.close();
    l10n::SetTranslationsFolder(folder.path());
    const QString de = QStringLiteral("de");
    EXPECT_EQ(Ravel_Strings1::kCalibrationAccuracy(de), QStringLiteral("Farbgenauigkeit"));
    EXPECT_EQ(Ravel_Strings1::IDS_ColorAccuracy(de), QStringLiteral("Color Accuracy"));
    EXPECT_EQ(Ravel_StringsCHANGED::kRavel_Title(de), QStringLiteral("Display-Analyse"));
    EXPECT_EQ(Ravel_StringsCHANGED::kAdvancedAnalysis(de), QStringLiteral("Display Analysis"));
    EXPECT_EQ(Ravel_Strings1::kXMLGamutElementName(de), QStringLiteral("gamut"));
    // Without an entry the default comes back character for character.
    EXPECT_EQ(Ravel_Strings1::kFilePageSetup(de), QStringLiteral("Page Setup..."));
    EXPECT_EQ(Ravel_Strings1::kMaximum(QStringLiteral("xx")), QStringLiteral("maximum"));
    EXPECT_EQ(Ravel_Strings1::kCantOpenSensor().count(QStringLiteral("#1")), 2);
    // The folder setting outlives this test but the temporary folder does not, so the reset keeps
    // later tests from looking in a deleted place.
    l10n::SetTranslationsFolder(QString());
}

} // namespace
