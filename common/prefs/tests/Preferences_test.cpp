/*
 * Exercises the preference store through its file: values set in a store are checked with a
 * separate parser, and files written by hand are read through the getters. Stores opened on the
 * same path stand for a restart or for a second program, and they meet only in that file. A
 * subclass counts the file writes where their number matters. The fixture gathers message box
 * texts in mMessages, and several tests end by expecting none.
 */
#include "common/prefs/PrefKeys.h"
#include "common/prefs/Preferences.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

using prefstest::ParseStoreFile;
using prefstest::PrefsTest;
using prefstest::WriteBytes;

// A second call with the same name gives another store over the same file, so tests can tell what
// was saved from what one store merely remembers.
std::unique_ptr<Preferences> OpenStore(const QString& fileName = QStringLiteral("Preferences.xml")) {
    return std::make_unique<Preferences>(QStringLiteral("Corvane"), QStringLiteral("TestApp"), fileName,
                                         QStringLiteral("TamsinQuell"));
}

// The root names a different writer, so a store finds a document that is not its own. The body
// goes in unescaped and must already be well-formed XML.
QByteArray Document(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"Other\">" + body + "</Preferences>\n";
}

TEST_F(PrefsTest, WritesOneFlatElementPerKeyUnderARootNamingTheWriter) {
    auto store = OpenStore();
    store->SetValue(QStringLiteral("firstRun"), true);
    store->SetValue(QStringLiteral("maxDeltaE"), 30);
    store->SetValue(QStringLiteral("name"), QStringLiteral("Écran <1> & \"ü\" 日本"), true);

    const QByteArray bytes = prefstest::ReadBytes(StorePath());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The bytes are compared here, not the parsed text: a character reference in place of the
    // accented letter would parse to the same value and still fail.
    EXPECT_TRUE(bytes.contains("Écran")) << "values are stored as UTF-8";

    const auto file = ParseStoreFile(StorePath());
    // A broken document would make the checks below meaningless, so this one ends the test.
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.rootName, QStringLiteral("Preferences"));
    EXPECT_EQ(file.rootAttributes, QStringList{QStringLiteral("App=TamsinQuell")});
    EXPECT_TRUE(file.flat);
    // Exactly the three keys set above: a new store adds none of its own.
    EXPECT_EQ(file.values.size(), 3);
    EXPECT_EQ(file.values.value(QStringLiteral("firstRun")), QStringLiteral("True"));
    EXPECT_EQ(file.values.value(QStringLiteral("maxDeltaE")), QStringLiteral("30"));
    EXPECT_EQ(file.values.value(QStringLiteral("name")), QStringLiteral("Écran <1> & \"ü\" 日本"));
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrefsTest, SettersWriteTheDocumentedTextForms) {
    auto store = OpenStore();
    // Each setter saves at once, so the loop can read the file right after the call. The double
    // 30.0 is written without a decimal point, and 0.1 in its short form instead of the long
    // expansion of its binary value.
    struct Case {
        const char* key;
        std::function<void()> set;
        const char* text;
    } cases[] = {
        {"yes", [&] { store->SetValue(QStringLiteral("yes"), true); }, "True"},
        {"no", [&] { store->SetValue(QStringLiteral("no"), false); }, "False"},
        {"negative", [&] { store->SetValue(QStringLiteral("negative"), int64_t{-42}); }, "-42"},
        {"large", [&] { store->SetValue(QStringLiteral("large"), std::numeric_limits<int64_t>::max()); },
         "9223372036854775807"},
        {"whole", [&] { store->SetValue(QStringLiteral("whole"), 30.0); }, "30"},
        {"fraction", [&] { store->SetValue(QStringLiteral("fraction"), -273.15); }, "-273.15"},
        {"tenth", [&] { store->SetValue(QStringLiteral("tenth"), 0.1); }, "0.1"},
    };
    for (const auto& c : cases) {
        c.set();
        EXPECT_EQ(ParseStoreFile(StorePath()).values.value(QString::fromLatin1(c.key)), QString::fromLatin1(c.text))
            << c.key;
    }
}

TEST_F(PrefsTest, NumbersUseAFullStopWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next call, so the name is copied before
    // the locale changes.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // where installed, a locale with a decimal comma
    // A default-constructed QLocale takes the default of that moment, so it has to be made before
    // setDefault to serve for the restore.
    const QLocale previousDefault;
    // Qt's default locale and the C library's LC_NUMERIC are separate settings. Both are changed,
    // so a comma from either one would show.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    auto store = OpenStore();
    // The comparison is exact, so enough digits must be written to give back the same double. One
    // third needs far more of them than 2.5.
    for (double value : {2.5, 1.0 / 3.0, 6500.25, -0.001, 1e-7}) {
        store->SetValue(QStringLiteral("d"), value);
        const QString text = ParseStoreFile(StorePath()).values.value(QStringLiteral("d"));
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
        EXPECT_EQ(store->GetValueDouble(QStringLiteral("d")), value) << text.toStdString();
    }
    // A number stored as text goes through the same reading, with the full stop as its decimal
    // mark under the German locale too.
    store->SetValue(QStringLiteral("text"), QStringLiteral("1.5"), true);
    EXPECT_EQ(store->GetValueDouble(QStringLiteral("text")), 1.5);

    QLocale::setDefault(previousDefault);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(PrefsTest, GettersReadTheLeadingNumberAndOnlyTrueAsTrue) {
    // The number getters use the longest leading part that reads as a number: 12abc gives 12, and
    // 2e gives 2 because its exponent has no digits. The integer getter understands exponents, so
    // 1e3 gives 1000, and cuts fractions toward zero, so -1.5 gives -1. Values out of range stop
    // at the limit: twenty nines give the largest int64_t, and -1e400 gives the lowest value of
    // either type. The boolean getter ignores case but takes neither 1 nor yes.
    struct Case {
        const char* text; // nullptr: key absent
        bool boolean;
        int64_t integer;
        double number;
    } cases[] = {
        {"True", true, 0, 0.0},
        {"TRUE", true, 0, 0.0},
        {"1", false, 1, 1.0},
        {"yes", false, 0, 0.0},
        {"", false, 0, 0.0},
        {nullptr, false, 0, 0.0},
        {"2.9", false, 2, 2.9},
        {"-1.5", false, -1, -1.5},
        {"12abc", false, 12, 12.0},
        {"abc", false, 0, 0.0},
        {"  7", false, 7, 7.0},
        {".5", false, 0, 0.5},
        {"1e3", false, 1000, 1000.0},
        {"2e", false, 2, 2.0},
        {"-", false, 0, 0.0},
        {"9223372036854775807", false, std::numeric_limits<int64_t>::max(), 9223372036854775807.0},
        {"99999999999999999999", false, std::numeric_limits<int64_t>::max(), 1e20},
        {"-1e400", false, std::numeric_limits<int64_t>::min(), std::numeric_limits<double>::lowest()},
    };
    // The row number becomes part of the element name, k0, k1 and so on, because an XML name
    // cannot begin with a digit. The row with a null text gets no element, unlike the row with an
    // empty text.
    QByteArray body;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].text)
            body += "<k" + QByteArray::number(qulonglong(i)) + ">" + cases[i].text + "</k" +
                    QByteArray::number(qulonglong(i)) + ">";
    WriteBytes(StorePath(), Document(body));
    auto store = OpenStore();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString key = QStringLiteral("k%1").arg(i);
        const char* label = cases[i].text ? cases[i].text : "(absent)";
        EXPECT_EQ(store->GetValueBoolean(key), cases[i].boolean) << label;
        EXPECT_EQ(store->GetValueInteger(key), cases[i].integer) << label;
        EXPECT_EQ(store->GetValueDouble(key), cases[i].number) << label;
    }
}

TEST_F(PrefsTest, ReaderTakesEveryTextUnderItsElementAndKeepsUnknownKeys) {
    WriteBytes(StorePath(), "<Preferences App=\"Other\">\n"
                            "  <!-- a comment -->\n"
                            "  <plain attr=\"ignored\">one</plain>\n"
                            "  <outer><inner>deep</inner></outer>\n"
                            "  <twice>first</twice><twice>second</twice>\n"
                            "  <spaces>  padded  </spaces>\n"
                            "  <multi>a\r\nb</multi>\n"
                            "  <cdata><![CDATA[<raw>]]></cdata>\n"
                            "  rootText\n"
                            "</Preferences>");
    auto store = OpenStore();
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(store->GetValue(QStringLiteral("plain")), QStringLiteral("one"));
    EXPECT_EQ(store->GetValue(QStringLiteral("inner")), QStringLiteral("deep"));
    // Text belongs to the innermost open element, so outer, which holds just another element,
    // reads as empty.
    EXPECT_EQ(store->GetValue(QStringLiteral("outer")), QString());
    // When a name occurs twice, the later element wins.
    EXPECT_EQ(store->GetValue(QStringLiteral("twice")), QStringLiteral("second"));
    EXPECT_EQ(store->GetValue(QStringLiteral("spaces")), QStringLiteral("  padded  "));
    // XML parsers turn a carriage return with line feed into a single line feed, so this is the
    // expected reading of the raw bytes.
    EXPECT_EQ(store->GetValue(QStringLiteral("multi")), QStringLiteral("a\nb"));
    EXPECT_EQ(store->GetValue(QStringLiteral("cdata")), QStringLiteral("<raw>"));
    // The root counts as a key too. Its value is the run of text around rootText, and the
    // whitespace between the earlier children is not part of it.
    EXPECT_EQ(store->GetValue(QStringLiteral("Preferences")), QStringLiteral("\n  rootText\n"));

    // Construction wrote the merged whole back, flat, with the unknown keys unchanged.
    const auto file = ParseStoreFile(StorePath());
    ASSERT_TRUE(file.wellFormed);
    // Being flat also means that the comment and the attr attribute of the source file are gone
    // after the rewrite.
    EXPECT_TRUE(file.flat);
    EXPECT_EQ(file.rootAttributes, QStringList{QStringLiteral("App=TamsinQuell")});
    EXPECT_EQ(file.values.value(QStringLiteral("plain")), QStringLiteral("one"));
    EXPECT_EQ(file.values.value(QStringLiteral("inner")), QStringLiteral("deep"));
    // The root's own text returns as a child element that is also called Preferences, which keeps
    // the file to one level.
    EXPECT_EQ(file.values.value(QStringLiteral("Preferences")), QStringLiteral("\n  rootText\n"));
}

TEST_F(PrefsTest, ValuesSurviveTheRoundTripExactly) {
    auto store = OpenStore();
    // A bare carriage return in XML text is read back as a line feed, so this passes only if the
    // file holds it in an escaped form. The tab, the double space, the markup characters and both
    // quotes have to survive as well.
    const QString tricky = QStringLiteral("line1\rline2\r\nline3\ttab  <&>'\"");
    store->SetValue(QStringLiteral("tricky"), tricky, true);
    // The new store has nothing but the file to go by, so the check cannot be met from the first
    // store's memory.
    auto second = OpenStore();
    EXPECT_EQ(second->GetValue(QStringLiteral("tricky")), tricky);
}

TEST_F(PrefsTest, TextsTheFileCannotHoldNeverSpoilTheFile) {
    auto store = OpenStore();
    store->SetValue(QStringLiteral("good"), QStringLiteral("kept"), true);
    // XML 1.0 cannot hold these control characters even when escaped, so they are dropped and abc
    // remains. The literal is split because a hex escape takes in the hex digits that follow:
    // without the break, the b would become part of the first escape.
    store->SetValue(QStringLiteral("control"),
                    QStringLiteral("a\x01"
                                   "b\x1f"
                                   "c"),
                    true);
    // A key turns into an element name, which may not contain a space or begin with a digit. Such
    // keys stay usable in memory but are left out of the file, where they would make the whole
    // document unreadable.
    store->SetValue(QStringLiteral("bad key"), QStringLiteral("memory only"), true);
    store->SetValue(QStringLiteral("1digit"), QStringLiteral("memory only"), true);

    const auto file = ParseStoreFile(StorePath());
    ASSERT_TRUE(file.wellFormed);
    EXPECT_EQ(file.values.value(QStringLiteral("good")), QStringLiteral("kept"));
    EXPECT_EQ(file.values.value(QStringLiteral("control")), QStringLiteral("abc"));
    EXPECT_FALSE(file.values.contains(QStringLiteral("bad key")));
    EXPECT_EQ(store->GetValue(QStringLiteral("bad key")), QStringLiteral("memory only"));
    // Leaving out keys and characters is silent: the user gets no message box for it.
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('|')).toStdString();
}

TEST_F(PrefsTest, InMemoryValuesReachTheFileOnlyWhenTheFileLacksThem) {
    auto store = OpenStore();
    store->SetValue(QStringLiteral("memoryOnly"), QStringLiteral("m"), false);
    EXPECT_FALSE(ParseStoreFile(StorePath()).values.contains(QStringLiteral("memoryOnly")));
    // Saving one key writes the merged whole, so the value held only in memory goes along with it.
    store->SetValue(QStringLiteral("other"), true);
    EXPECT_EQ(ParseStoreFile(StorePath()).values.value(QStringLiteral("memoryOnly")), QStringLiteral("m"));

    // Once the file holds the key, the file's value wins over a later in-memory one.
    store->SetValue(QStringLiteral("memoryOnly"), QStringLiteral("changed"), false);
    // Saving merges the file into memory first, so the text "changed" is lost from the store as
    // well and m is what remains in both places.
    store->SetValue(QStringLiteral("other"), false);
    EXPECT_EQ(store->GetValue(QStringLiteral("memoryOnly")), QStringLiteral("m"));
    EXPECT_EQ(ParseStoreFile(StorePath()).values.value(QStringLiteral("memoryOnly")), QStringLiteral("m"));
}

TEST_F(PrefsTest, TwoStoresOnOneFileSeeEachOthersChanges) {
    auto first = OpenStore();
    // Both stores are open before either one changes anything, so the second can learn of the new
    // key only by going back to the file after its construction.
    auto second = OpenStore();
    first->SetValue(QStringLiteral("fromFirst"), int64_t{7});
    EXPECT_EQ(second->GetValueInteger(QStringLiteral("fromFirst")), 7);
    second->SetValue(QStringLiteral("fromSecond"), QStringLiteral("hello"), true);
    EXPECT_EQ(first->GetValue(QStringLiteral("fromSecond")), QStringLiteral("hello"));
    // Each write starts from the file, so neither store drops the other's key.
    first->SetValue(QStringLiteral("fromFirst"), int64_t{8});
    const auto file = ParseStoreFile(StorePath());
    EXPECT_EQ(file.values.value(QStringLiteral("fromFirst")), QStringLiteral("8"));
    EXPECT_EQ(file.values.value(QStringLiteral("fromSecond")), QStringLiteral("hello"));
}

// A store that counts its file writes.
class CountingStore : public Preferences {
public:
    // During the base constructor a virtual call would reach the base version, because the derived
    // part does not exist yet. DeferOpen puts off the opening to this body, where calls reach the
    // override and the counter is already initialized.
    CountingStore()
        : Preferences(DeferOpen{}, QStringLiteral("Corvane"), QStringLiteral("TestApp"),
                      QStringLiteral("Preferences.xml"), QStringLiteral("TamsinQuell")) {
        Open();
    }
    // Counts calls, whatever the base version then does with the file.
    void WriteFile() override {
        ++writes;
        Preferences::WriteFile();
    }
    // Opening and earlier setters can raise the count, so tests set it to zero just before the
    // step they measure.
    int writes = 0;
};

TEST_F(PrefsTest, SetValuesPersistsEveryPairWithOneWriteAndKeepsOthersChanges) {
    CountingStore store;
    store.SetValue(QStringLiteral("counter"), int64_t{41});
    // Another program's change since then is merged, not lost.
    OpenStore()->SetValue(QStringLiteral("fromOther"), QStringLiteral("kept"), true);
    store.writes = 0;
    // At this point the file holds 41 for counter, and merging lets the file win over memory. The
    // new pairs therefore have to be applied after the merge, or 42 would be lost. Saving each
    // pair by itself would make the count 2.
    store.SetValues({{QStringLiteral("counter"), QStringLiteral("42")}, {QStringLiteral("mode"), QStringLiteral("2")}});
    EXPECT_EQ(store.writes, 1);
    const auto file = ParseStoreFile(StorePath());
    EXPECT_EQ(file.values.value(QStringLiteral("counter")), QStringLiteral("42"));
    EXPECT_EQ(file.values.value(QStringLiteral("mode")), QStringLiteral("2"));
    EXPECT_EQ(file.values.value(QStringLiteral("fromOther")), QStringLiteral("kept"));
    EXPECT_EQ(OpenStore()->GetValueInteger(QStringLiteral("counter")), 42);
    // The later of two pairs with one key holds.
    store.SetValues({{QStringLiteral("mode"), QStringLiteral("1")}, {QStringLiteral("mode"), QStringLiteral("0")}});
    EXPECT_EQ(ParseStoreFile(StorePath()).values.value(QStringLiteral("mode")), QStringLiteral("0"));
    EXPECT_TRUE(mMessages.isEmpty());
}

// A named key reaches a store by the name it is stored under, in each of the store's forms, and never turns into a
// text by itself: a text is no key where a key is expected.
static_assert(!std::is_convertible_v<PrefKeys::Key, QString>);
// The constructible check is stricter than the convertible one above: it rules out an explicit
// QString built from a key as well as a silent conversion.
static_assert(!std::is_constructible_v<QString, PrefKeys::Key>);
static_assert(!std::is_convertible_v<QString, PrefKeys::Key>);

TEST_F(PrefsTest, NamedKeysAreStoredUnderTheirNamesAndTheirPairsWithOneWrite) {
    CountingStore store;
    store.writes = 0;
    store.SetValues({{PrefKeys::kStartupCounter, QStringLiteral("42")}, {PrefKeys::kProgramMode, QStringLiteral("1")}});
    EXPECT_EQ(store.writes, 1);
    store.SetValue(PrefKeys::kSuctionCup, true);
    // An int is enough for the setter here. The file holds 25, and the other store reads it back
    // as the double 25.0.
    store.SetValue(PrefKeys::kMaxDeltaE, 25);
    store.SetValue(PrefKeys::kOtherTarget, QStringLiteral("/a/b.target"), true);
    const auto file = ParseStoreFile(StorePath());
    EXPECT_EQ(file.values.value(QStringLiteral("startupCounter")), QStringLiteral("42"));
    EXPECT_EQ(file.values.value(QStringLiteral("programMode")), QStringLiteral("1"));
    EXPECT_EQ(file.values.value(QStringLiteral("suctionCup")), QStringLiteral("True"));
    EXPECT_EQ(file.values.value(QStringLiteral("maxDeltaE")), QStringLiteral("25"));
    EXPECT_EQ(file.values.value(QStringLiteral("otherTarget")), QStringLiteral("/a/b.target"));
    // Reading with the same named keys through another store covers the getters' key forms and
    // shows that the names match on both sides.
    const auto other = OpenStore();
    EXPECT_EQ(other->GetValueInteger(PrefKeys::kStartupCounter), 42);
    EXPECT_EQ(other->GetValueDouble(PrefKeys::kMaxDeltaE), 25.0);
    EXPECT_TRUE(other->GetValueBoolean(PrefKeys::kSuctionCup));
    EXPECT_EQ(other->GetValue(PrefKeys::kOtherTarget), QStringLiteral("/a/b.target"));
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(PrefsTest, FileNameGetsXmlAppendedUnlessItEndsInIt) {
    OpenStore(QStringLiteral("Settings"));
    // The ending is recognized without regard to case, and the given spelling is kept in the file
    // name. The returned stores are dropped at once, since opening them is enough to produce the
    // files.
    OpenStore(QStringLiteral("Other.XML"));
    const QString folder = mHome.ConfigDir() + QStringLiteral("/Corvane/TestApp/");
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Settings.xml")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Other.XML")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Other.XML.xml")));
}

TEST_F(PrefsTest, DeleteFileRemovesTheFileButKeepsTheValues) {
    auto store = OpenStore();
    store->SetValue(QStringLiteral("kept"), QStringLiteral("yes"), true);
    store->DeleteFile();
    EXPECT_FALSE(QFile::exists(StorePath()));
    // With the file gone, the value can come only from the store's memory, so a missing file must
    // not clear it.
    EXPECT_EQ(store->GetValue(QStringLiteral("kept")), QStringLiteral("yes"));
    store->DeleteFile(); // no file: nothing happens
    EXPECT_TRUE(mMessages.isEmpty());
}

} // namespace
