// Results documents from outside that are damaged or larger than any run writes: the report opens them with what
// they hold, says what it could not read, reads no more than the caps, and never writes the file.
#include "analyzer/measurements/contrast/ContrastReadings.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/tone/LuminanceThread.h"
#include "analyzer/measurements/uniformity/UniformityGrid.h"
#include "analyzer/report/fill/ElementReaders.h"
#include "analyzer/report/pages/ReportPages.h"
#include "analyzer/report/wndReport.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/PlainTextLabels.h"
#include "platform/testsupport/MarkupLabels.h"
#include "platform/testsupport/PdfReadBack.h"
#include "platform/testsupport/PrivateHome.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ResultsDocument::Caps;

// The fixed counts are those the tests write.
static_assert(kToneLevels == LuminanceThread::kLevels && kContrastSteps == ContrastReadings::kSteps);
static_assert(kUniformityLevels == UniformityGrid::kLevels && kUniformityCells == UniformityGrid::kCells);

// n elements "<name>" each holding body, with "#" in body replaced by the element's number.
QString Repeat(const char* name, int n, const QString& body) {
    QString text;
    for (int i = 0; i < n; ++i)
        text += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), QString(body).replace(u'#', QString::number(i)));
    return text;
}

QString Levels(int n) { return Repeat("lum", n, QStringLiteral("0;#.5;0")); }

class BadResults : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        mPreviousMessage = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    }
    void TearDown() override {
        wndReport::Release();
        framework::SetMessageBoxHook(mPreviousMessage);
    }
    QString Write(const QByteArray& bytes) const {
        const QString path = QDir(mHome.Root()).filePath(QStringLiteral("outside.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QString Page(int page) { return wndReport::Instance().PageText(page)->plainText(); }
    // The simulated run's document with the text of one element replaced; the element is found by its path from
    // the root, each the first of its name ("name[last]": the last). A null document when the path leads nowhere.
    static QDomDocument RunWith(const QStringList& path, const QString& value) {
        QFile fixture(QStringLiteral(REPORT_SIMULATED_RUN));
        QDomDocument document;
        if (!fixture.open(QIODevice::ReadOnly) || !document.setContent(fixture.readAll()))
            return {};
        QDomElement e = document.documentElement();
        for (const QString& name : path)
            e = name.endsWith(QLatin1String("[last]")) ? e.lastChildElement(name.chopped(6))
                                                       : e.firstChildElement(name);
        if (e.isNull())
            return {};
        e.firstChild().setNodeValue(value);
        return document;
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    framework::MessageBoxHook mPreviousMessage;
};

// Each kind of entry one beyond its cap: the page shows the entries up to the cap, and the page and the window say
// the rest were not read.
TEST_F(BadResults, EntriesBeyondTheCapsAreNotReadAndSaidSo) {
    const struct {
        const char* what;
        QString body;
        int page;
        int shown;          // times the marker appears on the page
        const char* marker; // a text each read entry puts on the page
    } cases[] = {
        {"tone sets", "<tone>" + Repeat("set", kToneSets + 1, "<title>~#</title>" + Levels(kToneLevels)) + "</tone>",
         wndReport::kTone, kToneSets, "~"},
        {"tone levels", "<tone><set><title>~</title>" + Levels(kToneLevels + 1) + "</set></tone>", wndReport::kTone, 1,
         "~"},
        {"contrast steps",
         "<contrast>" + Repeat("meas", kContrastSteps + 1, "<black>0;0.1;0</black><white>0;9#;0</white>") +
             "</contrast>",
         wndReport::kContrast, 0, nullptr},
        {"on-screen settings",
         "<osd>" + Repeat("meas", kOSDSettings + 1, "<title>O#</title><black>0;0.1;0</black><white>0;90;0</white>") +
             "</osd>",
         wndReport::kOSD, 0, nullptr},
        {"uniformity levels",
         "<uniformity>" + Repeat("bright", kUniformityLevels + 1, "<title>U#</title>" + Levels(kUniformityCells)) +
             "</uniformity>",
         wndReport::kUniformity, 0, nullptr},
        {"uniformity cells",
         "<uniformity><bright><title>U</title>" + Levels(kUniformityCells + 1) + "</bright></uniformity>",
         wndReport::kUniformity, 0, nullptr},
        {"colour samples",
         "<coloraccuracy><min>0</min><max>1</max><avg>0.5</avg>" +
             Repeat("sample", kAccuracySamples + 1,
                    "<name>P#</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab><deltaE>1</deltaE><mRGB>1;2;3</mRGB>") +
             "</coloraccuracy>",
         wndReport::kAccuracy, 0, nullptr},
        // The older layout: numbers in attributes, one element per tone set or uniformity level.
        {"older tone sets", "<Version>1</Version>" + Repeat("tone", kToneSets + 1, Repeat("l", kToneLevels, "")),
         wndReport::kTone, 0, nullptr},
        {"older uniformity cells",
         "<Version>1</Version><uniformity title='U'>" + Repeat("c", kUniformityCells + 1, "") + "</uniformity>",
         wndReport::kUniformity, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString version = c.body.startsWith(QLatin1String("<Version>")) ? QString() : "<Version>2</Version>";
        const QByteArray bytes = ("<Ravel>" + version + c.body + "</Ravel>").toUtf8();
        wndReport::Instance().LoadFromXML(Write(bytes));
        const QString page = Page(c.page);
        EXPECT_TRUE(page.contains(QStringLiteral("1 entry beyond what the test writes was not read.")))
            << page.toStdString();
        if (c.marker) {
            EXPECT_EQ(page.count(QLatin1String(c.marker)), c.shown);
        }
        // The window says it too, as it does for a file cut short.
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("outside.xml: ")));
        EXPECT_TRUE(mMessages[0].contains(QStringLiteral("1 entry beyond what the test writes was not read")))
            << mMessages[0].toStdString();
        mMessages.clear();
        wndReport::Release();
    }
}

// A file cut short opens with what it holds before the cut, tells what was not read, and is left as it was; a value
// out of range is not read and its page says so.
TEST_F(BadResults, ADamagedFileOpensWithWhatItHoldsAndIsNeverWritten) {
    const QByteArray whole = "<?xml version=\"1.0\"?>\n<Ravel><Version>2</Version><DisplayName>Desk</DisplayName>"
                             "<gamut><black>0;1000000;0</black><white>95;100;108</white><red>41;21;2</red>"
                             "<green>36;72;12</green><blue>18;7;95</blue></gamut>"
                             "<contrast><meas><black>0;0.1;0</black><white>0;90;0</white></meas></contrast>"
                             "<tone><set><title>Native</title><lum>0;0.5;0</lum><lum>0;5";
    const QString path = Write(whole);
    const QDateTime written = QFileInfo(path).lastModified();
    wndReport& report = wndReport::Instance();
    report.LoadFromXML(path);

    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].startsWith(QLatin1String("outside.xml: The results file could not be read to its end")))
        << mMessages[0].toStdString();
    EXPECT_TRUE(mMessages[0].contains(QLatin1String("(gamut black)"))) << mMessages[0].toStdString();
    EXPECT_EQ(report.lblDisplayName->text(), "Desk");
    EXPECT_TRUE(Page(wndReport::kGamut).contains(QStringLiteral("1 value is missing")))
        << Page(wndReport::kGamut).toStdString();
    EXPECT_FALSE(Page(wndReport::kContrast).contains(QStringLiteral("not performed")));
    EXPECT_TRUE(Page(wndReport::kTone).contains(QStringLiteral("Native"))) << "the set read up to the cut";
    for (int page : {wndReport::kOSD, wndReport::kUniformity})
        EXPECT_TRUE(Page(page).contains(QStringLiteral("Test was not performed."))) << page;

    wndReport::Release();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), whole);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
    EXPECT_EQ(QDir(mHome.Root()).entryList(QDir::Files | QDir::Hidden), QStringList{"outside.xml"});
}

// Values a file holds that cannot be read give no figure and no score: they show "na", their tests are not rated,
// and the window names them; an unknown version is said as well.
TEST_F(BadResults, UnreadableValuesGiveNoFiguresAndAreNamed) {
    const QByteArray bytes =
        "<Ravel><Version>7</Version><DisplayName>Desk</DisplayName>"
        "<gamut><black>0;0.1;0</black><white>95;100;108</white><red>abc;def;ghi</red>"
        "<green>36;72;12</green><blue>18;7;95</blue></gamut>"
        "<coloraccuracy><min>0.5</min><max>3</max><avg>-50</avg><sample><name>Red</name><oLab>54;80;67</oLab>"
        "<mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;0</mRGB></sample></coloraccuracy></Ravel>";
    // Read as the Version says, and once more as the current layout: neither shows a figure the file lacks.
    for (const QByteArray& version : {QByteArray("7"), QByteArray("2")}) {
        SCOPED_TRACE(version.toStdString());
        QByteArray file = bytes;
        wndReport& report = wndReport::Instance();
        report.show();
        report.LoadFromXML(Write(file.replace("<Version>7", "<Version>" + version)));
        const auto& scores = report.Filling().mMonitorRating;
        for (size_t slot : {0, 6, 7})
            EXPECT_EQ(scores[slot], -1.0) << slot;
        ASSERT_EQ(mMessages.size(), 1);
        const QString message = mMessages[0];
        if (version == "7") {
            EXPECT_TRUE(message.contains(QLatin1String("version \"7\""))) << message.toStdString();
        } else {
            EXPECT_TRUE(message.contains(QLatin1String("gamut red"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QLatin1String("coloraccuracy avg"))) << message.toStdString();
            EXPECT_EQ(report.PercentSRGBText->text(), QStringLiteral("na of sRGB"));
            EXPECT_TRUE(Page(wndReport::kAccuracy).contains(QLatin1String("\"na\"")));
        }
        mMessages.clear();
        wndReport::Release();
    }
}

// A value of any test that its measurement cannot give, put in the simulated run's file in place of the one there:
// the report shows no figure made from it, its test is not rated (nor the overall score) and the window names it.
TEST_F(BadResults, AValueNoMeasurementGivesIsNotReadNorRated) {
    const struct {
        const char* what;
        QStringList path; // elements from the root, each the first of its name ("name[last]": the last)
        const char* value;
        const char* named;           // how the message names it
        std::vector<size_t> unrated; // the rating slots of its test
    } cases[] = {
        {"a negative gamut black", {"gamut", "black"}, "0.3196;-0.3000;0.5786", "gamut black", {0}},
        {"a negative gamut red", {"gamut", "red"}, "-97.3788;50.0486;2.0694", "gamut red", {0}},
        {"a negative uniformity cell",
         {"uniformity", "bright", "lum"},
         "233.2056;-245.2415;286.6094",
         "uniformity level 1 reading 1",
         {4, 5}},
        {"a negative tone level", {"tone", "set", "lum"}, "0.3219;-0.3052;0.5794", "tone set 1 reading 1", {1}},
        {"a negative contrast black",
         {"contrast", "meas", "black"},
         "0.3209;-0.3000;0.5797",
         "contrast step 1 black",
         {2, 3}},
        {"a negative contrast white",
         {"contrast", "meas", "white"},
         "238.1778;249.7415;-292.6911",
         "contrast step 1 white",
         {2, 3}},
        {"a negative menu setting's black",
         {"osd", "meas", "black"},
         "0.3177;-0.3029;0.5838",
         "osd setting 1 black",
         {}},
        {"a negative mean difference", {"coloraccuracy", "avg"}, "-3.0891", "coloraccuracy avg", {6}},
        {"a negative patch lightness",
         {"coloraccuracy", "sample", "mLab"},
         "-95.9770;-0.2995;-0.7108",
         "patch 1 mLab",
         {6}},
        {"a patch colour beyond 255", {"coloraccuracy", "sample", "mRGB"}, "256;0;0", "patch 1 mRGB", {6}},
        // A lit patch gives light: a reading of none is no more one than a negative reading.
        {"a uniformity cell of no light in the rated level",
         {"uniformity", "bright[last]", "lum"},
         "0;0;0",
         "uniformity level 4 reading 1",
         {4, 5}},
        {"a tone ramp's top of no light", {"tone", "set", "lum[last]"}, "0;0;0", "tone set 1 reading 9", {1}},
        {"a contrast white of no light",
         {"contrast", "meas", "white"},
         "0.0000;0.0000;0.0000",
         "contrast step 1 white",
         {2, 3}},
        {"a menu setting's white of no light", {"osd", "meas", "white"}, "0;0;0", "osd setting 1 white", {}},
        {"a gamut primary of no light", {"gamut", "green"}, "0;0;0", "gamut green", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDomDocument document = RunWith(c.path, QLatin1String(c.value));
        ASSERT_FALSE(document.isNull());
        wndReport& report = wndReport::Instance();
        report.show();
        report.LoadFromXML(Write(document.toByteArray()));
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].contains(QStringLiteral("(%1)").arg(QLatin1String(c.named))))
            << mMessages[0].toStdString();
        const auto& scores = report.Filling().mMonitorRating;
        for (size_t slot = 0; slot < 7; ++slot) {
            const bool withheld = std::find(c.unrated.begin(), c.unrated.end(), slot) != c.unrated.end();
            EXPECT_EQ(scores[slot] == -1.0, withheld) << slot;
        }
        EXPECT_EQ(scores[7] == -1.0, !c.unrated.empty());
        mMessages.clear();
        wndReport::Release();
    }
    // A black of a display that gives no light at all, written with a minus sign, is a reading of 0, and so is the
    // black at the foot of the tone ramp.
    QFile fixture(QStringLiteral(REPORT_SIMULATED_RUN));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray dark = fixture.readAll();
    dark.replace("<black>0.3209;0.2999;0.5797</black>", "<black>-0.0000;-0.0000;-0.0000</black>");
    dark.replace("<lum>0.3219;0.3052;0.5794</lum>", "<lum>0;0;0</lum>");
    wndReport::Instance().LoadFromXML(Write(dark));
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
    EXPECT_NE(wndReport::Instance().Filling().mMonitorRating[7], -1.0);

    // The row of a white of no light shows no figure made from it.
    dark.replace("<white>238.1778;249.7415;292.6911</white>", "<white>0;0;0</white>");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(dark));
    ResultsDictionary root;
    ReadFields(document.documentElement(), root);
    const auto contrast = ElementReaders::ReadContrast(root);
    ASSERT_TRUE(contrast);
    EXPECT_EQ(ReportPages::ContrastRows(contrast->blacks, contrast->whites).value(0),
              (QStringList{"0 %", "na", "0.00", "na", "na"}));
}

// A reading of a lit patch below the faintest light the sensor reads (as low as the smallest luminance a results
// file holds, 0.0001 cd/m2) is no light, as none is: the window and the printed report show no figure made from it
// and name it, and neither its test nor the overall score is rated. The colour-accuracy test whose red gave no light
// rates none of its patches.
TEST_F(BadResults, LightBelowWhatTheSensorReadsIsNamedAndNotRatedOnScreenAndInPrint) {
    if (!testsupport::PdfText(QString()))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const struct {
        const char* what;
        QStringList path; // as above
        const char* value;
        const char* named;
        int page;
        const char* test; // the test's name in the printed note
        std::vector<size_t> unrated;
    } cases[] = {
        {"a uniformity cell of the rated level",
         {"uniformity", "bright[last]", "lum"},
         "0.0001;0.0001;0.0001",
         "uniformity level 4 reading 1",
         wndReport::kUniformity,
         "Screen Uniformity",
         {4, 5}},
        {"a contrast white",
         {"contrast", "meas", "white"},
         "0.0001;0.0001;0.0001",
         "contrast step 1 white",
         wndReport::kContrast,
         "Brightness and Contrast",
         {2, 3}},
        {"the colour-accuracy test's red",
         {"coloraccuracy", "red"},
         "0.0023;0.0011;0.0002",
         "coloraccuracy red",
         wndReport::kAccuracy,
         "Color Accuracy",
         {6}},
        {"a gamut primary", {"gamut", "blue"}, "0.0000;0.0099;0.0000", "gamut blue", wndReport::kGamut, "Gamut", {0}},
    };
    const QString pdf = QDir(mHome.Root()).filePath(QStringLiteral("report.pdf"));
    struct Restore {
        ~Restore() {
            wndReport::SetPrintDialogHook({});
            wndReport::Printer().setOutputFileName({});
        }
    } restore;
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDomDocument document = RunWith(c.path, QLatin1String(c.value));
        ASSERT_FALSE(document.isNull());
        wndReport& report = wndReport::Instance();
        report.show();
        report.LoadFromXML(Write(document.toByteArray()));
        const QString named = QStringLiteral("(%1)").arg(QLatin1String(c.named));
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].contains(named)) << mMessages[0].toStdString();
        EXPECT_TRUE(Page(c.page).contains(QLatin1String("shown as \"na\" and not rated")));
        EXPECT_TRUE(Page(c.page).contains(named));
        const auto& scores = report.Filling().mMonitorRating;
        for (size_t slot = 0; slot < 8; ++slot) {
            const bool withheld = slot == 7 || std::find(c.unrated.begin(), c.unrated.end(), slot) != c.unrated.end();
            EXPECT_EQ(scores[slot] == -1.0, withheld) << slot;
        }
        // The rating page says why, by the value's name, where a test not performed says that.
        const QString note = QStringLiteral("Not rated: na ") + named;
        const RatingChart::Content rating = static_cast<ReportPages&>(report.Filling()).Rating();
        for (size_t slot : c.unrated)
            EXPECT_EQ(rating.notes[qsizetype(slot)], note) << slot;

        ASSERT_GT(report.PrintReports(), 0);
        const QString text = testsupport::PdfText(pdf).value_or(QString()).simplified();
        EXPECT_TRUE(text.contains(QLatin1String(c.test) + QStringLiteral(": 1 value is missing")))
            << text.toStdString();
        EXPECT_EQ(text.count(note), qsizetype(c.unrated.size())) << text.toStdString();
        mMessages.clear();
        wndReport::Release();
    }

    // What the pages show of them: no figure made from the white of the contrast step, no difference of a patch.
    QDomDocument document = RunWith({"contrast", "meas", "white"}, QStringLiteral("0.0001;0.0001;0.0001"));
    ASSERT_FALSE(document.isNull());
    QDomElement accuracy = document.documentElement().firstChildElement(QStringLiteral("coloraccuracy"));
    accuracy.firstChildElement(QStringLiteral("red")).firstChild().setNodeValue(QStringLiteral("0.0023;0.0011;0.0002"));
    ResultsDictionary root;
    ReadFields(document.documentElement(), root);
    const auto steps = ElementReaders::ReadContrast(root);
    ASSERT_TRUE(steps);
    EXPECT_EQ(ReportPages::ContrastRows(steps->blacks, steps->whites).value(0),
              (QStringList{"0 %", "na", "0.30", "na", "na"}));
    const auto a = ElementReaders::ReadColorAccuracy(root);
    ASSERT_TRUE(a);
    const AccuracyChart::Content patches =
        ReportPages::Accuracy(a->names, a->references, a->measured, a->deltaE, a->min, a->max, a->avg, a->colours);
    for (const QString& summary : patches.summaryValues)
        EXPECT_EQ(summary.trimmed(), "na");
    EXPECT_EQ(patches.summaryValues.size(), 3);
    ASSERT_EQ(patches.patchRows.size(), 24);
    for (const QStringList& row : patches.patchRows)
        EXPECT_EQ(row.value(3).trimmed(), "na") << row.join(u'|').toStdString();
}

// A tone ramp whose top, lit above the faintest light the sensor reads, lies far below the level under it gives no
// gamma: the tone page shows "na" for it and says why, the rating page says the tone response is not rated and, every
// test having run, names it in the overall row, in the window and in print. The values themselves were read, so
// nothing is said of unread values.
TEST_F(BadResults, ARampWhoseTopFallsShowsNoGammaAndSaysWhy) {
    if (!testsupport::PdfText(QString()))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QDomDocument document = RunWith({"tone", "set", "lum[last]"}, QStringLiteral("0.0105;0.0110;0.0120"));
    ASSERT_FALSE(document.isNull());
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(document.toByteArray()));
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
    const QString gamma = QStringLiteral("Measured Display Gamma: na");
    const QString why = QStringLiteral("No gamma can be estimated: its top (reading 9, 0.011 cd/m2) lies below reading "
                                       "8 (186.318 cd/m2). The gamma is shown as \"na\" and not rated.");
    const QStringList lines = Page(wndReport::kTone).split(u'\n');
    const qsizetype at = lines.indexOf(gamma);
    ASSERT_GE(at, 0) << Page(wndReport::kTone).toStdString();
    EXPECT_EQ(lines.value(at + 1), why);
    EXPECT_FALSE(Page(wndReport::kTone).contains(QLatin1String("Not Performed"), Qt::CaseInsensitive));

    const auto& scores = report.Filling().mMonitorRating;
    for (size_t slot = 0; slot < 8; ++slot)
        EXPECT_EQ(scores[slot] == -1.0, slot == 1 || slot == 7) << slot;
    const RatingChart::Content rating = static_cast<ReportPages&>(report.Filling()).Rating();
    const QString toneNote = QStringLiteral("Not rated: na (gamma)");
    const QString overallNote = QStringLiteral("Not rated: Tone Response could not be rated");
    EXPECT_EQ(rating.notes.value(1), toneNote);
    EXPECT_EQ(rating.notes.value(7), overallNote);

    const QString pdf = QDir(mHome.Root()).filePath(QStringLiteral("report.pdf"));
    wndReport::SetPrintDialogHook([&](wndReport::PrintDialog, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    const int printed = report.PrintReports();
    wndReport::SetPrintDialogHook({});
    wndReport::Printer().setOutputFileName({});
    ASSERT_GT(printed, 0);
    const QString text = testsupport::PdfText(pdf).value_or(QString()).simplified();
    for (const QString& said : {gamma, why, toneNote, overallNote})
        EXPECT_EQ(text.count(said), 1) << said.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Available After")));
}

// A second file opened in the same report window is rated on its own: a test it lacks keeps no score from the file
// before, nor does the overall row; the reasons it gives are its own.
TEST_F(BadResults, ASecondFileKeepsNoScoreOfTheFirst) {
    QFile fixture(QStringLiteral(REPORT_SIMULATED_RUN));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(fixture.readAll()));
    ASSERT_NE(report.Filling().mMonitorRating[7], -1.0);
    report.LoadFromXML(Write("<Ravel><Version>2</Version><gamut><black>0;0.1;0</black><white>95;100;108</white>"
                             "<red>41;21;2</red><green>36;72;12</green><blue>18;7;95</blue></gamut></Ravel>"));
    const auto& scores = report.Filling().mMonitorRating;
    for (size_t slot = 1; slot < 8; ++slot)
        EXPECT_EQ(scores[slot], -1.0) << slot;
    EXPECT_NE(scores[0], -1.0);
    const RatingChart::Content rating = static_cast<ReportPages&>(report.Filling()).Rating();
    for (qsizetype slot = 1; slot < 7; ++slot)
        EXPECT_EQ(rating.notes.value(slot), "Test Not Performed") << slot;
    EXPECT_EQ(rating.notes.value(7), "Available After All Tests Are Performed");
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
}

// A file cut inside the colour-accuracy test (2 of 24 patches): the patches read are shown, the test and the overall
// score are not rated, and the window says the test is incomplete.
TEST_F(BadResults, ATestCutShortIsShownButNotRated) {
    QByteArray bytes = "<Ravel><Version>2</Version><DisplayName>Desk</DisplayName>"
                       "<coloraccuracy><min>0.2</min><max>6</max><avg>2.4</avg>";
    for (int i = 0; i < 2; ++i)
        bytes += "<sample><name>P</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab><deltaE>1</deltaE>"
                 "<mRGB>1;2;3</mRGB></sample>";
    bytes += "<sample><name>P</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab><deltaE>1</del";
    wndReport& report = wndReport::Instance();
    report.LoadFromXML(Write(bytes));
    const auto& fill = report.Filling();
    EXPECT_EQ(fill.mMonitorRating[6], -1.0);
    EXPECT_EQ(fill.mMonitorRating[7], -1.0);
    EXPECT_EQ(fill.mWithheld[6], ReportFill::Withheld::Incomplete);
    ASSERT_EQ(mMessages.size(), 1);
    EXPECT_TRUE(mMessages[0].contains(QLatin1String("fewer readings than it takes"))) << mMessages[0].toStdString();
    EXPECT_TRUE(Page(wndReport::kAccuracy).contains(QLatin1String("fewer readings than it takes")));

    // The same file whole is rated.
    mMessages.clear();
    wndReport::Release();
    bytes.truncate(bytes.lastIndexOf("<sample>"));
    wndReport::Instance().LoadFromXML(Write(bytes + "</coloraccuracy></Ravel>"));
    EXPECT_DOUBLE_EQ(wndReport::Instance().Filling().mMonitorRating[6], 3.8); // 5 - 2.4 / 2
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(u'\n').toStdString();
}

// Markup in a document's texts (the display name, a tone set's or a patch's name) is shown as text everywhere in the
// report window, under the rule the program's application installs.
TEST_F(BadResults, MarkupInADocumentRendersNowhere) {
    framework::InstallPlainTextLabels(*qApp);
    const QString markup = QStringLiteral("<b>Desk</b><img src=\"file:///nonexistent/fifo\">");
    const QString escaped = markup.toHtmlEscaped();
    const QByteArray bytes =
        ("<Ravel><Version>2</Version><DisplayName>" + escaped + "</DisplayName><tone><set><title>" + escaped +
         "</title>" + Levels(kToneLevels) + "</set></tone></Ravel>")
            .toUtf8();
    wndReport& report = wndReport::Instance();
    report.show();
    report.LoadFromXML(Write(bytes));
    report.grab();
    EXPECT_EQ(report.lblDisplayName->text(), markup);
    EXPECT_EQ(testsupport::MarkupLabels(QStringLiteral("<b>Desk")), QStringList());
}

} // namespace
