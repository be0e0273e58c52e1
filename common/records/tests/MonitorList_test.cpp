/*
 * Checks the path from an encrypted list file to the answers drawn from it: the entry for a VID
 * and PID, the device-id table, the classes of a display record, and the cipher and EDID name
 * parsing beside them. Most fixture tests write a list, call MonitorList and compare the answer
 * with the out-parameters, the error windows and the diagnostic texts. A lookup answers the sensor
 * mode, 0 for a matching entry without one, and -1 when nothing matches or the list cannot be
 * used. Tests that loop over cases keep one fixture throughout, so each round clears or counts off
 * what earlier rounds left behind.
 */
#include "common/records/AppMonitorList.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorListCipher.h"
#include "common/records/tests/MonitorListWorld.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/Edid.h"
#include "platform/modules/tests/WithoutModules.h"
#include "plugins/lutrix/Lutrix.h"

#include <QFile>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using MonitorListTest = MonitorListWorld;

// Four digits are the least width, not a limit: 5 becomes "0005", while 0x12345 keeps its five
// digits.
TEST(MonitorListHex4, PadsUpperCaseHexToFourDigits) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0000"}, {0x5, "0005"}, {0xABC, "0ABC"}, {0x1234, "1234"}, {0x12345, "12345"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(MonitorList::Hex4(value), QString::fromLatin1(text)) << value;
}

TEST_F(MonitorListTest, IdentifiesTheSimulatedDisplayByItsEdid) {
    // The first entry belongs to another monitor, so an answer of 4 instead of 2 shows that the
    // ids chose the entry and not its place in the list.
    WriteList(ListXml({Entry("1A2B", "0001", "Other", "Other 1", "2"), Entry("0ECE", "2418", "Corvane", "CV24", "4")}));
    const display::ActiveDisplay shown = display::DisplayServices::ActiveDisplays().at(0);
    ASSERT_EQ(shown.vendorNumber, display::Edid::PackVendor("CVN"));

    QString vendor, product;
    EXPECT_EQ(MonitorList::GetMonitorVIDPID(shown.id, vendor, product), 0);
    EXPECT_EQ(vendor, "0ECE");
    EXPECT_EQ(product, "2418");

    QString make, model;
    EXPECT_EQ(MonitorList::GetMonitorMakeModel(shown.id, make, model), 4);
    EXPECT_EQ(make, "Corvane");
    EXPECT_EQ(model, "CV24");
    EXPECT_TRUE(mErrors.empty());

    // A display the system does not list.
    vendor = product = make = model = "kept";
    EXPECT_EQ(MonitorList::GetMonitorVIDPID(shown.id + 1000, vendor, product), 1);
    EXPECT_EQ(vendor, "kept");
    EXPECT_EQ(MonitorList::GetMonitorMakeModel(shown.id + 1000, make, model), -1);
    EXPECT_EQ(make, "kept");
    // The two failing calls raise one error window between them, and it carries the code 1 that
    // GetMonitorVIDPID answered.
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_EQ(mErrors[0].message, "GetMonitorVIDPID failed");
    EXPECT_EQ(mErrors[0].code, 1);
}

TEST_F(MonitorListTest, LookupAnswersTheFirstFullyMatchingEntry) {
    struct Case {
        const char* name;
        QStringList entries;
        int64_t mode;
        QString make, model;
        QString diagnostic; // expected beginning of the only diagnostic text, or none
    };
    // The lookups below all ask for 1A2B and C3D4, hence the fixed ending. A full text reads
    // "MonitorList.Lookup - Make key missing. () (1A2B/C3D4)", with the first brackets empty, and
    // is compared whole.
    const QString where = QStringLiteral(") (1A2B/C3D4)");
    // In "pid differs, rest unread" the entry has PID 0000 and then C3D4: the first PID decides,
    // so the second cannot rescue the match. The mode " 5.9x" reads as 5, because the leading
    // blank, the fraction and the letter do not count. An entry that lacks its mode or make still
    // matches and adds one diagnostic text, whereas one without a PID does not match and adds
    // none.
    const std::vector<Case> cases = {
        {"case-insensitive match", {Entry("1a2b", "c3d4", "Make A", "Model A", "4")}, 4, "Make A", "Model A", {}},
        {"first of two",
         {Entry("1A2B", "C3D4", "First", "F", "3"), Entry("1A2B", "C3D4", "Second", "S", "5")},
         3,
         "First",
         "F",
         {}},
        {"pid differs", {Entry("1A2B", "FFFF", "Wrong", "W", "3")}, -1, {}, {}, {}},
        {"pid differs, rest unread",
         {"<Display><VID>1A2B</VID><PID>0000</PID><PID>C3D4</PID><Make>X</Make><SensorMode>3</SensorMode></Display>"},
         -1,
         {},
         {},
         {}},
        {"no pid", {Entry("1A2B", "", "NoPid", "N", "3")}, -1, {}, {}, {}},
        {"no sensor mode",
         {Entry("1A2B", "C3D4", "M", "N", "")},
         0,
         "M",
         "N",
         "MonitorList.Lookup - SensorMode key missing. (" + where},
        {"no make",
         {Entry("1A2B", "C3D4", "", "Model only", "6")},
         6,
         "",
         "Model only",
         "MonitorList.Lookup - Make key missing. (" + where},
        {"leading number of the mode", {Entry("1A2B", "C3D4", "M", "N", " 5.9x")}, 5, "M", "N", {}},
        {"other children passed over",
         {"<Note>x</Note><display><vid>1A2B</vid><pid>C3D4</pid><type>T</type><make>M</make><model>N</model>"
          "<sensormode>2</sensormode></display>"},
         2,
         "M",
         "N",
         {}},
        {"no entry", {}, -1, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteList(ListXml(c.entries));
        // The fixture gathers texts over the whole test, so only those past this count belong to
        // the present case.
        const int before = int(Diagnostics().size());
        // Preset so that a miss has to empty both strings: leaving "old" in place would fail the
        // comparison with the empty make and model.
        QString make = "old", model = "old";
        EXPECT_EQ(MonitorList::LookupMakeModelByVIDPID("1A2B", "C3D4", make, model), c.mode);
        EXPECT_EQ(make, c.make);
        EXPECT_EQ(model, c.model);
        const QStringList added = Diagnostics().mid(before);
        if (c.diagnostic.isEmpty()) {
            EXPECT_TRUE(added.isEmpty()) << added.join("|").toStdString();
        } else {
            ASSERT_EQ(added.size(), 1) << added.join("|").toStdString();
            EXPECT_EQ(added[0], c.diagnostic);
        }
        // Stands after the diagnostics were compared, because this second lookup may report the
        // same text again. The next round takes its count afterwards.
        EXPECT_EQ(MonitorList::LookupVIDPID("1A2B", "C3D4"), c.mode);
    }
    EXPECT_TRUE(mErrors.empty());
}

TEST_F(MonitorListTest, DeviceIdLookupsUseTheTableBeforeTheEntries) {
    // Only the first and last rows give a usable pair; "bad" has no slash and "/x" no key. They
    // stand here to show that malformed rows do not spoil their neighbours.
    const QString table = QStringLiteral("<VIDbyDevID><a>ABC/1A2B</a><b>bad</b><c>/x</c><d>XYZ/9999/extra</d>"
                                         "</VIDbyDevID>\n");
    const QString entry = Entry("1A2B", "0123", "Table", "T", "3");
    QString make, model;

    WriteList(ListXml({entry}, table));
    // The id splits into a prefix and a product number: "abc" finds ABC in the table whatever its
    // letter case, which gives VID 1A2B, and "0123" is the PID. Together they match the entry with
    // mode 3.
    EXPECT_EQ(MonitorList::Lookup("abc0123", {}, {}, make, model), 3);
    EXPECT_EQ(make, "Table");

    // A prefix the table lacks.
    EXPECT_EQ(MonitorList::Lookup("QQQ0123", {}, {}, make, model), -1);
    EXPECT_TRUE(Diagnostics().contains("MonitorList.Lookup - uncaught exception"));

    // The table after the first entry.
    WriteList(ListXml({entry, table}));
    // The same id gave mode 3 while the table stood ahead of the entries. Behind the first entry
    // the table is not used, so a list must keep it in front.
    EXPECT_EQ(MonitorList::Lookup("ABC0123", {}, {}, make, model), -1);
    ASSERT_EQ(mErrors.size(), 1u);
    EXPECT_EQ(mErrors[0].message, "NilObject Exception");
    EXPECT_EQ(mErrors[0].code, 99);
}

TEST(MonitorListTable, LoadVIDbyDevIDKeepsWellFormedPairs) {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral("<t><a>ABC/1A2B</a><b>nopair</b><c>/x</c><d>y/</d><e><i>Q/1</i></e>"
                                                   "<f>XYZ/9999/more</f><g>abc/2222</g></t>")));
    const QHash<QString, QString> table = MonitorList::LoadVIDbyDevID(document.documentElement());
    // Of the seven rows, "nopair", "/x" and "y/" lack a slash, a key or a value, and Q/1 sits one
    // level too deep. ABC/1A2B and abc/2222 share one key, which leaves ABC and XYZ. For XYZ the
    // part after the second slash is dropped.
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.value("ABC"), "2222"); // the later pair of the same key, letter case aside
    EXPECT_EQ(table.value("XYZ"), "9999");
}

// Puts a FIFO (no target) or a link to target where the list file belongs.
void PutSpecialListFile(const char* target) {
    const QByteArray path = QFile::encodeName(MonitorList::ListFile().absoluteFilePath());
    // symlink and mkfifo both fail when the path already exists, so the file of the previous case
    // has to go first.
    QFile::remove(QString::fromUtf8(path));
    ASSERT_EQ(target ? ::symlink(target, path.constData()) : ::mkfifo(path.constData(), 0600), 0);
}

// Each case must answer -1 with an emptied make, and they fall into two groups. A list that cannot
// be read or decrypted raises no error window, while bytes that decrypt to something the XML
// reader refuses raise exactly one "XML Exception". The cipher adds nothing to the text but its
// 16-byte vector, so a cut or altered payload still decrypts and is noticed only as broken XML.
TEST_F(MonitorListTest, DamagedListsAnswerNotListedWithoutCrashing) {
    const QString fifo = mHome.Path(QStringLiteral("list.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray good =
        MonitorListCipher::Encrypt(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")}), MonitorListCipher::DefaultKey());
    // The "damaged byte" case changes byte 40, so the file has to reach past it. Behind the
    // 16-byte vector that is offset 24 of the payload, within the XML declaration.
    ASSERT_EQ(good.size() > 40, true);
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString error; // the error window expected, or none
    };
    // The "entities" and "80,000 levels" documents are well-formed and properly encrypted, so they
    // are refused for what they contain. The first would match 1A2B/C3D4 if its entity were
    // expanded, and the second must not exhaust the stack. "too large" exceeds the limit by a
    // single byte.
    const std::vector<Case> cases = {
        {"no file", [] { QFile::remove(MonitorList::ListFile().absoluteFilePath()); }, {}},
        {"empty file", [] { WriteListFile({}); }, {}},
        {"shorter than the vector", [&] { WriteListFile(good.left(10)); }, {}},
        {"exactly the vector", [&] { WriteListFile(good.left(16)); }, {}},
        {"truncated payload", [&] { WriteListFile(good.left(good.size() - 12)); }, "XML Exception"},
        {"damaged byte",
         [&] {
             QByteArray bad = good;
             bad[40] = char(bad[40] ^ 0x5a);
             WriteListFile(bad);
         },
         "XML Exception"},
        {"another key",
         [] {
             WriteListFile(
                 MonitorListCipher::Encrypt(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")}), "0123456789abcdef"));
         },
         "XML Exception"},
        {"not encrypted", [] { WriteListFile(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")})); }, "XML Exception"},
        {"random bytes", [] { WriteListFile(QByteArray(4096, '\x93')); }, "XML Exception"},
        {"entities",
         [] {
             WriteList("<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY m \"1A2B\">]><l><Display><VID>&m;</VID>"
                       "<PID>C3D4</PID><SensorMode>3</SensorMode></Display></l>");
         },
         "XML Exception"},
        {"too large", [] { WriteListFile(QByteArray(MonitorList::kMaxListFileSize + 1, 'x')); }, {}},
        {"80,000 levels",
         [] { WriteList("<l>" + QByteArray("<e>").repeated(80000) + QByteArray("</e>").repeated(80000) + "</l>"); },
         "XML Exception"},
        {"unusable key setting",
         [&] {
             WriteListFile(good);
             // The list itself is intact here; a key of five characters is what keeps it from
             // being decrypted.
             qputenv(MonitorListCipher::kKeyVariable, "short");
         },
         {}},
        // A plain open of a FIFO blocks until a writer comes; a device claims size 0 and never ends.
        {"a FIFO", [] { PutSpecialListFile(nullptr); }, {}},
        {"a link to a FIFO", [&] { PutSpecialListFile(QFile::encodeName(fifo).constData()); }, {}},
        {"a link to a device", [] { PutSpecialListFile("/dev/zero"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mErrors.clear();
        // Has to run before prepare, because WriteList encrypts with the current key setting and
        // an earlier case may have left an unusable one.
        qunsetenv(MonitorListCipher::kKeyVariable);
        c.prepare();
        QString make = "x", model = "x";
        EXPECT_EQ(MonitorList::LookupMakeModelByVIDPID("1A2B", "C3D4", make, model), -1);
        EXPECT_TRUE(make.isEmpty());
        if (c.error.isEmpty()) {
            EXPECT_TRUE(mErrors.empty()) << mErrors.front().message.toStdString();
        } else {
            ASSERT_EQ(mErrors.size(), 1u);
            EXPECT_EQ(mErrors[0].message, c.error);
        }
        EXPECT_TRUE(mMessages.isEmpty());
    }
    // The good list itself is found.
    qunsetenv(MonitorListCipher::kKeyVariable);
    // The last case left a link to /dev/zero at this path. Without the removal the write would
    // follow the link into the device and no list file would come about. For the same reason the
    // FIFO and link cases stand behind those that write plain files.
    QFile::remove(MonitorList::ListFile().absoluteFilePath());
    WriteListFile(good);
    EXPECT_EQ(MonitorList::LookupVIDPID("1A2B", "C3D4"), 3);
}

TEST_F(MonitorListTest, SensorModeAndClassesComeFromTheRecord) {
    WriteList(ListXml({Entry("1a2b", "c3d4", "M", "N", "4"), Entry("0ECE", "2418", "Corvane", "CV24", "2")}));
    StartProgram();
    Lutrix* shown = Display(0).get();
    EXPECT_EQ(MonitorList::SensorMode(shown), 2); // the record's VID/PID as the refresh stored them

    Mark(0, "VID", "1A2B");
    Mark(0, "PID", "C3D4");
    EXPECT_EQ(MonitorList::SensorMode(shown), 4);

    struct Case {
        const char* gamut;
        const char* backlight;
        int64_t expectedGamut, expectedBacklight;
    };
    // Sensor mode 4 stands for gamut 2 and backlight 1. The record's own pair counts only as a
    // whole: 2/3 is taken as stored, while junk/2 gives 2/1, so the unusable gamut discards the
    // usable backlight with it.
    const Case cases[] = {{"-1", "-1", 2, 1}, {"2", "3", 2, 3}, {"1", "0", 2, 1}, {"junk", "2", 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gamut) + "/" + c.backlight);
        Mark(0, "Gamut", c.gamut);
        Mark(0, "Backlight", c.backlight);
        int64_t gamut = 0, backlight = 0;
        MonitorList::GetGamutBacklight(shown, gamut, backlight);
        EXPECT_EQ(gamut, c.expectedGamut);
        EXPECT_EQ(backlight, c.expectedBacklight);
    }
    // Classes from a sensor mode that has none.
    Mark(0, "PID", "0000");
    // 2/0 is no usable pair, and PID 0000 matches no entry, so neither source has classes to give
    // and both numbers become -1.
    Mark(0, "Gamut", "2");
    Mark(0, "Backlight", "0");
    int64_t gamut = 0, backlight = 0;
    MonitorList::GetGamutBacklight(shown, gamut, backlight);
    EXPECT_EQ(gamut, -1);
    EXPECT_EQ(backlight, -1);
}

TEST_F(MonitorListTest, ShippedListIsReadableAndInstalledOnlyWhenNoneIsThere) {
    QFile shipped(MonitorList::ShippedListPath());
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const QByteArray bytes = shipped.readAll();
    EXPECT_TRUE(MonitorList::IsReadableList(bytes));

    ASSERT_FALSE(MonitorList::ListFile().exists());
    EXPECT_TRUE(MonitorList::InstallShippedList());
    EXPECT_EQ(ListFileBytes(), bytes);
    // The shipped list knows the simulated default panel.
    QString make, model;
    EXPECT_GT(MonitorList::GetMonitorMakeModel(display::DisplayServices::MainDisplay(), make, model), 0);
    EXPECT_FALSE(make.isEmpty());

    // A list already in place wins: the call answers false and the bytes stay as they were, even
    // though this list is far smaller than the shipped one could be expected to be.
    const QByteArray own = WriteList(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")}));
    EXPECT_FALSE(MonitorList::InstallShippedList());
    EXPECT_EQ(ListFileBytes(), own);
}

// Without the cipher module the list cannot be read or written: each use says which module is missing, the display
// answers "not listed", and nothing else is harmed; installing the shipped list needs no cipher (a first start
// does not load it). With the module back, the same list reads.
TEST_F(MonitorListTest, WithoutTheCipherModuleEachUseSaysSo) {
    // Written before the module is taken away, since encrypting needs it too.
    const QByteArray listed = WriteList(ListXml({Entry("1A2B", "C3D4", "M", "N", "3")}));
    {
        const modules::WithoutModules without;
        const QString missing = QStringLiteral("libtamsinquell-cipher.so");
        QString make = "x", model = "x";
        EXPECT_EQ(MonitorList::LookupMakeModelByVIDPID("1A2B", "C3D4", make, model), -1);
        EXPECT_TRUE(make.isEmpty());
        ASSERT_FALSE(Diagnostics().isEmpty());
        EXPECT_TRUE(Diagnostics().last().startsWith("MonitorList.StatCheck - ")) << Diagnostics().last().toStdString();
        EXPECT_TRUE(Diagnostics().last().contains(missing)) << Diagnostics().last().toStdString();

        QFile::remove(MonitorList::ListFile().absoluteFilePath());
        // An unchanged count shows that installing copies the shipped bytes without a try at
        // decrypting them, which would have reported the missing module.
        const qsizetype told = Diagnostics().size();
        EXPECT_TRUE(MonitorList::InstallShippedList());
        EXPECT_TRUE(MonitorList::ListFile().exists());
        EXPECT_EQ(Diagnostics().size(), told) << Diagnostics().last().toStdString();

        QString error;
        EXPECT_TRUE(MonitorListCipher::Encrypt("<l/>", MonitorListCipher::DefaultKey(), &error).isEmpty());
        EXPECT_TRUE(error.contains(missing)) << error.toStdString();
        EXPECT_TRUE(mErrors.empty());
    }
    // The block above removed this list and installed the shipped one, so the earlier bytes go
    // back before the lookup.
    WriteListFile(listed);
    EXPECT_EQ(MonitorList::LookupVIDPID("1A2B", "C3D4"), 3);
}

TEST(MonitorListCipherTest, RoundTripWithFreshVectorsAndKeyChecks) {
    const QByteArray plain = "<l>\xc3\xa9 text</l>";
    const QByteArray a = MonitorListCipher::Encrypt(plain, MonitorListCipher::DefaultKey());
    const QByteArray b = MonitorListCipher::Encrypt(plain, MonitorListCipher::DefaultKey());
    // The vector stands in front and the payload keeps the length of the text: 14 bytes here, with
    // the accented letter taking two, make 30.
    ASSERT_EQ(a.size(), 16 + plain.size());
    // Encrypting one text twice gives different bytes, so a test that compares list files must
    // keep the bytes WriteList returned.
    EXPECT_NE(a.left(16), b.left(16));
    QByteArray back;
    EXPECT_TRUE(MonitorListCipher::Decrypt(a, MonitorListCipher::DefaultKey(), back));
    EXPECT_EQ(back, plain);
    QString error;
    // One byte short of a 16-byte key here, and one byte over it below: both are refused, neither
    // padded nor cut.
    EXPECT_FALSE(MonitorListCipher::Decrypt(a, "fifteen-bytes!!", back, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(MonitorListCipher::Encrypt(plain, "seventeen-bytes!!").isEmpty());
}

TEST(AppMonitorListTest, NameFromEdidAndTheEmptyOperations) {
    QByteArray block(128, '\0');
    block[54] = 0x02; // a timing descriptor first
    block[55] = 0x3a;
    // An EDID descriptor takes 18 bytes, and the second one starts at 54 + 18 = 72. Five header
    // bytes with the tag FC mark it as the monitor name, whose text runs from byte 77 up to the
    // newline.
    const QByteArray name = QByteArray::fromHex("000000FC00") + "CV24XL\n   ";
    block.replace(72, name.size(), name);
    block.resize(128);
    EXPECT_EQ(App::XParseMonitorNameFromEDID(block), "CV24XL");
    QByteArray controls = block;
    // Ten bytes replace the ten of "CV24XL", newline and blanks, so the block keeps its length.
    // Escape and bell are dropped, but the printable "[2J" behind the escape stays.
    controls.replace(77, 10, "CV\x1b[2J\a24\n");
    EXPECT_EQ(App::XParseMonitorNameFromEDID(controls), "CV[2J24"); // control bytes left out
    EXPECT_EQ(App::XParseMonitorNameFromEDID(block.left(80)), "");  // the descriptor is cut off
    EXPECT_EQ(App::XParseMonitorNameFromEDID(QByteArray(128, '\0')), "");
    EXPECT_EQ(App::XParseMonitorNameFromEDID({}), "");

    QString t1 = "a", t2 = "b", t3 = "c", t4 = "d", t5 = "e", t6 = "f", extracted = "keep";
    bool f1 = true, f2 = true;
    // The answer is 1, with the six strings emptied and both flags cleared whatever they held,
    // while XExtractManufacturer below leaves its argument alone.
    EXPECT_EQ(App::XGetMonitorVIDPID(1, t1, t2, t3, t4, t5, t6, f1, f2), 1);
    EXPECT_TRUE((t1 + t2 + t3 + t4 + t5 + t6).isEmpty());
    EXPECT_FALSE(f1 || f2);
    EXPECT_EQ(App::XExtractManufacturer(extracted), "");
    EXPECT_EQ(extracted, "keep");
}

} // namespace
