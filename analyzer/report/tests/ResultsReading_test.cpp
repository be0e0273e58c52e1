/*
 * Checks how XML results turn into ordered, nested dictionaries by flattening each dictionary into
 * one line of text and comparing that with an expected line. The bytes are parsed first, the root
 * element then goes to ReadFields, and the filled dictionary is flattened recursively. One test
 * runs a table of naming and nesting cases, and the other looks up single keys and starts from a
 * counter that is already in use. The cases share no state, since each builds its own document and
 * dictionary.
 */
#include "analyzer/app/UniqueName.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/report/fill/ResultsDictionary.h"

#include <gtest/gtest.h>

#include <ostream>

// Failures show the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace {

// The dictionary in one line: text entries as key=text, nested ones as key{...}, in their order.
QString Flat(const ResultsDictionary& dictionary) {
    QStringList parts;
    // The walk keeps the order of Entries(), so a case also fails when the right values come out
    // in the wrong order.
    for (const auto& [key, value] : dictionary.Entries()) {
        // get_if gives null for anything but a nested dictionary; std::get below then throws if
        // the entry is not text either.
        if (const auto* nested = std::get_if<std::unique_ptr<ResultsDictionary>>(&value))
            parts << key + u'{' + Flat(**nested) + u'}';
        else
            parts << key + u'=' + std::get<QString>(value);
    }
    return parts.join(u',');
}

// A results file's bytes through the safe reader, then its root element read into a dictionary.
QString Read(const QByteArray& xml) {
    QString error;
    const std::optional<QDomDocument> document = ResultsDocument::FromBytes(xml, &error);
    // EXPECT records the parser's message and lets the function go on, so the test below must
    // return before the empty optional is dereferenced.
    EXPECT_TRUE(document) << error.toStdString();
    if (!document)
        return {};
    ResultsDictionary root;
    ReadFields(document->documentElement(), root);
    return Flat(root);
}

TEST(ResultsReading, ElementsBecomeOrderedDictionariesWithRepeatsNumbered) {
    // In the first case the three meas elements become meas, meas1 and meas2, while black and
    // white start unnumbered again inside each of them.
    const struct {
        const char* what;
        QByteArray xml;
        const char* expected;
    } cases[] = {
        {"version 2: header leaves, then one nested element per test",
         "<Ravel><Version>2</Version><DisplayName>Desk</DisplayName><gamut><black>0;0;0</black></gamut>"
         "<contrast><meas><black>1;2;3</black><white>4;5;6</white></meas><meas><black>7</black><white>8</white>"
         "</meas><meas><black>9</black><white>10</white></meas></contrast></Ravel>",
         "Version=2,DisplayName=Desk,gamut{black=0;0;0},contrast{meas{black=1;2;3,white=4;5;6},"
         "meas1{black=7,white=8},meas2{black=9,white=10}}"},
        {"nine leaves of one name beside a title",
         "<Ravel><uniformity><bright><title>T</title><lum>0</lum><lum>1</lum><lum>2</lum><lum>3</lum><lum>4</lum>"
         "<lum>5</lum><lum>6</lum><lum>7</lum><lum>8</lum></bright><bright><title>U</title><lum>9</lum></bright>"
         "</uniformity></Ravel>",
         "uniformity{bright{title=T,lum=0,lum1=1,lum2=2,lum3=3,lum4=4,lum5=5,lum6=6,lum7=7,lum8=8},"
         "bright1{title=U,lum=9}}"},
        {"version 1: values in attributes",
         "<Ravel><Gamut Red=\"0.64;0.33\"/><Tone><Level Lum=\"21\"/><Level Lum=\"100\"/></Tone></Ravel>",
         "Gamut{Red=0.64;0.33},Tone{Level{Lum=21},Level1{Lum=100}}"},
        {"a leaf's attribute lands beside it, the last sibling's value kept in its first place",
         "<Ravel><a><v unit=\"cd\">1</v><v unit=\"nit\">2</v></a></Ravel>", "a{unit=nit,v=1,v1=2}"},
        {"an empty element without attributes leaves nothing and is not counted",
         "<Ravel><e/><e k=\"1\"/><e k=\"2\"/></Ravel>", "e{k=1},e1{k=2}"},
        {"a CDATA section or a comment alone leaves only the attributes",
         "<Ravel><c a=\"1\"><![CDATA[x]]></c><d b=\"2\"><!-- note --></d><f>3</f></Ravel>", "a=1,b=2,f=3"},
        {"an element holding one empty element: its attributes here, the inner one a child of this level",
         "<Ravel><o a=\"1\"><i b=\"2\"/></o><p><q/></p></Ravel>", "a=1,i{b=2}"},
        {"mixed content: the text under its element's own name", "<Ravel><m>text<x>1</x></m></Ravel>", "m{m=text,x=1}"},
        {"names are counted per level", "<Ravel><meas><black>1</black></meas><meas><black>2</black></meas></Ravel>",
         "meas{black=1},meas1{black=2}"},
        {"the root's attributes are not read; predefined and character entities are resolved",
         "<Ravel v=\"9\"><DisplayName>A &amp; B &#233;</DisplayName></Ravel>", "DisplayName=A & B \xc3\xa9"},
        {"white space between elements is dropped",
         "<?xml version=\"1.0\"?>\n<Ravel>\n  <Version>2</Version>\n  <tone>\n    <set>\n      <title>S</title>\n"
         "    </set>\n  </tone>\n</Ravel>\n",
         "Version=2,tone{set{title=S}}"},
    };
    // The expected bytes are UTF-8: \xc3\xa9 decodes to one character, the same one that &#233;
    // stands for in the XML.
    for (const auto& c : cases)
        EXPECT_EQ(Read(c.xml), QString::fromUtf8(c.expected)) << c.what;
}

// Every attribute of an element lands in its dictionary; a counter handed in carries on where its level stands.
TEST(ResultsReading, AttributesAndAGivenCounter) {
    const std::optional<QDomDocument> doc =
        ResultsDocument::FromBytes("<Ravel><Level Value=\"0.5\" Lum=\"21\" Name=\"a &lt; b\"/><lum>1</lum></Ravel>");
    // ASSERT ends the test here, because the lines below dereference the document.
    ASSERT_TRUE(doc);
    ResultsDictionary root;
    UniqueName counter;
    // Uses up the plain name beforehand, so the first lum element read is stored as lum1 although
    // the dictionary holds no lum.
    counter.Name(QStringLiteral("lum"));
    ReadFields(doc->documentElement(), root, &counter);
    const ResultsDictionary* level = root.Dictionary(QStringLiteral("Level"));
    ASSERT_NE(level, nullptr);
    // The element has three attributes and no content, so a count of three shows that nothing else
    // was added.
    EXPECT_EQ(level->Count(), 3);
    EXPECT_EQ(level->Lookup(QStringLiteral("Value"), {}), "0.5");
    EXPECT_EQ(level->Lookup(QStringLiteral("Lum"), {}), "21");
    EXPECT_EQ(level->Lookup(QStringLiteral("Name"), {}), "a < b");
    EXPECT_EQ(root.Lookup(QStringLiteral("lum1"), {}), "1");
    EXPECT_FALSE(root.HasKey(QStringLiteral("lum")));
}

} // namespace
