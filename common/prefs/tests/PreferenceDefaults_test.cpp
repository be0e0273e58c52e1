/*
 * Exercises the program's and the sibling utility's preference stores against real files in a
 * temporary home: which defaults a new file receives, which values win on reading, and what a
 * write leaves alone. A test usually writes a store file as raw bytes, opens a store on it, then
 * compares what the store returns with what the file on disk holds, because the two may rightly
 * differ. The literal tables are the expected side: the default tables fix the content of fresh
 * files, and the table of stored names is matched against PrefKeys::All(). Adding, renaming or
 * dropping a key therefore means changing these tables along with the key table.
 */
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using prefstest::ParseStoreFile;
using prefstest::PrefsTest;
using prefstest::WriteBytes;

using Defaults = std::vector<std::pair<const char*, const char*>>;

// Every key of the program's own store with the text a fresh store holds.
const Defaults kProgramDefaults = {
    {"firstRun", "True"},
    {"maxDeltaE", "30"},
    {"startupCounter", "0"},
    {"suctionCup", "False"},
    {"followSteps", "False"},
    {"showRGBSliders", "False"},
    {"programMode", "2"},
    {"sensorPort", "0"},
    {"sensorType", "1"},
    {"ICC_FileVersion", "0"},
    {"CAM_Mode", "0"},
    {"profileLocation", "1"},
    {"LCD_Native", "False"},
    {"netbook_left", "100"},
    {"netbook_top", "100"},
    {"netbook_controls", "False"},
    {"otherTarget", ""},
    {"geekLuminance", "False"},
    {"SU_Check", "False"}, // no update check until the user agrees
    {"SU_CheckAfter", "XXXXXXXX"},
    {"shareInformation", "False"}, // no consent until the user gives it
    {"SoftproofAtStartup", "False"},
    {"SoftProofIncludeSubfolders", "True"},
    {"defaultSPContentPath", "e-mpty"},
    {"SoftProofWorkingSpaceName", "Adobe RGB"},
    {"GamutWarningColorRed", "127"},
    {"GamutWarningColorGreen", "127"},
    {"GamutWarningColorBlue", "127"},
    {"hasHighBrightness", "False"},
};

// Every key of the sibling utility's store.
const Defaults kUtilityDefaults = {
    {"WendlDays", "30"},
    {"AmbientLevel", "0"},
    {"ActivityIndicator", "1"},
    {"StartupDialogs", "Always"},
    {"DismissDialogs", "30"},
    {"MeasureAmbient", "10"},
    {"CheckCertification", "1"},
    {"CheckRecalibration", "1"},
    {"LoadLookUpTables", "1"},
    {"CertifyVerilo", "7"},
    {"CertifyVediREZ", "180"},
    {"CalibrationOn", "True"},
    {"NotificationsOnStartup", "True"},
    {"AllowWhatsNewChecking", "True"},
    {"WhatsNewVersionLastSeen", "0.0"},
    {"WhatsNewVersionCurrent", "0.0"},
    {"WhatsNewExpiration", "0.0"},
    {"WhatsNewURL", ""},
    {"WhatsNewReason", ""},
    {"hasHighBrightness", "False"},
};

// The first three arguments give the path, Corvane/TamsinQuell/Preferences.xml under the
// configuration folder; the fourth appears in the file as the root's App attribute. An empty
// softProofFolder leaves defaultSPContentPath at its "e-mpty" default.
std::unique_ptr<XmlPreferences> OpenProgramStore(const QString& softProofFolder = {}) {
    return std::make_unique<XmlPreferences>(QStringLiteral("Corvane"), QStringLiteral("TamsinQuell"),
                                            QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"),
                                            softProofFolder);
}

// The folder is VireoUtility but the App attribute of a file created here is TamsinQuell, which is
// why ExpectFileHoldsExactly can demand the same attribute of both stores.
std::unique_ptr<Hxu_Prefs> OpenUtilityStore() {
    return std::make_unique<Hxu_Prefs>(QStringLiteral("Corvane"), QStringLiteral("VireoUtility"),
                                       QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell"));
}

// Comparing the count as well as looking up each key makes the match exact: with 20 utility
// defaults all found among 20 values, there is no room for an unexpected key. A failed ASSERT
// leaves only this helper, so the calling test goes on to its next check.
void ExpectFileHoldsExactly(const QString& path, const Defaults& defaults) {
    const auto file = ParseStoreFile(path);
    ASSERT_TRUE(file.wellFormed) << path.toStdString();
    EXPECT_EQ(file.rootName, QStringLiteral("Preferences"));
    EXPECT_EQ(file.rootAttributes, QStringList{QStringLiteral("App=TamsinQuell")});
    EXPECT_TRUE(file.flat);
    EXPECT_EQ(file.values.size(), qsizetype(defaults.size()));
    for (const auto& [key, value] : defaults) {
        ASSERT_TRUE(file.values.contains(QString::fromLatin1(key))) << key;
        EXPECT_EQ(file.values.value(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    }
}

TEST_F(PrefsTest, FreshStartWithAnEmptyHomeCreatesBothStoresWithEveryDefault) {
    // Nothing but an empty home folder: the preferences folder itself must be made too.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // With the variable unset the stores fall back to .config under the home folder, the path
    // spelled out below. StorePath is not used in this test for that reason.
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir(mHome.HomeDir()).isEmpty());
    {
        // The inner scope ends both stores before XDG_CONFIG_HOME is put back, so they live wholly
        // under the fallback folder.
        auto program = OpenProgramStore();
        auto utility = OpenUtilityStore();
        const QString base = mHome.HomeDir() + QStringLiteral("/.config/Corvane/");
        // The files are checked before any GetValue call, which shows that opening a store is
        // enough to write its defaults.
        ExpectFileHoldsExactly(base + QStringLiteral("TamsinQuell/Preferences.xml"), kProgramDefaults);
        ExpectFileHoldsExactly(base + QStringLiteral("VireoUtility/Preferences.xml"), kUtilityDefaults);
        for (const auto& [key, value] : kProgramDefaults)
            EXPECT_EQ(program->GetValue(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
        for (const auto& [key, value] : kUtilityDefaults)
            EXPECT_EQ(utility->GetValue(QString::fromLatin1(key)), QString::fromLatin1(value)) << key;
    }
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrefsTest, FileValuesWinOverDefaultsExceptTheTwoForcedOnes) {
    WriteBytes(StorePath(QStringLiteral("TamsinQuell")),
               "<Preferences App=\"x\"><maxDeltaE>45</maxDeltaE><suctionCup>True</suctionCup>"
               "<profileLocation>0</profileLocation><otherTarget>/t/a.tgt</otherTarget><SU_CheckAfter/>"
               "</Preferences>");
    // Opening merges the file with the defaults. maxDeltaE comes back as 45 instead of 30, while
    // the empty SU_CheckAfter element counts as missing and gets its default.
    auto store = OpenProgramStore();
    EXPECT_EQ(store->GetValueDouble(QStringLiteral("maxDeltaE")), 45.0);
    EXPECT_EQ(store->GetValue(QStringLiteral("otherTarget")), QStringLiteral("/t/a.tgt"));
    EXPECT_EQ(store->GetValue(QStringLiteral("SU_CheckAfter")), QStringLiteral("XXXXXXXX")) << "no text: default";
    // The file says True and 0 for these two keys, yet the store answers False and 1. They are the
    // forced values that kForced lists further down.
    EXPECT_FALSE(store->GetValueBoolean(QStringLiteral("suctionCup")));
    EXPECT_EQ(store->GetValueInteger(QStringLiteral("profileLocation")), 1);

    // A setter stores its own value; the next read puts the forced value back.
    store->SetValue(QStringLiteral("suctionCup"), true);
    // The file is looked at before the key is read again, so it shows the setter's own write: True
    // on disk, False from the next read.
    EXPECT_EQ(ParseStoreFile(StorePath(QStringLiteral("TamsinQuell"))).values.value(QStringLiteral("suctionCup")),
              QStringLiteral("True"));
    EXPECT_FALSE(store->GetValueBoolean(QStringLiteral("suctionCup")));
}

TEST_F(PrefsTest, SharingCountsAsRefusedUntilTheFirstRunQuestionIsAnsweredYes) {
    // While firstRun is True the answer is false whatever shareInformation holds; once it is False
    // the stored text decides. The "TRUE" row requires the text to be compared without regard to
    // case.
    struct Case {
        const char* firstRun;
        const char* shareInformation;
        bool sharing;
    } cases[] = {
        {"True", "True", false}, // a file written before the question was asked
        {"True", "False", false}, {"False", "True", true}, {"False", "False", false}, {"False", "TRUE", true},
    };
    for (const auto& c : cases) {
        WriteBytes(StorePath(QStringLiteral("TamsinQuell")),
                   QByteArray("<Preferences App=\"x\"><firstRun>") + c.firstRun + "</firstRun><shareInformation>" +
                       c.shareInformation + "</shareInformation></Preferences>");
        auto store = OpenProgramStore();
        EXPECT_EQ(store->GetValueBoolean(QStringLiteral("shareInformation")), c.sharing)
            << c.firstRun << " " << c.shareInformation;
    }

    // The first-run flow: answer yes, then clear firstRun; the answer must survive.
    QFile::remove(StorePath(QStringLiteral("TamsinQuell")));
    // The file from the last case is removed first, so this store starts from defaults, with
    // firstRun True and shareInformation False.
    auto store = OpenProgramStore();
    EXPECT_FALSE(store->GetValueBoolean(QStringLiteral("shareInformation")));
    store->SetValue(QStringLiteral("shareInformation"), true);
    EXPECT_FALSE(store->GetValueBoolean(QStringLiteral("shareInformation"))) << "firstRun still pending";
    store->SetValue(QStringLiteral("firstRun"), false);
    // Nothing sets shareInformation a second time. The refusal is thus applied when the key is
    // read and must not overwrite the stored yes, or clearing firstRun would reveal a False here.
    EXPECT_TRUE(store->GetValueBoolean(QStringLiteral("shareInformation")));
    // A second store opened on the same file proves that the answer reached the disk and is not
    // just held by the first store.
    EXPECT_TRUE(OpenProgramStore()->GetValueBoolean(QStringLiteral("shareInformation")));
}

TEST_F(PrefsTest, SoftProofContentPathDefaultsToTheSampleContentWhenItExists) {
    const QString samples = mHome.Path(QStringLiteral("Samples"));
    ASSERT_TRUE(QDir().mkpath(samples));
    const QString picture = samples + QStringLiteral("/Sample.jpg");
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    // An empty or missing path gives the "e-mpty" default; an existing path becomes the default
    // itself, whether it is a folder or a single file.
    struct Case {
        QString folder;
        QString expected;
    } cases[] = {
        {QString(), QStringLiteral("e-mpty")},
        {mHome.Path(QStringLiteral("missing")), QStringLiteral("e-mpty")},
        {samples, samples},
        {picture, picture},
    };
    for (const auto& c : cases) {
        // A default goes in only where the file lacks a value, so the path stored by the previous
        // round would win over this round's folder if the file stayed.
        QFile::remove(StorePath(QStringLiteral("TamsinQuell")));
        EXPECT_EQ(OpenProgramStore(c.folder)->GetValue(QStringLiteral("defaultSPContentPath")), c.expected)
            << c.folder.toStdString();
    }
}

TEST_F(PrefsTest, SoftProofDefaultsAgainRefillOnlyWhatTheFileLacks) {
    auto store = OpenProgramStore();
    store->SetValue(QStringLiteral("GamutWarningColorRed"), int64_t{200});
    store->SetValue(QStringLiteral("SoftProofWorkingSpaceName"), QString(), true);
    // A text emptied while the store is open stays empty when read; the default does not return
    // until the defaults are filled in again.
    EXPECT_EQ(store->GetValue(QStringLiteral("SoftProofWorkingSpaceName")), QString());

    // Refilling treats the emptied name as lacking and restores "Adobe RGB", but leaves the red
    // value of 200 alone instead of resetting it to 127.
    store->SetDefaultBrindleValues();
    EXPECT_EQ(store->GetValue(QStringLiteral("SoftProofWorkingSpaceName")), QStringLiteral("Adobe RGB"));
    EXPECT_EQ(store->GetValueInteger(QStringLiteral("GamutWarningColorRed")), 200);
}

TEST_F(PrefsTest, UtilityKeysThisProgramDoesNotKnowSurviveEveryWrite) {
    WriteBytes(StorePath(QStringLiteral("VireoUtility")),
               "<Preferences App=\"VireoUtility\"><WendlDays>14</WendlDays><UtilityOnly>keep me</UtilityOnly>"
               "</Preferences>");
    auto store = OpenUtilityStore();
    // Opening has already filled in the missing defaults, and this write saves the store again.
    // UtilityOnly, which no table here names, must outlast both, and "42.00" must be kept as text,
    // not shortened to a number.
    store->SetValue(QStringLiteral("AmbientLevel"), QStringLiteral("42.00"), true);
    const auto file = ParseStoreFile(StorePath(QStringLiteral("VireoUtility")));
    EXPECT_EQ(file.values.value(QStringLiteral("UtilityOnly")), QStringLiteral("keep me"));
    EXPECT_EQ(file.values.value(QStringLiteral("WendlDays")), QStringLiteral("14"));
    EXPECT_EQ(file.values.value(QStringLiteral("AmbientLevel")), QStringLiteral("42.00"));
    EXPECT_EQ(file.values.value(QStringLiteral("CertifyVediREZ")), QStringLiteral("180"));
}

// Every element name the stores' files hold a key under, by store: what files written before hold.
constexpr auto kProgram = PrefKeys::Store::Program;
// Soft-proof keys carry a store tag of their own but live in the program's file, so three tags map
// to two files.
constexpr auto kSoftProof = PrefKeys::Store::SoftProof;
constexpr auto kUtility = PrefKeys::Store::Utility;
// The store belongs to each entry because a name alone is not unique: hasHighBrightness occurs in
// both the program's and the utility's file. Some names, such as otherCurve and RecalDays, are
// missing from the default tables because a fresh file does not hold them. An entry's position
// also serves as its test value in the last test.
const std::vector<std::pair<PrefKeys::Store, const char*>> kStoredNames = {
    {kProgram, "firstRun"},
    {kProgram, "maxDeltaE"},
    {kProgram, "startupCounter"},
    {kProgram, "suctionCup"},
    {kProgram, "followSteps"},
    {kProgram, "showRGBSliders"},
    {kProgram, "programMode"},
    {kProgram, "sensorPort"},
    {kProgram, "sensorType"},
    {kProgram, "ICC_FileVersion"},
    {kProgram, "CAM_Mode"},
    {kProgram, "profileLocation"},
    {kProgram, "LCD_Native"},
    {kProgram, "netbook_left"},
    {kProgram, "netbook_top"},
    {kProgram, "netbook_controls"},
    {kProgram, "otherTarget"},
    {kProgram, "otherCurve"},
    {kProgram, "geekLuminance"},
    {kProgram, "Dark_Mode"},
    {kProgram, "Cont_Meas_Sorvan"},
    {kProgram, "SU_Check"},
    {kProgram, "SU_CheckAfter"},
    {kProgram, "shareInformation"},
    {kProgram, "hasHighBrightness"},
    {kProgram, "productWebPage"},
    {kProgram, "dontShowAgain_FirstTimeVideo"},
    {kProgram, "dontShowAgain_IterativeGray"},
    {kProgram, "dontShowAgain_Silent_RLS_CalloutSeen"},
    {kProgram, "sharedIdentitiesTold"},
    {kSoftProof, "SoftproofAtStartup"},
    {kSoftProof, "SoftProofIncludeSubfolders"},
    {kSoftProof, "defaultSPContentPath"},
    {kSoftProof, "SoftProofWorkingSpaceName"},
    {kSoftProof, "GamutWarningColorRed"},
    {kSoftProof, "GamutWarningColorGreen"},
    {kSoftProof, "GamutWarningColorBlue"},
    {kUtility, "WendlDays"},
    {kUtility, "AmbientLevel"},
    {kUtility, "ActivityIndicator"},
    {kUtility, "StartupDialogs"},
    {kUtility, "DismissDialogs"},
    {kUtility, "MeasureAmbient"},
    {kUtility, "CheckCertification"},
    {kUtility, "CheckRecalibration"},
    {kUtility, "LoadLookUpTables"},
    {kUtility, "CertifyVerilo"},
    {kUtility, "CertifyVediREZ"},
    {kUtility, "CalibrationOn"},
    {kUtility, "NotificationsOnStartup"},
    {kUtility, "AllowWhatsNewChecking"},
    {kUtility, "WhatsNewVersionLastSeen"},
    {kUtility, "WhatsNewVersionCurrent"},
    {kUtility, "WhatsNewExpiration"},
    {kUtility, "WhatsNewURL"},
    {kUtility, "WhatsNewReason"},
    {kUtility, "hasHighBrightness"},
    {kUtility, "RecalDays"}};

// The values the program's store puts back after every read, whatever the file holds.
const QMap<QString, QString> kForced = {{QStringLiteral("suctionCup"), QStringLiteral("False")},
                                        {QStringLiteral("profileLocation"), QStringLiteral("1")}};

// Program and SoftProof both give false, which sends them to the program's file.
bool InUtilityStore(PrefKeys::Store store) { return store == PrefKeys::Store::Utility; }

class KeyTable : public PrefsTest {
protected:
    QString FileOf(PrefKeys::Store store) const {
        return StorePath(InUtilityStore(store) ? QStringLiteral("VireoUtility") : QStringLiteral("TamsinQuell"));
    }
    // The value a key reads from a fresh copy of its store.
    QString ReadAfresh(const PrefKeys::Key& key) {
        // The store is opened for this one read and destroyed afterwards, so the value comes from
        // the file and not from the memory of a store that wrote it.
        if (InUtilityStore(key.store))
            return OpenUtilityStore()->GetValue(key);
        return OpenProgramStore()->GetValue(key);
    }
};

TEST_F(KeyTable, NamesEveryStoredKeyOnceWithItsStore) {
    QSet<QString> table;
    for (const PrefKeys::Key& key : PrefKeys::All()) {
        // The store number in front keeps the two hasHighBrightness keys apart. A repeated key has
        // to be caught here, since the set would swallow it and the comparison at the end would
        // still succeed.
        const QString entry = QString::number(int(key.store)) + QLatin1Char('/') + key.Name();
        EXPECT_FALSE(table.contains(entry)) << key.name;
        table.insert(entry);
    }
    QSet<QString> stored;
    for (const auto& [store, name] : kStoredNames)
        stored.insert(QString::number(int(store)) + QLatin1Char('/') + QString::fromLatin1(name));
    // Equality works both ways: a key added to PrefKeys::All() without an entry in kStoredNames
    // fails, and so does a stored name that the key table no longer has.
    EXPECT_EQ(table, stored);
}

TEST_F(KeyTable, AbsentKeysReadTheirDefaultAndOnlyKeysWithADefaultAreWritten) {
    auto program = OpenProgramStore();
    auto utility = OpenUtilityStore();
    // Both files are parsed before the loop reads any key, so they show what opening wrote.
    const auto programFile = ParseStoreFile(FileOf(PrefKeys::Store::Program));
    const auto utilityFile = ParseStoreFile(FileOf(PrefKeys::Store::Utility));
    for (const PrefKeys::Key& key : PrefKeys::All()) {
        // The cast gives both branches of the conditional the common base type, without which the
        // two store classes could not share one reference.
        Preferences& store = InUtilityStore(key.store) ? static_cast<Preferences&>(*utility) : *program;
        // A null fallback and an empty one both read as empty text but differ on disk: otherTarget
        // has an empty default and is written as an element, while otherCurve has none and stays
        // out of the file.
        EXPECT_EQ(store.GetValue(key), QString::fromLatin1(key.fallback ? key.fallback : "")) << key.name;
        const auto& file = InUtilityStore(key.store) ? utilityFile : programFile;
        EXPECT_EQ(file.values.contains(key.Name()), key.fallback != nullptr) << key.name;
    }
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
}

TEST_F(KeyTable, EachKeyReadsItsStoredTextAndWritesUnderItsName) {
    // Files as earlier versions wrote them, every key with a value of its own.
    QByteArray program = "<Preferences App=\"TamsinQuell\">";
    // Copied while it holds just the opening tag, so each file gets its own root before the
    // elements are shared out.
    QByteArray utility = program;
    for (size_t i = 0; i < kStoredNames.size(); ++i) {
        const QByteArray name = kStoredNames[i].second;
        // The number is the position in kStoredNames, so no two elements share a text.
        // hasHighBrightness holds "stored 24" in the program's file and "stored 56" in the
        // utility's, and reading the wrong store would show.
        const QByteArray element = "<" + name + ">stored " + QByteArray::number(qulonglong(i)) + "</" + name + ">";
        (InUtilityStore(kStoredNames[i].first) ? utility : program) += element;
    }
    WriteBytes(FileOf(PrefKeys::Store::Program), program + "</Preferences>");
    WriteBytes(FileOf(PrefKeys::Store::Utility), utility + "</Preferences>");
    // Finds the text written above for a key by store and name together. An empty result means
    // that kStoredNames lacks the key, which the ASSERT in the loop reports.
    const auto storedText = [](const PrefKeys::Key& key) {
        for (size_t i = 0; i < kStoredNames.size(); ++i)
            if (kStoredNames[i].first == key.store && key.Name() == QLatin1String(kStoredNames[i].second))
                return QStringLiteral("stored ") + QString::number(i);
        return QString();
    };

    for (const PrefKeys::Key& key : PrefKeys::All()) {
        const QString stored = storedText(key);
        ASSERT_FALSE(stored.isEmpty()) << key.name;
        // The stored text is expected unless kForced names the key: maxDeltaE reads "stored 1",
        // but suctionCup reads "False" although its file holds "stored 3".
        EXPECT_EQ(ReadAfresh(key), kForced.value(key.Name(), stored)) << key.name;
    }

    // A separate pass, because these writes replace the stored texts that the loop above compares.
    for (const PrefKeys::Key& key : PrefKeys::All()) {
        const QString written = QStringLiteral("written ") + key.Name();
        if (InUtilityStore(key.store))
            OpenUtilityStore()->SetValue(key, written, true);
        else
            OpenProgramStore()->SetValue(key, written, true);
        // The file must hold the written text even for a forced key: suctionCup is "written
        // suctionCup" on disk, while the fresh read that follows still gives "False".
        EXPECT_EQ(ParseStoreFile(FileOf(key.store)).values.value(key.Name()), written) << key.name;
        EXPECT_EQ(ReadAfresh(key), kForced.value(key.Name(), written)) << key.name;
    }
}

} // namespace
