/*
 * Checks how a results document is built, written, read back and assigned a layout, and how a
 * reading becomes text. Three tests loop over a local table whose rows pair an input with its
 * expected result. Reading has three outcomes: a whole document, a partial one with a note on what
 * was not read, or a refusal with an error. ChildNames reduces a document to its root's child
 * tags, so structure is compared apart from the serialised text.
 */
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/results/ResultsDocument.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Only direct children are listed, in document order; what an element such as gamut holds does not
// show.
QStringList ChildNames(const QDomDocument& document) {
    QStringList names;
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

TEST(ResultsDocument, NewDocumentHasTheHeaderAndKeepsAnyDisplayName) {
    const QString name = QString::fromUtf8("Écran «Süd», 27\" 日本");
    const QDomDocument document = ResultsDocument::New(name);
    EXPECT_EQ(document.documentElement().tagName(), "Ravel");
    EXPECT_EQ(ChildNames(document), QStringList({"Version", "DisplayName"}));
    EXPECT_EQ(document.documentElement().firstChildElement("Version").text(), "2");
    const QByteArray bytes = document.toByteArray(2);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The raw UTF-8 must appear, so this also requires the quotation mark in the name to be
    // written as itself, not as an entity.
    EXPECT_TRUE(bytes.contains(name.toUtf8()));
    QString error;
    const auto back = ResultsDocument::FromBytes(bytes, &error);
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->documentElement().firstChildElement("DisplayName").text(), name);
    EXPECT_EQ(ResultsDocument::Layout(*back), 2);
}

// What a results file opened again may hold; every refusal says why. A file damaged after its root opens with what
// it holds, and the note says what was not read.
TEST(ResultsDocument, ReadingRefusesWhatIsNoResultsFile) {
    // The nested black reading gives the cut cases two places to stop: inside its text, and
    // between its end tag and that of gamut.
    QDomDocument full = ResultsDocument::New("Panel");
    QDomElement gamut = full.createElement("gamut");
    full.documentElement().appendChild(gamut);
    ResultText::AddTextElement(full, gamut, "black", "0.1000;0.2000;0.3000");
    const QByteArray good = full.toByteArray(2);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool read;
        const char* reason;   // a part of the error, or of the note when read
        QStringList children; // what a read document holds
    };
    const QStringList header{"Version", "DisplayName"};
    // In damaged files the element that fails is dropped and earlier ones stay: the undeclared
    // entity sits in DisplayName, so only Version is left. A gamut without its end tag still
    // counts. The binary row states its length, 11, because a plain conversion would stop at the
    // first zero byte.
    const Case cases[] = {
        {"a results file", good, true, "", {"Version", "DisplayName", "gamut"}},
        {"a results file of the older layout",
         "<Ravel><DisplayName>x</DisplayName></Ravel>",
         true,
         "",
         {"DisplayName"}},
        {"a DTD", "<?xml version=\"1.0\"?><!DOCTYPE Ravel><Ravel/>", false, "document type", {}},
        {"an internal entity", "<!DOCTYPE Ravel [<!ENTITY e \"x\">]><Ravel>&e;</Ravel>", false, "document type", {}},
        {"an external entity",
         "<!DOCTYPE Ravel [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Ravel>&e;</Ravel>",
         false,
         "document type",
         {}},
        {"an undeclared entity",
         "<Ravel><Version>2</Version><DisplayName>&e;</DisplayName></Ravel>",
         true,
         "line 1",
         {"Version"}},
        {"a file cut in its last reading", good.left(good.indexOf("0.2000")), true, "Premature end",
         header + QStringList{"gamut"}},
        {"a file cut after a whole element",
         good.left(good.indexOf("</gamut>")),
         true,
         "Premature end",
         {"Version", "DisplayName", "gamut"}},
        {"malformed XML", "<Ravel><Version>2</Version><x></y></Ravel>", true, "line 1", {"Version"}},
        {"more elements than any results file",
         "<Ravel>" + QByteArray("<a/>").repeated(ResultsDocument::Caps::kElements) + "</Ravel>",
         true,
         "more than",
         {}},
        {"an empty file", "", false, "readable", {}},
        {"binary data", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), false, "readable", {}},
        {"another program's XML", "<DisplayInformation><Record/></DisplayInformation>", false, "not an analysis", {}},
        {"nesting beyond any results file",
         QByteArray("<Ravel>") + QByteArray(200, 'x').replace("x", "<a>") + QByteArray(200, 'x').replace("x", "</a>") +
             "</Ravel>",
         false,
         "nest",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The note starts with text in it, so a file read whole passes only if FromBytes empties
        // it.
        QString error, unread = "not set";
        const auto document = ResultsDocument::FromBytes(c.bytes, &error, &unread);
        ASSERT_EQ(document.has_value(), c.read) << error.toStdString();
        const QString& said = c.read ? unread : error;
        EXPECT_TRUE(said.contains(QLatin1String(c.reason))) << said.toStdString();
        if (!c.read)
            continue;
        // Any string contains an empty reason, so the check above proves nothing for files read
        // whole; here their note must be empty, and that of a damaged file must not.
        EXPECT_EQ(unread.isEmpty(), QByteArray(c.reason).isEmpty()) << unread.toStdString();
        // An empty list marks the row over the element cap. The root counts as one element, so
        // kElements - 1 children are expected to remain.
        if (c.children.isEmpty())
            EXPECT_EQ(ChildNames(*document).size(), ResultsDocument::Caps::kElements - 1);
        else
            EXPECT_EQ(ChildNames(*document), c.children);
    }
}

TEST(ResultsDocument, ReadsAFileWithinItsCap) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("Panel.xml");
    const QByteArray bytes = ResultsDocument::New("Panel").toByteArray(2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString error;
    EXPECT_TRUE(ResultsDocument::Read(path, &error)) << error.toStdString();
    // The same file was just read under the default cap, so a cap one byte below its size is what
    // makes this call fail.
    EXPECT_FALSE(ResultsDocument::Read(path, &error, bytes.size() - 1));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ResultsDocument::Read(folder.filePath("missing.xml"), &error));
    EXPECT_FALSE(ResultsDocument::Read(folder.path(), &error)) << "a folder is no file";
}

TEST(ResultsDocument, LayoutFollowsTheVersion) {
    struct Case {
        const char* xml;
        int layout;
    };
    // Only a number whose whole part is 2 gives layout 2: 2.7 does, 1.9 does not. A higher number,
    // a word, nan or no Version gives 1.
    const Case cases[] = {
        {"<Ravel><Version>2</Version></Ravel>", 2},   {"<Ravel><Version> 2 </Version></Ravel>", 2},
        {"<Ravel><Version>3</Version></Ravel>", 1},   {"<Ravel><Version>two</Version></Ravel>", 1},
        {"<Ravel><Version>2.7</Version></Ravel>", 2}, {"<Ravel><Version>1.9</Version></Ravel>", 1},
        {"<Ravel><Version>nan</Version></Ravel>", 1}, {"<Ravel/>", 1},
    };
    for (const Case& c : cases) {
        const auto document = ResultsDocument::FromBytes(c.xml);
        ASSERT_TRUE(document) << c.xml;
        EXPECT_EQ(ResultsDocument::Layout(*document), c.layout) << c.xml;
    }
}

// Readings are written with four decimals and decimal points whatever the locale; a minus sign only where the
// value shows as negative.
TEST(ResultsDocument, ReadingsHaveOneTextForm) {
    // German writes a decimal comma, so formatting by the default locale would show here. The
    // default is shared by the whole process and is put back after the loop.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        XYZColor reading;
        const char* text;
    };
    // The sign is decided after rounding: -0.00001 becomes 0.0000 without a minus, while -0.5
    // keeps its own.
    const Case cases[] = {
        {{0.0, 0.0, 0.0}, "0.0000;0.0000;0.0000"},
        {{-0.5, 120.25, 1234.56789}, "-0.5000;120.2500;1234.5679"},
        {{-0.0, -0.00001, 0.00005}, "0.0000;0.0000;0.0001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultText::XYZ2Str(c.reading), c.text);
    QLocale::setDefault(previous);
}

} // namespace
