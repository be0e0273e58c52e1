/*
 * These tests drive the display record store through its life: a display gets a slot in an
 * in-memory table, its fields are read and changed there, and the record is written to an XML file
 * and read back. UpdateRecord or StartProgram has to run first, because a display without a record
 * has index -1 and can neither hold nor write fields. SetValue works on memory, WriteRecord
 * carries the record to disk, and ReadDatabase loads the folder again. Texts the store reports
 * collect in mMessages, which many tests compare to prove that a step was silent or was reported
 * once.
 */
#include "common/records/tests/RecordsWorld.h"

#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QFile>

#include <sys/stat.h>

namespace {

using DisplayInfo::GetValue;
using DisplayInfo::SetValue;

// Puts raw bytes into the record folder and reads them back, so that tests can feed the store
// files it would not write itself.
class DisplayInfoStore : public RecordsWorld {
protected:
    // Writes a file into the record folder.
    void PutFile(const QString& name, const QByteArray& content) {
        // The folder may not exist yet, since the store creates it when it writes. A failing
        // ASSERT in this helper leaves the helper alone, not the calling test, which then goes on.
        ASSERT_TRUE(QDir().mkpath(Folder().absolutePath()));
        QFile out(Folder().filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is flushed and closed when out goes out of scope, so the content is complete on
        // disk once the helper returns.
        out.write(content);
    }
    QByteArray FileText(const QString& name) const {
        QFile in(Folder().filePath(name));
        // A file that cannot be opened gives the same empty bytes as an empty file, so a caller
        // should compare with content it knows not to be empty.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
};

TEST_F(DisplayInfoStore, FieldsOfADisplayWithAndWithoutARecord) {
    // The display object exists here but has no record yet: neither UpdateRecord nor StartProgram
    // has run.
    Lutrix* display = Display(0).get();
    // Without a record the caller's default comes back, never a text of the module's own.
    EXPECT_EQ(GetValue(display, QStringLiteral("FirstCal"), QString()), QString());
    EXPECT_EQ(GetValue(display, QStringLiteral("Gamut"), QStringLiteral("-1")), QStringLiteral("-1"));
    EXPECT_EQ(GetValue(nullptr, QStringLiteral("Gamut"), QStringLiteral("-1")), QStringLiteral("-1"));
    SetValue(display, QStringLiteral("Model"), QStringLiteral("X"));
    // Comparing the whole list also proves that the three GetValue calls above reported nothing:
    // reading without a record is silent, writing without one is not.
    EXPECT_EQ(mMessages, QStringList{QStringLiteral("DisplayInfo.SetValue( Model, X ) gamma.mDI_Index equals -1")});
    DisplayInfo::WriteRecord(kCompany, kApplication, display);
    EXPECT_EQ(mMessages.last(), QStringLiteral("DisplayInfo.WriteRecord--gamma.mDI_Index equals -1"));
    // A write without a record stops before it touches the disk, so not even the folder is
    // created.
    EXPECT_FALSE(Folder().exists());

    DisplayInfo::UpdateRecord(display);
    // The default is now "x", because "-1" is the value a new record stores for Gamut. With "-1"
    // as the default the test could not tell a stored value from a missing one.
    EXPECT_EQ(GetValue(display, QStringLiteral("Gamut"), QStringLiteral("x")), QStringLiteral("-1"));
    // The refresh does not fill in SerialNumber, so the caller's default still comes back although
    // the record exists.
    EXPECT_EQ(GetValue(display, QStringLiteral("SerialNumber"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    SetValue(display, QStringLiteral("sensorSN"), QStringLiteral("S1"));
    // Keys are found without regard to letter case: "sensorSN" was stored, "SENSORSN" finds it.
    EXPECT_EQ(GetValue(display, QStringLiteral("SENSORSN"), {}), QStringLiteral("S1"));
    // A field stored with an empty value counts as present, so reading it gives the empty text and
    // not the default.
    SetValue(display, QStringLiteral("Model"), QString());
    EXPECT_EQ(GetValue(display, QStringLiteral("Model"), QStringLiteral("dflt")), QString());
}

TEST_F(DisplayInfoStore, SetValueChangesMemoryOnlyAndWriteRecordKeepsIt) {
    StartProgram();
    const QString file = Files().front();
    // The bytes as the program start wrote them serve as the reference for showing that SetValue
    // leaves the file alone.
    const QByteArray written = FileText(file);
    SetValue(Display(0).get(), QStringLiteral("Manufacturer"), QStringLiteral("Corvane"));
    EXPECT_EQ(FileText(file), written);
    // Reading the folder again brings back what the files hold. "Corvane" was set but never
    // written, so it is lost and the default "none" comes back.
    DisplayInfo::ReadDatabase(kCompany, kApplication);
    EXPECT_EQ(GetValue(Display(0).get(), QStringLiteral("Manufacturer"), QStringLiteral("none")),
              QStringLiteral("none"));

    // Unlike SetValue, SetAll reaches the disk by itself: the file holds the new field without a
    // call of WriteRecord. The lower-case key in the check relies on lookups ignoring case.
    DisplayInfo::SetAll(QStringLiteral("NewMonitorList"), QStringLiteral("1"));
    EXPECT_EQ(FileRecord(Folder().filePath(file)).Value(QStringLiteral("newmonitorlist")), QStringLiteral("1"));
    EXPECT_TRUE(mMessages.isEmpty());
}

TEST_F(DisplayInfoStore, RecordFileLayout) {
    DisplayRecord record;
    record.SetValue(QStringLiteral("UUID"), QStringLiteral("u-1"));
    record.SetValue(QStringLiteral("DisplayName"), QStringLiteral("A & <B>"));
    // A field with an empty value is written as an element, but it does not survive reading, as
    // the comparison of the fields below shows.
    record.SetValue(QStringLiteral("Empty"), QString());
    // The second argument becomes the DisplayName attribute of the root element. Its quotes have
    // to be escaped, or they would end the attribute early and the file could not be parsed when
    // it is read back.
    const QByteArray text = DisplayInfo::RecordFileText(record, QStringLiteral("Attr \"name\""));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DisplayInformation DisplayName="))
        << text.constData();
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains("<Record DateTime=\""));
    // The elements follow the order in which the fields were set. In element text "&" and "<" are
    // escaped while ">" stays as it is, so "A & <B>" becomes "A &amp; &lt;B>".
    EXPECT_TRUE(text.contains("<UUID>u-1</UUID><DisplayName>A &amp; &lt;B></DisplayName><Empty")) << text.constData();

    PutFile(QStringLiteral("r.xml"), text);
    const DisplayRecord back = FileRecord(Folder().filePath(QStringLiteral("r.xml")));
    // Three fields went in and two come back: the empty one is dropped. DisplayName holds the
    // element's text, not the attribute's, so the attribute never shows up as a field.
    EXPECT_EQ(back.Fields(), (QList<DisplayRecord::Field>{{QStringLiteral("UUID"), QStringLiteral("u-1")},
                                                          {QStringLiteral("DisplayName"), QStringLiteral("A & <B>")}}));

    DisplayRecord none;
    // A record without fields still gives a file, and that file reads back as an empty record.
    PutFile(QStringLiteral("n.xml"), DisplayInfo::RecordFileText(none, QStringLiteral("x")));
    EXPECT_TRUE(FileRecord(Folder().filePath(QStringLiteral("n.xml"))).IsEmpty());
}

TEST_F(DisplayInfoStore, ReadingTakesTextContentOnly) {
    // Fields are compared in order. In the second case A is given twice and keeps its one place
    // with the later value "2". In the third, "KEY" meets the existing "Key": the first spelling
    // stays and the value becomes "w".
    const struct {
        const char* what;
        QByteArray xml;
        QList<DisplayRecord::Field> fields;
    } cases[] = {
        {"the element wins over the attribute",
         "<DisplayInformation DisplayName=\"attr\"><Record DateTime=\"x\"><DisplayName>elem</DisplayName></Record>"
         "</DisplayInformation>",
         {{"DisplayName", "elem"}}},
        {"text held by Record and the root, and the later of two",
         "<DisplayInformation>top<Record>mid<A>1</A><A>2</A></Record></DisplayInformation>",
         {{"DisplayInformation", "top"}, {"Record", "mid"}, {"A", "2"}}},
        {"whitespace between elements dropped, letter case of keys ignored",
         "<DisplayInformation>\n  <Record>\n    <Key>v</Key>\n    <KEY>w</KEY>\n  </Record>\n</DisplayInformation>",
         {{"Key", "w"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is used for each case; PutFile truncates, so nothing of the case before
        // remains.
        PutFile(QStringLiteral("t.xml"), c.xml);
        EXPECT_EQ(FileRecord(Folder().filePath(QStringLiteral("t.xml"))).Fields(), c.fields);
    }
}

TEST_F(DisplayInfoStore, RefusedDocuments) {
    // The truncated case breaks off after a complete field, so a refusal must also discard what
    // was already read. The nested case closes its elements and is well-formed, yet is refused. In
    // the last one the text alone has kMaxRecordFileSize bytes, so the surrounding tags push the
    // file over the limit.
    const struct {
        const char* what;
        QByteArray xml;
    } cases[] = {
        {"a DTD", "<!DOCTYPE DisplayInformation><DisplayInformation><Record/></DisplayInformation>"},
        {"an external entity",
         "<!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><DisplayInformation><Record><A>&x;</A></Record>"
         "</DisplayInformation>"},
        {"truncated", "<DisplayInformation><Record><A>1</A>"},
        {"empty", ""},
        {"100,000 nested elements", "<DisplayInformation>" + QByteArray("<a>").repeated(100000) +
                                        QByteArray("</a>").repeated(100000) + "</DisplayInformation>"},
        {"too large", "<DisplayInformation><Record><A>" + QByteArray(DisplayInfo::kMaxRecordFileSize, 'a') +
                          "</A></Record></DisplayInformation>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PutFile(QStringLiteral("t.xml"), c.xml);
        DisplayRecord record;
        // The list is emptied for each case so that the count of one below speaks of this document
        // alone.
        mMessages.clear();
        EXPECT_NE(DisplayInfo::ReadRecord(QFileInfo(Folder().filePath(QStringLiteral("t.xml"))), record), 0);
        EXPECT_TRUE(record.IsEmpty());
        // This has to be an ASSERT: front() on an empty list is undefined behaviour.
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages.front().startsWith(QStringLiteral("DisplayInfo.ReadRecord\nerr=")));
        EXPECT_TRUE(mMessages.front().endsWith(QStringLiteral("name=t.xml\n")));
    }
    DisplayRecord record;
    // A missing file has its own code, 9, and its own text, which differ from the message for a
    // file that is there but refused.
    EXPECT_EQ(DisplayInfo::ReadRecord(QFileInfo(Folder().filePath(QStringLiteral("missing.xml"))), record), 9);
    EXPECT_EQ(mMessages.last(),
              QStringLiteral("DisplayInfo.ReadRecord - there was an issue parsing the XML file (1) missing.xml"));
}

TEST_F(DisplayInfoStore, ReadingTheFolder) {
    // The folder does not exist yet. That is an ordinary first start: no records and no message.
    DisplayInfo::ReadDatabase(kCompany, kApplication);
    EXPECT_EQ(DisplayInfo::numRecords, 0);
    EXPECT_TRUE(mMessages.isEmpty());

    // The same valid content goes into each file, so only the names decide which ones are read.
    const QByteArray good = "<DisplayInformation><Record><A>1</A></Record></DisplayInformation>";
    PutFile(QStringLiteral("upper.XML"), good);
    PutFile(QStringLiteral(".hidden.xml"), good);
    PutFile(QStringLiteral("kept.BAD"), good);
    PutFile(QStringLiteral("xml"), good);
    PutFile(QStringLiteral("other.txt"), good);
    ASSERT_TRUE(QDir().mkpath(Folder().filePath(QStringLiteral("folder.xml"))));
    DisplayInfo::ReadDatabase(kCompany, kApplication);
    // Two regular files end in ".xml" once letter case is ignored, "upper.XML" and the hidden one.
    // A bare "xml" has no dot before it, and "folder.xml" is a directory.
    EXPECT_EQ(DisplayInfo::numRecords, 2);
    EXPECT_TRUE(mMessages.isEmpty());
    // The directory is passed over rather than set aside as a damaged record, so it keeps its
    // name.
    EXPECT_TRUE(QFileInfo(Folder().filePath(QStringLiteral("folder.xml"))).isDir());
}

// A record file kept as a link is read and replaced through it, inside the target's folder; an unreadable one is kept
// as a ".BAD" copy of its bytes. A FIFO behind the record file's name neither hangs a reader nor takes a write.
TEST_F(DisplayInfoStore, LinkedAndSpecialRecordFiles) {
    StartProgram();
    const QString file = Files().front();
    const QString path = Folder().filePath(file);
    const QString elsewhere = mHome.Path(QStringLiteral("records"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString target = elsewhere + QStringLiteral("/record.xml");
    // The real file moves to another folder and a link takes its place under the old name, so the
    // store finds the record where it expects it.
    ASSERT_TRUE(QFile::rename(path, target));
    ASSERT_TRUE(QFile::link(target, path));
    SetValue(Display(0).get(), QStringLiteral("Notes"), QStringLiteral("through"));
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    // A write that replaced the name itself would leave a regular file here and a stale target.
    // The link has to survive and the target has to carry the new value.
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(FileRecord(target).Value(QStringLiteral("Notes")), QStringLiteral("through"));
    // The writers' lock lies beside the link; the folder the link leads to gets nothing.
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{"record.xml"});
    EXPECT_TRUE(QFileInfo::exists(Folder().filePath(QLatin1Char('.') + file + QStringLiteral(".lock"))));

    QFile broken(target);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<DisplayInformation><Record>");
    broken.close();
    mMessages.clear();
    DisplayInfo::ReadDatabase(kCompany, kApplication);
    // Cutting four characters removes ".xml", so the copy carries the record file's name with
    // ".BAD" in its place.
    const QFileInfo bad(Folder().filePath(file.left(file.size() - 4) + QStringLiteral(".BAD")));
    // Renaming the link would only give a ".BAD" link to a target that may change later. The copy
    // has to be a regular file holding the damaged bytes.
    EXPECT_TRUE(bad.isFile() && !bad.isSymLink());
    EXPECT_EQ(FileText(bad.fileName()), "<DisplayInformation><Record>");

    // A FIFO, and a link to one, in place of the record file.
    const QString fifo = mHome.Path(QStringLiteral("record.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "link to a FIFO" : "FIFO");
        // Removing a link removes the link itself and not what it leads to, so the second pass can
        // point a new one at the same FIFO.
        QFile::remove(path);
        ASSERT_TRUE(linked ? QFile::link(fifo, path) : ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        mMessages.clear();
        StartProgram();
        EXPECT_FALSE(mMessages.isEmpty());
        // Checked after the start and again after the write: a writer that followed the link and
        // replaced its target would have left a regular file here.
        EXPECT_FALSE(QFileInfo(fifo).isFile());
        SetValue(Display(0).get(), QStringLiteral("Notes"), QStringLiteral("again"));
        DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
        EXPECT_FALSE(QFileInfo(fifo).isFile());
    }
}

TEST_F(DisplayInfoStore, SequenceSuffix) {
    // The sequence is the text after the last hyphen, or the whole name if there is none, and it
    // counts only if all of it is a number. "A-B-12" gives "12" and "42" gives itself, while
    // "Model-2a" and "Model-" give an empty text.
    const struct {
        const char* name;
        const char* sequence;
    } cases[] = {
        {"Model-2", "2"}, {"A-B-12", "12"}, {"Model-1.5", "1.5"}, {"Model-x2", ""}, {"Model-", ""}, {"42", "42"},
        {"Model", ""},    {"", ""},         {"Model-2a", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayInfo::GetSequence(QString::fromLatin1(c.name)), QString::fromLatin1(c.sequence)) << c.name;
}

TEST_F(DisplayInfoStore, WritingCreatesTheFolderAndReplacesTheFileWhole) {
    StartProgram();
    const QString file = Files().front();
    EXPECT_EQ(file, QStringLiteral("testhost_Corvane CV24-1_Information.xml"));
    // The long value is written first and the short one after it, so a writer that overwrote the
    // file in place without truncating would leave the tail of the 20,000 characters behind.
    SetValue(Display(0).get(), QStringLiteral("Notes"), QString(20000, QLatin1Char('n')));
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    SetValue(Display(0).get(), QStringLiteral("Notes"), QStringLiteral("short"));
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    const QByteArray text = FileText(file);
    EXPECT_TRUE(text.endsWith("</Record></DisplayInformation>"));
    EXPECT_EQ(FileRecord(Folder().filePath(file)).Value(QStringLiteral("Notes")), QStringLiteral("short"));
    EXPECT_EQ(Files(), QStringList{file});
}

TEST_F(DisplayInfoStore, AWriteThatFailsIsReportedAndLeavesNoPartialFile) {
    StartProgram();
    const QString file = Files().front();
    // A folder where the record file should be: the file cannot be replaced.
    ASSERT_TRUE(QFile::remove(Folder().filePath(file)));
    ASSERT_TRUE(QDir().mkpath(Folder().filePath(file)));
    SetValue(Display(0).get(), QStringLiteral("Notes"), QStringLiteral("lost"));
    mMessages.clear();
    // Told once in words, the code line after them, however often the write fails again.
    for (int i = 0; i < 3; ++i)
        DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    // Three failed writes give one message; the repeats stay silent until a write has succeeded.
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages.front().startsWith(
        QStringLiteral("The display record \"%1\" could not be written: it is not a regular file. ")
            .arg(Folder().filePath(file))))
        << mMessages.front().toStdString();
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral("\n\nDisplayInfo.WriteRecord outfile err=")));
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral(" what=IOException where=")));
    EXPECT_TRUE(mMessages.front().endsWith(QStringLiteral(" name=") + file));
    // The directory standing under the record's name is not listed as a record file, and no partly
    // written file is left beside it.
    EXPECT_EQ(Files(), QStringList());

    // Once written again, a new failure is told again.
    ASSERT_TRUE(QDir(Folder().filePath(file)).removeRecursively());
    // With the obstacle gone this write succeeds, which also arms the report again. The same
    // failure below is then told a second time, making two messages in all.
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    EXPECT_EQ(Files(), QStringList{file});
    ASSERT_TRUE(QFile::remove(Folder().filePath(file)));
    ASSERT_TRUE(QDir().mkpath(Folder().filePath(file)));
    SetValue(Display(0).get(), QStringLiteral("Notes"), QStringLiteral("again"));
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(0).get());
    EXPECT_EQ(mMessages.size(), 2);
}

} // namespace
