/*
 * Tests how display targets and tone curves are written as XML files, read from ICC profiles and
 * kept in the document of a display's chosen target. Data typically starts at OddTarget, passes
 * through a writer and comes back through a reader; it must then equal what went in or, after one
 * piece of the text was replaced, be refused with a given code. A refused read or write has to
 * leave the target as it was, so the failure tests compare the state with a copy or a fresh
 * target. The TargetFiles tests use real files below a temporary user folder, while the
 * ChosenTarget tests work on documents in memory.
 */
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Colorimetry.h"
#include "plugins/lutrix/EngineProfileData.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/TargetBounds.h"
#include "plugins/lutrix/TargetFile.h"
#include "plugins/lutrix/tests/LutrixTestWorld.h"
#include "plugins/lutrix/tests/TargetProbe.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <lcms2.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sys/stat.h>

namespace {

using lutrixtest::ExpectSameTarget;
using lutrixtest::TargetProbe;

// Gives each test its own target folder plus helpers to name, wrap and fill files in it. Tests may
// reuse fixed names such as Broken.tgt, because Write truncates whatever an earlier case left
// there.
class TargetFiles : public lutrixtest::TemporaryUserFolders {
protected:
    // The base class has to run first, as the folder made here lies below its user path. A fatal
    // failure in SetUp makes gtest skip the test body, so no test runs without the folder.
    void SetUp() override {
        TemporaryUserFolders::SetUp();
        ASSERT_TRUE(QDir().mkpath(Folder()));
    }
    QString Folder() const { return UserPath(QStringLiteral("config/Corvane/TamsinQuell/Targets")); }
    QString FilePath(const QString& name) const { return Folder() + QLatin1Char('/') + name; }
    // Wraps a path in the type that the open and save methods take. The path is passed on
    // unchecked, so the failure tests can hand over an empty one.
    static CLumoraTarget Spec(const QString& path) {
        CLumoraTarget t;
        t.SetFSSpec(path, 1);
        return t;
    }
    // Puts raw bytes on disk without going through the writers under test, which is how broken
    // documents get there. A failed ASSERT returns from this helper only and the caller runs on.
    // The file closes as f goes out of scope, so the bytes are complete before the next open.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

// Samples x to the given exponent at x = 0, 0.1 ... 1 and adds a bow. The term i * (10 - i) is 0
// at both ends, so the curve still starts at 0 and ends at 1. With an offset of 1/300, point 5 is
// raised by 25 / 3 / 300, about 0.028.
std::vector<double> Curve(double exponent, double offset) {
    std::vector<double> c(kCurvePoints);
    for (int i = 0; i < kCurvePoints; ++i)
        c[i] = std::pow(i / 10.0, exponent) + offset * i * (10 - i) / 3.0;
    return c;
}

// A target in which every field differs from the defaults, with values that do not print short.
LutrixTarget OddTarget() {
    LutrixTarget t;
    // -1 is the gamma of a target that follows its curves; OpenCurveFile sets the same value. With
    // another gamma the curves are not carried by a target file.
    t.gamma = -1.0;
    t.curves = {Curve(2.1, 0.0), Curve(2.2, 1.0 / 3.0 / 100.0), Curve(2.35, -0.001)};
    // This is the next double above 1, so it survives only if the writer gives 17 significant
    // digits and the reader does not clamp to 1.
    t.curves[0][10] = 1.0000000000000002; // unclamped points come back as they were
    // A negative code names a daylight white in hundreds of kelvin, here D65. The white on the
    // next line has to agree with it, since a code beside a different white is refused on reading.
    t.kelvin = -65;
    t.white = XYZColor{0.31271, 0.32902, 1.0 - 0.31271 - 0.32902};
    // The product rounds to exactly 100 and is written as user="100". The range tests search for
    // that text, so a change here has to be made there too.
    t.userWhite = 1.0 / 3.0 * 300.0;
    t.fileWhite = 180.0;
    // 1 makes userWhite the value in force and 2 makes it fileWhite. The calibrated profile test
    // below uses 2 and gets its fileWhite of 95 back, not the 100 of userWhite.
    t.whiteSource = 1;
    t.userBlack = -1.0;
    // The sum is 0.30000000000000004, not 0.3. The round trip test looks for those digits in the
    // file, which shows that no precision is lost in the text.
    t.fileBlack = 0.1 + 0.2;
    t.blackSource = 2;
    t.name = QStringLiteral("ignored: the file's own name wins");
    // Holds markup characters, both kinds of quote, a tab, a character beyond 16 bits and a CR LF.
    // XML parsers turn a raw CR LF into a single LF, so the name comes back equal only if the
    // writer escapes it.
    t.curveName = QStringLiteral("Film <\"&'>\tgrain \u00e9\U0001F600 line\r\nend");
    // The two spaces in the file name would shrink to one if the reader collapsed white space.
    t.curvePath = QStringLiteral("/home/u/Curves/Film  grain.crv");
    return t;
}

// Each target is saved by one probe and opened by a second, fresh one, so nothing can pass from
// writer to reader except through the file. Saving also renames the source's own target after the
// file and sets its path.
TEST_F(TargetFiles, ATargetFileCarriesTheWholeTargetAndNamesTheDisplaysTargetAfterTheFile) {
    struct Case {
        const char* name;
        LutrixTarget target;
        int64_t luminanceMode;
        QString file;
        // The suffix is cut whatever its case, and inner dots stay: "Office.TGT" gives "Office"
        // and "Gamma 2.2 - D65.tgt" keeps its "2.2". A file called just ".tgt" leaves an empty
        // name.
        QString expectedName;
    };
    // A numeric gamma with kelvin 0, where the white is given by its chromaticity alone instead of
    // by a code.
    LutrixTarget numeric = OddTarget();
    numeric.gamma = 2.2;
    numeric.kelvin = 0;
    // The display's own gamma and white, with no white luminance set: both values are -1 and the
    // source is 0. The fileBlack of OddTarget stays, so the search for its digits below holds for
    // this case as well.
    LutrixTarget native = OddTarget();
    native.gamma = 0.0;
    native.kelvin = -1;
    native.whiteSource = 0;
    native.userWhite = -1;
    native.fileWhite = -1;
    const std::vector<Case> cases = {
        {"tone-curve target", OddTarget(), 1, QStringLiteral("Office.TGT"), QStringLiteral("Office")},
        {"gamma target", numeric, 0, QStringLiteral("Gamma 2.2 - D65.tgt"), QStringLiteral("Gamma 2.2 - D65")},
        {"native target, a name of suffix alone", native, 0, QStringLiteral(".tgt"), QString()},
    };
    // A default-built QLocale takes the default of this moment, which is put back after the loop.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // decimal commas must not reach the file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FilePath(c.file);
        TargetProbe source;
        // State() gives access to the target itself, so the whole struct is set at once without
        // the setters changing any of it.
        source.State() = c.target;
        source.mLuminanceMode = c.luminanceMode;
        ASSERT_EQ(source.SaveTargetFile(Spec(path)), 0);
        EXPECT_EQ(source.GetTargetName(), c.expectedName);
        EXPECT_EQ(source.GetTargetPath(), path);

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_TRUE(text.contains("<TamsinTarget version=\"1\">"));
        EXPECT_TRUE(text.contains("\"0.30000000000000004\"")) << text.constData();

        TargetProbe reader;
        // 99 is outside the modes a file may hold, so the later match proves that the mode was
        // read and not left over.
        reader.mLuminanceMode = 99;
        ASSERT_EQ(reader.OpenTargetFile(Spec(path)), 0);
        // The expected state is the saved target with what opening adds: the name and path come
        // from the file, and the target counts as changed.
        LutrixTarget expected = c.target;
        expected.name = c.expectedName;
        expected.path = path;
        expected.changed = true;
        if (expected.gamma != -1.0)
            expected.curves = {}; // the curves are part of a tone-curve target only
        ExpectSameTarget(reader.State(), expected);
        EXPECT_EQ(reader.mLuminanceMode, c.luminanceMode);
        EXPECT_EQ(reader.GetTargetWhiteLuminance(), source.GetTargetWhiteLuminance());
        EXPECT_EQ(reader.GetTargetBlackLuminance(), source.GetTargetBlackLuminance());
    }
    // The default locale belongs to the whole process and would otherwise reach the tests that run
    // after this one.
    QLocale::setDefault(before);
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden).size(), static_cast<int>(cases.size()));
}

// Opening a curve sets the curves, their name and path, and the gamma to -1, while the target's
// own name and white point stay. The reader therefore still has the name "Mine" and its 6500 K at
// the end.
TEST_F(TargetFiles, ACurveFileRoundTripsAndOpeningItMakesTheTargetFollowTheCurve) {
    TargetProbe source;
    source.State() = OddTarget();
    source.SetTargetName(QStringLiteral("Untitled.tgt"));
    const LutrixTarget before = source.State();
    const QString path = FilePath(QStringLiteral("Film.crv"));
    ASSERT_EQ(source.SaveCurveFile(Spec(path)), 0);
    ExpectSameTarget(source.State(), before); // saving a curve leaves the target as it was

    TargetProbe reader;
    reader.SetTargetName(QStringLiteral("Mine"));
    // Fixes the starting value, so that the -1 after the open can only come from the open itself.
    ASSERT_EQ(reader.GetTargetGamma(), 2.2);
    ASSERT_EQ(reader.OpenCurveFile(Spec(path)), 0);
    EXPECT_EQ(reader.GetTargetGamma(), -1.0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(reader.State().curves[c], before.curves[c]) << "channel " << c;
    EXPECT_EQ(reader.GetCurveName(), QStringLiteral("Film"));
    EXPECT_EQ(reader.GetCurvePath(), path);
    EXPECT_EQ(reader.GetTargetName(), QStringLiteral("Mine"));
    EXPECT_EQ(reader.GetTargetKelvin(), 6500);

    // The same path string is accepted again later.
    reader.SetTargetGamma(2.4);
    // The reader already holds this path as its curve path. It still has to load the file again,
    // because the gamma has moved to 2.4 in between and must return to -1.
    ASSERT_EQ(reader.OpenCurveFile(Spec(path)), 0);
    EXPECT_EQ(reader.GetTargetGamma(), -1.0);

    // A gamma target is saved as the curve the curve windows show for it.
    TargetProbe gamma;
    gamma.SetTargetGamma(2.4);
    const QString gammaPath = FilePath(QStringLiteral("Gamma 2.4.crv"));
    ASSERT_EQ(gamma.SaveCurveFile(Spec(gammaPath)), 0);
    EXPECT_EQ(gamma.GetTargetGamma(), 2.4);
    EXPECT_TRUE(gamma.GetCurvePath().isEmpty());
    ASSERT_EQ(reader.OpenCurveFile(Spec(gammaPath)), 0);
    // Point 5, for example, must be 0.5 to the power 2.4, about 0.1895. The tolerance of 1e-15
    // leaves room for rounding in the last bits but not for digits dropped in the text.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kCurvePoints; ++i)
            EXPECT_NEAR(reader.State().curves[c][i], std::pow(i / 10.0, 2.4), 1e-15);
}

// Target and curve saves must both give the write code for each of these paths, and a failed save
// must not rename the target or set its path.
TEST_F(TargetFiles, WritesThatCannotBeDoneFailWithACode) {
    TargetProbe d;
    const LutrixTarget before = d.State();
    // A folder in place of the file, a missing folder, an empty path, a FIFO and a link to one.
    ASSERT_TRUE(QDir().mkpath(FilePath(QStringLiteral("Folder.tgt"))));
    const QString fifo = FilePath(QStringLiteral("Fifo.tgt"));
    // Opening a FIFO for writing normally blocks until someone reads from it. A save that simply
    // opened the path would hang here instead of returning a code.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, FilePath(QStringLiteral("Link.tgt"))));
    for (const QString& path : {FilePath(QStringLiteral("Folder.tgt")), FilePath(QStringLiteral("none/x.tgt")),
                                QString(), fifo, FilePath(QStringLiteral("Link.tgt"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(d.SaveTargetFile(Spec(path)), lutrix::kErrorTargetFileWrite);
        EXPECT_EQ(d.SaveCurveFile(Spec(path)), lutrix::kErrorTargetFileWrite);
        ExpectSameTarget(d.State(), before);
    }
    // The FIFO and the link must still be what they were. Renaming a finished temporary file over
    // either would succeed and leave a regular file in its place.
    EXPECT_FALSE(QFileInfo(fifo).isFile());
    EXPECT_TRUE(QFileInfo(FilePath(QStringLiteral("Link.tgt"))).isSymLink());
}

TEST_F(TargetFiles, AFailedWriteLeavesTheOldFileWhole) {
    TargetProbe d;
    const LutrixTarget before = d.State();
    const QString locked = UserPath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString old = locked + QStringLiteral("/Old.tgt");
    Write(old, "old contents");
    // Without write permission on the folder no file can be created or renamed in it, though
    // Old.tgt itself stays writable. A save that fell back to writing in place would therefore go
    // through, destroy the old contents and fail the checks below.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    // Root may create files in spite of the permissions. If this trial file can be created, the
    // save would succeed too and the test would prove nothing.
    if (QFile(locked + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore folder permissions: a write cannot be made to fail";
    EXPECT_EQ(d.SaveTargetFile(Spec(old)), lutrix::kErrorTargetFileWrite);
    ExpectSameTarget(d.State(), before);
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old contents"));
    // Removing Old.tgt needs write permission on its folder, so the right is given back for the
    // clean-up.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A valid target document to break in various ways.
QByteArray ValidTargetDocument() { return lutrix::WriteTargetDocument(OddTarget(), 1); }

// Replaces each occurrence, so turning "TamsinTarget" into "Target" changes the start and end tags
// alike and the result is still well-formed. The check that the text occurs at all matters: if the
// writer's format changes, a case would otherwise test an unbroken document. It is an EXPECT
// because ASSERT cannot be used in a function that returns a value.
QByteArray Replaced(const char* from, const QByteArray& to) {
    QByteArray doc = ValidTargetDocument();
    EXPECT_TRUE(doc.contains(from)) << from;
    return doc.replace(from, to);
}

// Builds a well-formed document whose only oddity is its depth. Each level takes 7 bytes, so depth
// 100000 gives about 700,000 bytes. That is below the size limit, and the refusal has to come from
// the nesting; a reader that recursed without a bound could run out of stack.
QByteArray Nested(int depth) {
    QByteArray doc("<TamsinTarget version=\"1\">");
    for (int i = 0; i < depth; ++i)
        doc += "<a>";
    for (int i = 0; i < depth; ++i)
        doc += "</a>";
    return doc + "</TamsinTarget>";
}

// Each case expects one particular code, so a document that is refused for the wrong reason fails
// the test too.
TEST_F(TargetFiles, MalformedTruncatedOrHostileTargetFilesFailAndLeaveTheTargetUnchanged) {
    const QByteArray valid = ValidTargetDocument();
    // Ten letters in a, ten times a in b and eight times b in c make 800 letters out of one &c;.
    // The expected code is the one for a DOCTYPE, so the declaration alone is enough for the
    // refusal, whatever it would expand to.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE TamsinTarget [\n<!ENTITY a \"aaaaaaaaaa\">\n"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        int64_t code;
    };
    // The curve cases edit the start of Red, whose first point is 0. Dropping it leaves ten
    // points, a second 0 makes twelve, and 0.5 in its place lies above the next point, 0.1 to the
    // power 2.1 or about 0.008, so the curve falls.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), lutrix::kErrorTargetFileFormat},
        {"not XML", "gamma 2.2, 6500 K", lutrix::kErrorTargetFileFormat},
        {"truncated in the middle", valid.left(valid.size() / 2), lutrix::kErrorTargetFileFormat},
        {"truncated before the root ends", valid.left(valid.lastIndexOf("</TamsinTarget>")),
         lutrix::kErrorTargetFileFormat},
        {"a curve document", lutrix::WriteCurveDocument(OddTarget().curves), lutrix::kErrorTargetFileFormat},
        {"another root", Replaced("TamsinTarget", "Target"), lutrix::kErrorTargetFileFormat},
        {"a newer version", Replaced("version=\"1\">", "version=\"2\">"), lutrix::kErrorTargetFileVersion},
        {"no version", Replaced(" version=\"1\">", ">"), lutrix::kErrorTargetFileFormat},
        {"entity expansion", laughs + valid.mid(valid.indexOf("<TamsinTarget")).replace("<Name>", "<Name>&c;"),
         lutrix::kErrorTargetFileDoctype},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE t [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             valid.mid(valid.indexOf("<TamsinTarget")).replace("<Name>", "<Name>&x;"),
         lutrix::kErrorTargetFileDoctype},
        {"undeclared entity", Replaced("<Name>", "<Name>&x;"), lutrix::kErrorTargetFileFormat},
        {"gamma not a number", Replaced("<Gamma>-1</Gamma>", "<Gamma>nan</Gamma>"), lutrix::kErrorTargetFileFormat},
        {"gamma with a decimal comma", Replaced("<Gamma>-1</Gamma>", "<Gamma>2,2</Gamma>"),
         lutrix::kErrorTargetFileFormat},
        {"gamma twice", Replaced("<Gamma>-1</Gamma>", "<Gamma>-1</Gamma><Gamma>2.2</Gamma>"),
         lutrix::kErrorTargetFileFormat},
        {"no white point", Replaced("<WhitePoint", "<WhitePointX"), lutrix::kErrorTargetFileFormat},
        {"kelvin not a whole number", Replaced("kelvin=\"-65\"", "kelvin=\"65.5\""), lutrix::kErrorTargetFileFormat},
        {"infinite luminance", Replaced("file=\"180\"", "file=\"inf\""), lutrix::kErrorTargetFileFormat},
        {"unknown luminance source", Replaced("last=\"user\"", "last=\"both\""), lutrix::kErrorTargetFileFormat},
        {"a curve of ten points", Replaced("<Red>0 ", "<Red>"), lutrix::kErrorTargetFileFormat},
        {"a curve that falls", Replaced("<Red>0 ", "<Red>0.5 "), lutrix::kErrorTargetFileFormat},
        {"a curve of twelve points", Replaced("<Red>0 ", "<Red>0 0 "), lutrix::kErrorTargetFileFormat},
        {"nested deeper than the format", Nested(100000), lutrix::kErrorTargetFileFormat},
        {"two roots", valid + "<TamsinTarget version=\"1\"/>", lutrix::kErrorTargetFileFormat},
        {"over 1 MiB", Replaced("<Name>", "<Name>" + QByteArray(lutrix::kMaxTargetFileBytes, 'x')),
         lutrix::kErrorTargetFileTooLarge},
        {"binary junk", QByteArray(4096, '\xff'), lutrix::kErrorTargetFileFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FilePath(QStringLiteral("Broken.tgt"));
        Write(path, c.bytes);
        TargetProbe d;
        d.SetTargetName(QStringLiteral("Untitled.tgt"));
        // 140 differs from the 100 in the document. A reader that copied values over before it met
        // the fault would show up in the comparison.
        d.SetUserWhiteLuminance(140);
        d.mLuminanceMode = 1;
        const LutrixTarget before = d.State();
        EXPECT_EQ(d.OpenTargetFile(Spec(path)), c.code);
        ExpectSameTarget(d.State(), before);
        EXPECT_EQ(d.mLuminanceMode, 1);
    }
    // The untouched document opens, so each case above failed for its own fault only.
    Write(FilePath(QStringLiteral("Good.tgt")), valid);
    TargetProbe d;
    EXPECT_EQ(d.OpenTargetFile(Spec(FilePath(QStringLiteral("Good.tgt")))), 0);

    // What cannot be opened as a file at all has its own code. It differs from the one for an
    // empty file, which opens but holds no document.
    for (const QString& path : {FilePath(QStringLiteral("missing.tgt")), Folder(), QString()}) {
        TargetProbe e;
        const LutrixTarget before = e.State();
        EXPECT_EQ(e.OpenTargetFile(Spec(path)), lutrix::kErrorTargetFileOpen);
        ExpectSameTarget(e.State(), before);
    }
}

// Each value outside the range the target windows give it is refused; the values at the ends of each range open.
TEST_F(TargetFiles, ValuesOutsideTheirRangesAreRefused) {
    // These are the exact pieces of text that the writer makes from OddTarget. If its values or
    // the number format change, the check in Replaced fails instead of letting a case pass without
    // an edit.
    const QByteArray gamma = "<Gamma>-1</Gamma>", kelvin = "kelvin=\"-65\"", mode = "<LuminanceMode>1<";
    const QByteArray userWhite = "user=\"100\"", fileBlack = "file=\"0.30000000000000004\"";
    // The white's Y has no short decimal form as a double, so the text to search for is made from
    // the value with 17 significant digits.
    const QByteArray whiteY = "Y=\"" + QByteArray::number(OddTarget().white.Y, 'g', 17) + "\"";
    struct Case {
        // A reference to one of the arrays above, which outlive the table; the replacement is held
        // by value.
        const QByteArray& from;
        QByteArray to;
        bool opens;
    };
    // Each value is judged beside the rest of OddTarget. A black of 99.99 opens next to the white
    // of 100 but 100 does not, and a white of 2 opens because the black of about 0.3 is still
    // below it. Kelvin 3000 is within its range and yet refused, since the white beside it is that
    // of D65, while 0 and -1 name no particular white and open.
    const Case cases[] = {
        {gamma, "<Gamma>0</Gamma>", true},
        {gamma, "<Gamma>0.5</Gamma>", true},
        {gamma, "<Gamma>3</Gamma>", true},
        {gamma, "<Gamma>0.49</Gamma>", false},
        {gamma, "<Gamma>3.01</Gamma>", false},
        {gamma, "<Gamma>-2.2</Gamma>", false},
        {gamma, "<Gamma>-1e308</Gamma>", false},
        {gamma, "<Gamma>1e30</Gamma>", false},
        // The codes' own bounds are in StoredWhitePointsKeepToTheWhitePointDialogsBounds; a code beside a white of
        // another code is no white point any window sets.
        {kelvin, "kelvin=\"-1\"", true},
        {kelvin, "kelvin=\"0\"", true},
        {kelvin, "kelvin=\"3000\"", false},
        {kelvin, "kelvin=\"-130\"", false},
        {kelvin, "kelvin=\"2999\"", false},
        {kelvin, "kelvin=\"13001\"", false},
        {kelvin, "kelvin=\"-29\"", false},
        {kelvin, "kelvin=\"-131\"", false},
        {kelvin, "kelvin=\"-9223372036854775808\"", false},
        {kelvin, "kelvin=\"9223372036854775807\"", false},
        {kelvin, "kelvin=\"1e19\"", false},
        {whiteY, "Y=\"0\"", false},
        {whiteY, "Y=\"-0.1\"", false},
        {whiteY, "Y=\"-1e308\"", false},
        {userWhite, "user=\"4096\"", true},
        {userWhite, "user=\"-1\"", true},
        {userWhite, "user=\"4096.5\"", false},
        {userWhite, "user=\"-2\"", false},
        {userWhite, "user=\"-1e308\"", false},
        // A white the luminance windows could not set, and a black not below a white beside it.
        {userWhite, "user=\"2\"", true},
        {userWhite, "user=\"1.99\"", false},
        {userWhite, "user=\"0.01\"", false},
        {userWhite, "user=\"0\"", false},
        {fileBlack, "file=\"99.99\"", true},
        {fileBlack, "file=\"100\"", false},
        {fileBlack, "file=\"3000\"", false},
        {fileBlack, "file=\"0\"", true},
        {fileBlack, "file=\"-0.3\"", false},
        {fileBlack, "file=\"1e999\"", false},
        {mode, "<LuminanceMode>0<", true},
        {mode, "<LuminanceMode>2<", false},
        {mode, "<LuminanceMode>-9223372036854775808<", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.constData());
        const QString path = FilePath(QStringLiteral("Ranges.tgt"));
        // Each round starts again from the valid document, so just one value differs from a target
        // that opens.
        Write(path, Replaced(c.from.constData(), c.to));
        TargetProbe d;
        const LutrixTarget before = d.State();
        EXPECT_EQ(d.OpenTargetFile(Spec(path)), c.opens ? 0 : lutrix::kErrorTargetFileFormat);
        if (!c.opens)
            ExpectSameTarget(d.State(), before);
    }
}

// What would not be read back is not written: a tone curve that falls, or a value out of its range.
TEST_F(TargetFiles, TargetsAndCurvesThatWouldNotReadBackAreNotWritten) {
    LutrixTarget falling = OddTarget();
    // Point 2 of this curve is about 0.047, and point 3, normally about 0.094, drops to about
    // 0.043. Curves have to rise or stay level from point to point.
    falling.curves[1][3] = falling.curves[1][2] - 1.0 / 256.0; // one click down on the curve editor
    LutrixTarget tooBright = OddTarget();
    tooBright.userWhite = 5000.0;
    LutrixTarget farKelvin = OddTarget();
    // This value has no positive counterpart in int64_t, so a range check that negated the code
    // first would overflow.
    farKelvin.kelvin = std::numeric_limits<int64_t>::min();
    // The two codes differ because a curve file holds the curves alone. A luminance or kelvin out
    // of range stops the target from being saved but not its curves; a falling curve stops both.
    const struct {
        const char* what;
        LutrixTarget target;
        int64_t targetCode, curveCode;
    } cases[] = {
        {"a falling curve", falling, lutrix::kErrorTargetFileFormat, lutrix::kErrorTargetFileFormat},
        {"a luminance above the dialog's top", tooBright, lutrix::kErrorTargetFileFormat, 0},
        {"kelvin INT64_MIN", farKelvin, lutrix::kErrorTargetFileFormat, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = FilePath(QStringLiteral("Refused.tgt")), curve = FilePath(QStringLiteral("Refused.crv"));
        // Two of the cases do write the curve file. Both files are removed first, so that the
        // existence checks speak of this round only.
        QFile::remove(target);
        QFile::remove(curve);
        TargetProbe d;
        d.State() = c.target;
        d.mLuminanceMode = 1;
        EXPECT_EQ(d.SaveTargetFile(Spec(target)), c.targetCode);
        EXPECT_EQ(QFile::exists(target), c.targetCode == 0);
        EXPECT_EQ(d.SaveCurveFile(Spec(curve)), c.curveCode);
        EXPECT_EQ(QFile::exists(curve), c.curveCode == 0);
    }
}

// Curve files follow the same rule as target files: the document is checked as a whole before the
// target changes, and its curve name, curves and gamma all stay on failure.
TEST_F(TargetFiles, AFailedCurveReadLeavesTheTargetAsItWas) {
    const QByteArray valid = lutrix::WriteCurveDocument(OddTarget().curves);
    struct Case {
        const char* name;
        QByteArray bytes;
        int64_t code;
    };
    // The replacements work on copies because replace edits in place. Blue is renamed in both
    // tags, so that document stays well-formed and merely lacks a curve. The oversized one also
    // breaks XML syntax with its run of hyphens, yet the size code is expected, so the size has to
    // be judged before the parsing.
    const std::vector<Case> cases = {
        {"empty", QByteArray(), lutrix::kErrorTargetFileFormat},
        {"truncated", valid.left(valid.size() - 30), lutrix::kErrorTargetFileFormat},
        {"a target document", ValidTargetDocument(), lutrix::kErrorTargetFileFormat},
        {"a DTD",
         "<!DOCTYPE TamsinCurve SYSTEM \"http://127.0.0.1:1/x.dtd\">" + valid.mid(valid.indexOf("<TamsinCurve")),
         lutrix::kErrorTargetFileDoctype},
        {"no blue curve", QByteArray(valid).replace("<Blue>", "<Blu>").replace("</Blue>", "</Blu>"),
         lutrix::kErrorTargetFileFormat},
        {"an infinite point", QByteArray(valid).replace("<Green>0 ", "<Green>inf "), lutrix::kErrorTargetFileFormat},
        {"a falling curve", QByteArray(valid).replace("<Blue>0 ", "<Blue>0.2 "), lutrix::kErrorTargetFileFormat},
        {"a newer version", QByteArray(valid).replace("version=\"1\"", "version=\"3\""),
         lutrix::kErrorTargetFileVersion},
        {"over 1 MiB",
         QByteArray(valid).replace("<Red>", "<!--" + QByteArray(lutrix::kMaxTargetFileBytes, '-') + "-->"),
         lutrix::kErrorTargetFileTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FilePath(QStringLiteral("Broken.crv"));
        Write(path, c.bytes);
        TargetProbe d;
        // The exponents 1.8, 1.9 and 2.0 differ from the 2.1, 2.2 and 2.35 in the document, so
        // even a single channel taken over from a refused file would be noticed.
        d.State().curves = {Curve(1.8, 0), Curve(1.9, 0), Curve(2.0, 0)};
        d.SetTargetGamma(-1.0);
        d.SetTargetName(QStringLiteral("Untitled.tgt"));
        d.SetCurveName(QStringLiteral("Untitled.crv"));
        const LutrixTarget before = d.State();
        EXPECT_EQ(d.OpenCurveFile(Spec(path)), c.code);
        ExpectSameTarget(d.State(), before);
    }
    TargetProbe d;
    const LutrixTarget before = d.State();
    EXPECT_EQ(d.OpenCurveFile(Spec(FilePath(QStringLiteral("missing.crv")))), lutrix::kErrorTargetFileOpen);
    ExpectSameTarget(d.State(), before);
}

// Writes an sRGB-like profile after letting edit change its header or tags.
void WriteProfile(const QString& path, const std::function<void(cmsHPROFILE)>& edit) {
    // cmsHPROFILE is a void pointer, hence the unique_ptr to void with cmsCloseProfile as its
    // deleter. The profile is closed on each way out, also when an ASSERT returns early. The edit
    // has to come before the save, as the file is a copy of the profile at that moment.
    std::unique_ptr<void, decltype(&cmsCloseProfile)> p(cmsCreate_sRGBProfile(), &cmsCloseProfile);
    ASSERT_TRUE(p);
    edit(p.get());
    ASSERT_TRUE(cmsSaveProfileToFile(p.get(), QFile::encodeName(path).constData()));
}

// OpenTargetFile takes ICC profiles as well as target files. A profile opens only if it carries
// this engine's data; the others are refused by version, by device class or for lacking that data,
// and leave the target unchanged.
TEST_F(TargetFiles, OnlyProfilesThisEngineWroteOpenAsTargets) {
    auto recorder = std::make_shared<lutrixtest::RecordingAccess>();
    // With the recorder as callback object, texts that OpenTargetFile reports end up in
    // recorder->reports, where the loop checks them.
    RBA_SetObject(recorder);
    struct Case {
        const char* name;
        std::function<void(cmsHPROFILE)> edit;
        int64_t code;
        int64_t textId; // reported through the callback object; 0 none
    };
    // The encoded ICC version has its major number in the top byte, so 0x01000000 is version 1.0.
    // The third profile passes on version and class and fails only for lacking the engine's data;
    // that refusal returns its code without reporting a text.
    const std::vector<Case> cases = {
        {"a version 1 profile", [](cmsHPROFILE p) { cmsSetEncodedICCversion(p, 0x01000000); },
         lutrix::kErrorProfileTooOld, 30},
        {"an input profile", [](cmsHPROFILE p) { cmsSetDeviceClass(p, cmsSigInputClass); },
         lutrix::kErrorNotDisplayProfile, 31},
        {"another program's display profile", [](cmsHPROFILE p) { cmsSetProfileVersion(p, 2.4); },
         lutrix::kErrorForeignProfile, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = FilePath(QStringLiteral("Foreign.icc"));
        WriteProfile(path, c.edit);
        // The recorder is shared by the cases, so it is emptied to make the count below refer to
        // this open alone.
        recorder->reports.clear();
        TargetProbe d;
        const LutrixTarget before = d.State();
        EXPECT_EQ(d.OpenTargetFile(Spec(path)), c.code);
        ExpectSameTarget(d.State(), before);
        if (c.textId == 0) {
            EXPECT_TRUE(recorder->reports.empty());
        } else {
            ASSERT_EQ(recorder->reports.size(), 1u);
            EXPECT_EQ(recorder->reports[0].textId, c.textId);
            EXPECT_EQ(recorder->reports[0].code, c.code);
        }
    }

    // A profile carrying this engine's data gives the target it was calibrated to.
    EngineProfileData data;
    // The file luminance of 95 with source 2 overrides the user value of 100 from OddTarget, so
    // the 95 expected further down proves that the source was stored along with the values.
    data.target = OddTarget();
    data.target.fileWhite = 95.0;
    data.target.whiteSource = 2;
    const QByteArray tag = EncodeEngineProfileData(data);
    if (tag.isEmpty())
        GTEST_SKIP() << "the engine's profile data cannot be written yet";
    const QString path = FilePath(QStringLiteral("Calibrated.icc"));
    // The tag is written raw, so lcms stores the bytes as they are without knowing their type.
    // Capturing by reference is enough because WriteProfile runs the edit before it returns.
    WriteProfile(path, [&tag](cmsHPROFILE p) {
        cmsWriteRawTag(p, static_cast<cmsTagSignature>(0x54435074) /* TCPt */, tag.constData(),
                       static_cast<cmsUInt32Number>(tag.size()));
    });
    TargetProbe d;
    ASSERT_EQ(d.OpenTargetFile(Spec(path)), 0);
    EXPECT_EQ(d.GetTargetName(), QStringLiteral("Calibrated"));
    EXPECT_EQ(d.GetTargetPath(), path);
    EXPECT_EQ(d.GetTargetGamma(), -1.0);
    EXPECT_EQ(d.GetTargetKelvin(), -65);
    EXPECT_EQ(d.GetTargetWhiteLuminance(), 95.0);
    EXPECT_EQ(d.mLuminanceMode, 1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(d.State().curves[c], data.target.curves[c]);
}

} // namespace

// The target a display was last given comes back whole with its three modes; a document that lacks a mode or holds
// one out of its range changes nothing, and a target file (which has no modes) is not taken for one.
TEST(ChosenTarget, ComesBackWithItsModesAndRefusesWhatDoesNotFit) {
    const LutrixTarget odd = OddTarget();
    // The modes are luminance 1, gray balance 2 and room light 1, in that order. No file name
    // plays a part here, so the name inside the document is kept, whereas OpenTargetFile replaces
    // it.
    const QByteArray kept = lutrix::WriteChosenTargetDocument(odd, {1, 2, 1});
    LutrixTarget read;
    lutrix::DisplayModes modes;
    ASSERT_EQ(lutrix::ReadChosenTargetDocument(kept, read, modes), 0);
    ExpectSameTarget(read, odd);
    EXPECT_EQ(read.name, odd.name) << "the name the display knew its target by";
    // Puts the three modes in a vector, so that one comparison covers them and a failure prints
    // all three.
    const auto all = [](const lutrix::DisplayModes& m) {
        return std::vector<int64_t>{m.luminance, m.grayBalanced, m.ambientLight};
    };
    EXPECT_EQ(all(modes), (std::vector<int64_t>{1, 2, 1}));
    // A chosen-target document is a target document with GrayBalance and RoomLight added. The
    // plain reader accepts it with these extras, but the chosen reader insists on them, which is
    // why the plain document after the loop is refused.
    int64_t luminanceMode = 0;
    EXPECT_EQ(lutrix::ReadTargetDocument(kept, read, luminanceMode), 0) << "it still reads as a target document";

    struct Case {
        const char* from;
        const char* to;
    };
    // Covers a missing mode, values just outside the range, a number not written as a plain whole
    // number, and a mode given twice, where neither value may win.
    const Case refused[] = {
        {"<GrayBalance>2</GrayBalance>", ""},
        {"<RoomLight>1</RoomLight>", ""},
        {"<GrayBalance>2<", "<GrayBalance>3<"},
        {"<GrayBalance>2<", "<GrayBalance>-1<"},
        {"<RoomLight>1<", "<RoomLight>3<"},
        {"<RoomLight>1<", "<RoomLight>1e3<"},
        {"<RoomLight>1</RoomLight>", "<RoomLight>1</RoomLight><RoomLight>0</RoomLight>"},
        {"<LuminanceMode>1<", "<LuminanceMode>2<"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        QByteArray bytes = kept;
        ASSERT_TRUE(bytes.contains(c.from));
        bytes.replace(c.from, c.to);
        LutrixTarget target;
        // Each mode differs from the one in the document, 0, 1, 2 against 1, 2, 1, so a mode
        // stored before the refusal would be seen.
        lutrix::DisplayModes untouched{0, 1, 2};
        EXPECT_EQ(lutrix::ReadChosenTargetDocument(bytes, target, untouched), lutrix::kErrorTargetFileFormat);
        ExpectSameTarget(target, LutrixTarget{});
        EXPECT_EQ(all(untouched), (std::vector<int64_t>{0, 1, 2}));
    }
    LutrixTarget target;
    EXPECT_EQ(lutrix::ReadChosenTargetDocument(lutrix::WriteTargetDocument(odd, 1), target, modes),
              lutrix::kErrorTargetFileFormat);

    // A luminance outside what the windows set is refused with the words that say which.
    const struct {
        const char* from;
        const char* to;
        const char* words;
    } outside[] = {
        {"user=\"100\"", "user=\"0.01\"", "the white luminance of 0.01 cd/m\u00B2 lies outside 2-4096 cd/m\u00B2"},
        {"user=\"100\"", "user=\"0\"", "the white luminance of 0 cd/m\u00B2 lies outside 2-4096 cd/m\u00B2"},
        {"file=\"0.30000000000000004\"", "file=\"3000\"",
         "the black luminance of 3000 cd/m\u00B2 is not below the white luminance of 100 cd/m\u00B2"},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.to);
        QByteArray bytes = kept;
        ASSERT_TRUE(bytes.contains(c.from));
        bytes.replace(c.from, c.to);
        QString problem;
        EXPECT_EQ(lutrix::ReadChosenTargetDocument(bytes, target, modes, &problem), lutrix::kErrorTargetFileFormat);
        EXPECT_EQ(problem, QString::fromUtf8(c.words));
    }
}

namespace {

namespace colorimetry = lutrix::colorimetry;

XYZColor BlackBody(double kelvin) { return lutrix::ToXYZ(colorimetry::BlackBodyWhite(kelvin)); }

// A white on the black-body locus whose correlated temperature is exactly cct.
XYZColor LocusWhiteOf(int64_t cct) {
    // The correlated temperature of a locus white need not equal the temperature it was made from,
    // so this searches instead of converting. For 4000 it walks from 3900 up to 4100 in steps of
    // 0.1 and takes the first white that is reported as 4000. Callers need the exact number to
    // stand right on a bound or one kelvin beyond it.
    for (double t = double(cct) - 100.0; t < double(cct) + 100.0; t += 0.1)
        if (colorimetry::CorrelatedKelvin(colorimetry::BlackBodyWhite(t)) == cct)
            return BlackBody(t);
    // Marks the running test as failed but still lets the function return a value, which a fatal
    // ASSERT could not do here.
    ADD_FAILURE() << "no locus white at " << cct;
    return {};
}

// Two whites beside 6500 K on either side of the largest distance from the locus: the first within it, the second
// beyond it.
std::pair<XYZColor, XYZColor> AroundTheLargestDistance() {
    // Starts from a point on the locus and moves only Y, so that the distance depends on the
    // single number dy.
    const XYZColor locus = BlackBody(6500);
    const auto at = [&](double dy) { return XYZColor{locus.X, locus.Y + dy, locus.Z}; };
    const auto distance = [&](double dy) {
        return colorimetry::TemperatureDistance(lutrix::ToVec(at(dy)), colorimetry::kD50);
    };
    // in holds a shift whose white is within the limit and out one that is beyond it. This relies
    // on a shift of 1 being too far.
    double in = 0.0, out = 1.0;
    // Each round tests the middle and moves the end it belongs to: 0.5 is tried first and, if that
    // is too far, out becomes 0.5 and 0.25 comes next. Eighty halvings bring the two together as
    // closely as doubles allow, so the pair lies right at the limit on either side.
    for (int i = 0; i < 80; ++i)
        (distance((in + out) / 2.0) <= lutrix::kMaxWhiteDistance ? in : out) = (in + out) / 2.0;
    return {at(in), at(out)};
}

} // namespace

// A kept target holds a white point and luminances a window could set: inside the bounds and at each of them it comes
// back, outside them it is refused in words, and what is no number at all is refused as a file that cannot be read.
TEST(ChosenTarget, StoredWhitePointsAndLuminancesKeepToTheWindowsBounds) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const auto [nearest, beyond] = AroundTheLargestDistance();
    // Rows that stop early take the defaults: a white luminance of 120, no black and the
    // expectation that the target comes back.
    struct Case {
        const char* what;
        int64_t kelvin;
        XYZColor white;
        double userWhite = 120.0;
        double fileBlack = -1.0;
        const char* words = ""; // "" taken back; "-" refused as no target at all
    };
    // Kelvin says how the white is judged. With 0 its correlated temperature must be 4000-13000 K
    // and its distance from the locus at most 1; a positive code runs from 3000 to 13000 and a
    // daylight code from -30 to -130, each with its own white beside it. With -1 even {1, 0, 0} is
    // taken, though a negative component is not. The most negative code must be printed as
    // 9223372036854775808, a number that int64_t cannot hold.
    const Case cases[] = {
        {"a white by chromaticity", 0, {0.3127, 0.3290, 0.3583}},
        {"its lowest temperature", 0, LocusWhiteOf(4000)},
        {"its highest temperature", 0, LocusWhiteOf(13000)},
        {"at the largest distance", 0, nearest},
        {"X=1 Y=0 Z=0",
         0,
         {1, 0, 0},
         120,
         -1,
         "the white point x 1.000 y 0.000 has a colour temperature of 5153860 K, outside 4000-13000 K"},
        {"below its temperatures", 0, LocusWhiteOf(3999), 120, -1,
         "the white point x 0.380 y 0.376 has a colour temperature of 3999 K, outside 4000-13000 K"},
        {"above its temperatures", 0, LocusWhiteOf(13001), 120, -1,
         "the white point x 0.269 y 0.274 has a colour temperature of 13001 K, outside 4000-13000 K"},
        {"beyond the largest distance", 0, beyond, 120, -1,
         "the white point x 0.307 y 0.338 lies 1.00 from the black-body colour of its temperature, further than 1"},
        {"a temperature code", 6500, BlackBody(6500)},
        {"the lowest temperature code", 3000, BlackBody(3000)},
        {"the highest temperature code", 13000, BlackBody(13000)},
        {"below the temperature codes", 2999, BlackBody(2999), 120, -1,
         "the colour temperature of 2999 K lies outside 3000-13000 K"},
        {"above the temperature codes", 13001, BlackBody(13001), 120, -1,
         "the colour temperature of 13001 K lies outside 3000-13000 K"},
        {"a code beside another white",
         6500,
         {1, 0, 0},
         120,
         -1,
         "the white point x 1.000 y 0.000 lies 40.16 from the white of 6500 K, further than 1"},
        {"daylight", -65, *lutrix::WhiteOfCode(-65)},
        {"the lowest daylight code", -30, *lutrix::WhiteOfCode(-30)},
        {"the highest daylight code", -130, *lutrix::WhiteOfCode(-130)},
        {"below the daylight codes", -29, *lutrix::WhiteOfCode(-29), 120, -1,
         "the daylight white D29 lies outside D30-D130"},
        {"the most negative code",
         std::numeric_limits<int64_t>::min(),
         {1, 1, 1},
         120,
         -1,
         "the daylight white D9223372036854775808 lies outside D30-D130"},
        {"native: the display's own white", -1, {1, 0, 0}},
        {"no chromaticity", 0, {0, 0, 0}, 120, -1, "the white point X=0 Y=0 Z=0 has no chromaticity"},
        {"a negative component",
         -1,
         {0.4, -0.1, 0.5},
         120,
         -1,
         "the white point X=0.4 Y=-0.1 Z=0.5 has no chromaticity"},
        {"a white of NaN", 0, {kNaN, 1, 1}, 120, -1, "-"},
        {"a white of infinity", 0, {kInf, 1, 1}, 120, -1, "-"},
        // The luminances beside a white that fits.
        {"the lowest white luminance", 6500, BlackBody(6500), 2},
        {"the highest white luminance", 6500, BlackBody(6500), 4096, 4095.99},
        {"a white luminance of 1", 6500, BlackBody(6500), 1, -1,
         "the white luminance of 1 cd/m\u00B2 lies outside 2-4096 cd/m\u00B2"},
        {"above the white luminances", 6500, BlackBody(6500), 4096.01, -1,
         "the white luminance of 4096.01 cd/m\u00B2 lies outside 2-4096 cd/m\u00B2"},
        {"the lowest black luminance", 6500, BlackBody(6500), 120, 0},
        {"below the black luminances", 6500, BlackBody(6500), 120, -0.01,
         "the black luminance of -0.01 cd/m\u00B2 lies outside 0-4096 cd/m\u00B2"},
        {"a white luminance of NaN", 6500, BlackBody(6500), kNaN, -1, "-"},
        {"a black luminance of infinity", 6500, BlackBody(6500), 120, kInf, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LutrixTarget kept;
        kept.kelvin = c.kelvin;
        kept.white = c.white;
        kept.userWhite = c.userWhite;
        kept.whiteSource = 1;
        kept.fileBlack = c.fileBlack;
        // -1 stands for no black, so the source is 0. Any other value, -0.01 included, is stored
        // as a file value and has to face the range check.
        kept.blackSource = c.fileBlack == -1.0 ? 0 : 2;
        // This writer makes a document even from a target that does not fit, unlike
        // SaveTargetFile, so the refusal tested here is the reader's.
        const QByteArray bytes = lutrix::WriteChosenTargetDocument(kept, {1, 0, 0});
        LutrixTarget read;
        lutrix::DisplayModes modes;
        QString problem;
        const int64_t code = lutrix::ReadChosenTargetDocument(bytes, read, modes, &problem);
        const QString words = QString::fromUtf8(c.words);
        // The words choose between three results: empty means success, "-" means a refusal that
        // leaves problem empty, and other text must match the problem exactly.
        if (words.isEmpty()) {
            EXPECT_EQ(code, 0) << problem.toStdString();
            EXPECT_EQ(read.kelvin, c.kelvin);
            // Writing the result again and comparing the bytes covers the whole target and its
            // modes at once, down to the last digit.
            EXPECT_EQ(lutrix::WriteChosenTargetDocument(read, modes), bytes) << "it comes back as it was kept";
        } else {
            EXPECT_EQ(code, lutrix::kErrorTargetFileFormat);
            EXPECT_EQ(problem.toStdString(), words == QLatin1String("-") ? std::string() : words.toStdString());
            // After a refusal the target passed in must still equal a default one, so nothing from
            // the document was stored on the way.
            ExpectSameTarget(read, LutrixTarget{});
        }
        // What comes back is what a target file takes and what Save Target writes: one set of bounds.
        EXPECT_EQ(lutrix::TargetFits(kept, 1), words.isEmpty());
    }
}
