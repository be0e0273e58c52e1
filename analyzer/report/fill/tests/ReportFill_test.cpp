// The report filling from small results documents of both versions, through the plain page builders.
#include "analyzer/report/fill/ReportFill.h"

#include "analyzer/app/globals.h"
#include "analyzer/measurements/ResultText.h"
#include "analyzer/measurements/contrast/ContrastThread.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/uniformity/UniformityThread.h"
#include "platform/richtext/FormattedText.h"

#include <QDomDocument>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

const char* kNotPerformed = "Test was not performed.";

QString Cells(int count, double base) {
    QString cells;
    for (int i = 0; i < count; ++i)
        cells += QStringLiteral("<lum>%1;%2;%3</lum>").arg(base * 0.95).arg(base + i).arg(base * 1.09);
    return cells;
}

// A version-2 document as the analysis program writes it, with the elements asked for.
QDomDocument V2(const QString& version, const QString& elements, const QString& name = QStringLiteral("Studio 27")) {
    QDomDocument doc;
    // The name and the elements go in as raw XML, so a caller has to escape markup in them itself.
    // The form of arg with three texts fills all places in one pass, so a percent sign with a
    // digit inside a text is not taken for another place.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Ravel><Version>%1</Version>"
                                       "<DisplayName>%2</DisplayName>%3</Ravel>")
                            .arg(version, name, elements);
    EXPECT_TRUE(bool(doc.setContent(xml))) << xml.toStdString();
    return doc;
}

const QString kGamut = QStringLiteral("<gamut><black>0.2;0.2;0.3</black><white>95;100;108</white>"
                                      "<red>41;21;2</red><green>36;72;12</green><blue>18;7;95</blue></gamut>");
const QString kTone = QStringLiteral("<tone><set><title>Native</title><lum>0;0.5;0</lum><lum>0;1.6;0</lum>"
                                     "<lum>0;5.2;0</lum><lum>0;12.3;0</lum><lum>0;23.0;0</lum><lum>0;38.0;0</lum>"
                                     "<lum>0;57.5;0</lum><lum>0;81.6;0</lum><lum>0;110.5;0</lum></set></tone>");
const QString kContrast = QStringLiteral("<contrast><meas><black>0;0.1;0</black><white>0;120;0</white></meas>"
                                         "<meas><black>0;0.2;0</black><white>0;240;0</white></meas></contrast>");
const QString kAccuracy = QStringLiteral("<coloraccuracy><min>0.5</min><max>3.1</max><avg>1.2</avg><sample>"
                                         "<name>Red</name><oLab>54;80;67</oLab><mLab>53;79;66</mLab>"
                                         "<deltaE>1.5</deltaE><mRGB>255;0;0</mRGB></sample></coloraccuracy>");

// Gives ReportFill real page widgets and a full report to write into and records its callbacks, so
// that a test reads the outcome back as plain text. Several FillAll calls in one test work on the
// same pages, which is how text that was not cleared gets noticed.
class ReportFillTest : public ::testing::Test {
protected:
    ReportFillTest() {
        ReportFill::Window window;
        for (auto& page : pages) {
            page.setMode(FormattedText::NormalView);
            page.setReadOnly(true);
            page.getDoc().setMargins(0, 0, 0, 0);
        }
        for (size_t i = 0; i < pages.size(); ++i)
            window.pages[i] = &pages[i];
        window.ft = &ft;
        // Each selection is appended, so comparing with a list of one element also proves that the
        // tab was chosen just once. A test that checks the tabs of a later fill clears the list
        // first.
        window.selectTab = [this](int page) { tabs.push_back(page); };
        window.showDisplayName = [this](const QString& label, const QString& name) { labels = {label, name}; };
        fill = std::make_unique<ReportFill>(window);
    }

    QString Text(ReportFill::Page page) const { return pages[size_t(page)].plainText(); }

    std::array<FormattedText, ReportFill::kPages> pages;
    FormattedText ft;
    std::vector<int> tabs;
    QStringList labels;
    // Declared last and therefore destroyed first, while the pages, ft and the lists its callbacks
    // write to still exist.
    std::unique_ptr<ReportFill> fill;
};

} // namespace

TEST_F(ReportFillTest, VersionTwoFillsEveryPageAndTheFullReport) {
    // No osd and no uniformity element is given, so those two pages must hold the line for a test
    // not performed, while the rating page is built although no element names it.
    fill->FillAll(V2("2", kGamut + kTone + kContrast + kAccuracy), ReportFill::Flags::All());
    EXPECT_TRUE(Text(ReportFill::GamutPage).startsWith("Gamut"));
    EXPECT_TRUE(Text(ReportFill::TonePage).contains("Tone Response: Native"));
    EXPECT_TRUE(Text(ReportFill::TonePage).contains("Gamma 2.3 (0.")) << Text(ReportFill::TonePage).toStdString();
    EXPECT_TRUE(Text(ReportFill::ContrastPage).startsWith("Brightness and Contrast"));
    EXPECT_TRUE(Text(ReportFill::AccuracyPage).contains("min 0.50, max 3.10, average 1.20"));
    EXPECT_TRUE(Text(ReportFill::RatingPage).startsWith("Monitor Rating"));
    EXPECT_EQ(Text(ReportFill::OSDPage), kNotPerformed);
    EXPECT_EQ(Text(ReportFill::UniformityPage), kNotPerformed);
    EXPECT_EQ(tabs, std::vector<int>{0});
    EXPECT_EQ(labels, (QStringList{"Display Name:", "Studio 27"}));
    EXPECT_EQ(globals::Displayname, QStringLiteral("Studio 27"));

    // The full report: one part per built page (gamut, tone, contrast, accuracy, rating), each on its own page;
    // the "not performed" lines stay on the pages.
    EXPECT_EQ(ft.pageCount(), 5);
    EXPECT_FALSE(ft.plainText().contains(kNotPerformed));
    EXPECT_TRUE(ft.plainText().contains("Monitor Rating"));
}

TEST_F(ReportFillTest, ReferenceChangesRebuildOnlyTheirPages) {
    const QDomDocument doc = V2("2", kGamut + kTone + kContrast);
    fill->FillAll(doc, ReportFill::Flags::All());
    const QString tone = Text(ReportFill::TonePage);
    const QString contrast = Text(ReportFill::ContrastPage);
    // A page that was appended to instead of cleared would still start with the right text; the
    // number of its paragraphs gives it away.
    const int64_t gamutParagraphs = pages[ReportFill::GamutPage].getDoc().getParagraphCount();
    tabs.clear();

    fill->FillAll(doc, ReportFill::Flags::GamutReference());
    EXPECT_TRUE(tabs.empty()); // the current tab stays
    EXPECT_EQ(Text(ReportFill::TonePage), tone);
    EXPECT_EQ(Text(ReportFill::ContrastPage), contrast);
    EXPECT_EQ(pages[ReportFill::GamutPage].getDoc().getParagraphCount(), gamutParagraphs); // cleared, not piled
    EXPECT_EQ(Text(ReportFill::AccuracyPage), kNotPerformed);
    EXPECT_EQ(ft.pageCount(), 2); // gamut and rating only: printing must fill everything again first

    fill->FillAll(doc, ReportFill::Flags::GammaReference());
    EXPECT_EQ(Text(ReportFill::TonePage), tone);
    EXPECT_EQ(Text(ReportFill::AccuracyPage), kNotPerformed); // repeated calls do not pile the line up
}

TEST_F(ReportFillTest, VersionTextChoosesTheFilling) {
    // The version-2 filling takes the display name from its element, the version-1 filling from the root's
    // "title" attribute, which these documents lack.
    struct Case {
        const char* version;
        bool asVersion2;
    };
    // Only the whole part counts: 2.7 is filled as version 2. A higher number, a negative one, a
    // word and an empty element go to the version-1 filling instead of being refused.
    const Case cases[] = {{"2", true}, {"2.7", true}, {"3", false}, {"-2", false}, {"abc", false}, {"", false}};
    for (const Case& c : cases) {
        // One filler runs through the cases, so after 2.7 the name Studio 27 is still recorded,
        // and the case of 3 passes only if the version-1 filling replaces it. Both fillings can
        // read this contrast element.
        fill->FillAll(V2(c.version, kContrast), ReportFill::Flags::All());
        EXPECT_EQ(labels.value(1) == "Studio 27", c.asVersion2) << c.version;
        EXPECT_NE(Text(ReportFill::ContrastPage), kNotPerformed) << c.version;
    }
    // A document without a Version element takes the version-1 way too: its DisplayName is not
    // taken up and two empty texts are reported.
    QDomDocument none;
    ASSERT_TRUE(bool(none.setContent(QStringLiteral("<Ravel><DisplayName>x</DisplayName></Ravel>"))));
    fill->FillAll(none, ReportFill::Flags::All());
    EXPECT_EQ(labels, (QStringList{QString(), QString()}));

    // No document: nothing changes.
    tabs.clear();
    // The fill before held no test elements, so the contrast page already shows the line for a
    // test not performed and has to keep it.
    fill->FillAll(QDomDocument(), ReportFill::Flags::All());
    EXPECT_TRUE(tabs.empty());
    EXPECT_EQ(Text(ReportFill::ContrastPage), kNotPerformed);
}

TEST_F(ReportFillTest, VersionOneAttributeFormFillsItsPages) {
    QDomDocument doc;
    // The readings sit in attributes and there is no Version element. CONTRAST is in capitals, the
    // gamut element gives just five of its coordinates and mIntRGB has a fraction; the pages are
    // expected to be built all the same.
    ASSERT_TRUE(bool(doc.setContent(QStringLiteral(
        "<results title='Office 24'>"
        "<CONTRAST><step whiteX='95' whiteY='180' whiteZ='108' blackX='0.1' blackY='0.2' blackZ='0.1'/></CONTRAST>"
        "<uniformity title='100%'>"
        "<c X='1' Y='100' Z='1'/><c X='1' Y='98' Z='1'/><c X='1' Y='97' Z='1'/><c X='1' Y='99' Z='1'/>"
        "<c X='1' Y='100' Z='1'/><c X='1' Y='96' Z='1'/><c X='1' Y='95' Z='1'/><c X='1' Y='99' Z='1'/>"
        "<c X='1' Y='94.5' Z='1'/></uniformity>"
        "<tone title='Preset' tgamma='2.2'><l X='0' Y='0' Z='0'/><l X='0' Y='25' Z='0'/><l X='0' Y='100' Z='0'/>"
        "</tone>"
        "<gamut whiteY='100' redX='41' redY='21' greenY='72' blueZ='95'/>"
        "<calibrationaccuracy min='0.4' max='2.5' avg='1'><p name='Skin' oL='65' oa='18' ob='17' mL='64' ma='17'"
        " mb='18' deltaE='1.4' mIntRGB='255.9'/></calibrationaccuracy></results>"))));
    fill->FillAll(doc, ReportFill::Flags::All());
    EXPECT_EQ(labels, (QStringList{"Display Name:", "Office 24"}));
    EXPECT_TRUE(Text(ReportFill::GamutPage).startsWith("Gamut"));
    EXPECT_TRUE(Text(ReportFill::TonePage).contains("Tone Response: Preset"));
    // The three readings alone would give 2.0, as 25 / 100 at half input is 0.5 squared, so the
    // 2.2 has to come from the tgamma attribute.
    EXPECT_TRUE(Text(ReportFill::TonePage).contains("Preset Gamma 2.2"));
    EXPECT_TRUE(Text(ReportFill::ContrastPage).startsWith("Brightness and Contrast"));
    // Colour first, then luminance, each from the same level.
    EXPECT_TRUE(Text(ReportFill::UniformityPage).contains("100% (color)\n"));
    // indexOf gives -1 for a text that is not there, so this comparison also fails when the
    // luminance part is absent; the colour part was found just before.
    EXPECT_LT(Text(ReportFill::UniformityPage).indexOf("(color)"),
              Text(ReportFill::UniformityPage).indexOf("(luminance)"));
    EXPECT_TRUE(Text(ReportFill::AccuracyPage).contains("min 0.40"));
    EXPECT_EQ(Text(ReportFill::OSDPage), kNotPerformed);
    EXPECT_EQ(tabs, std::vector<int>{0});
    EXPECT_EQ(ft.pageCount(), 7); // tone, contrast, gamut, two uniformity parts, accuracy, rating

    // A root without children: every test page says so, the rating page is built and its tab comes to the front.
    QDomDocument empty;
    ASSERT_TRUE(bool(empty.setContent(QStringLiteral("<results/>"))));
    tabs.clear();
    // The pages still hold the results of Office 24 when this fill starts. Whole texts are
    // compared below, so anything left of them fails.
    fill->FillAll(empty, ReportFill::Flags::All());
    for (auto page : {ReportFill::GamutPage, ReportFill::TonePage, ReportFill::ContrastPage, ReportFill::OSDPage,
                      ReportFill::UniformityPage, ReportFill::AccuracyPage})
        EXPECT_EQ(Text(page), kNotPerformed) << page;
    EXPECT_EQ(tabs, std::vector<int>{6});
    EXPECT_EQ(labels, (QStringList{QString(), QString()}));
}

// A version-1 reading of a lit patch that holds no light is not read, as in version 2: it is named in the notes of
// its test, whose scores are withheld; the blacks of no light and the ramp's black are read.
TEST_F(ReportFillTest, VersionOneLitPatchesOfNoLightAreNotRead) {
    QString cells;
    for (int cell = 0; cell < 9; ++cell)
        cells += cell == 8 ? QStringLiteral("<c X='0' Y='0' Z='0'/>") : QStringLiteral("<c X='1' Y='90' Z='1'/>");
    // Each element holds exactly one lit patch of no light, beside zero blacks where its test has
    // them. The note names the element and what was not read in it: whiteXYZ or redXYZ where one
    // element holds several colours, plain XYZ where it holds one.
    const struct {
        QString element;
        ReportFill::Page page;
        const char* named;
        std::vector<size_t> unrated; // the rating slots of its test
    } cases[] = {
        {"<contrast><step whiteX='0' whiteY='0' whiteZ='0' blackX='0' blackY='0' blackZ='0'/></contrast>",
         ReportFill::ContrastPage,
         "(step whiteXYZ)",
         {2, 3}},
        {"<osd><s title='A' whiteX='0' whiteY='0' whiteZ='0' blackX='0' blackY='0' blackZ='0'/></osd>",
         ReportFill::OSDPage,
         "(s whiteXYZ)",
         {}},
        {"<gamut blackX='0' blackY='0' blackZ='0' whiteX='95' whiteY='100' whiteZ='108' redX='0' redY='0' redZ='0'"
         " greenX='36' greenY='72' greenZ='12' blueX='18' blueY='7' blueZ='95'/>",
         ReportFill::GamutPage,
         "(gamut redXYZ)",
         {0}},
        {"<tone><l X='0' Y='0' Z='0'/><l X='0' Y='25' Z='0'/><top X='0' Y='0' Z='0'/></tone>",
         ReportFill::TonePage,
         "(top XYZ)",
         {1}},
        {"<uniformity title='50%'>" + cells + "</uniformity>", ReportFill::UniformityPage, "(c XYZ)", {4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        QDomDocument doc;
        ASSERT_TRUE(bool(doc.setContent("<results title='Office 24'>" + c.element + "</results>")));
        fill->FillAll(doc, ReportFill::Flags::All());
        // One filler goes through all cases, so a single note also shows that those of the fill
        // before were dropped. This is an ASSERT because the next line reads the first note.
        ASSERT_EQ(fill->UnreadNotes().size(), 1);
        const QString note = fill->UnreadNotes()[0];
        // The count of 1 matters where the blacks are zero too, as in the contrast case: taking
        // them for unread values would make it 2.
        EXPECT_TRUE(note.contains(QLatin1String("1 value is")) && note.contains(QLatin1String(c.named)))
            << note.toStdString();
        EXPECT_TRUE(Text(c.page).contains(QLatin1String("shown as \"na\" and not rated")));
        for (size_t slot : c.unrated)
            EXPECT_EQ(fill->mWithheld[slot], ReportFill::Withheld::NotRead) << slot;
    }
}

TEST_F(ReportFillTest, ShortAndOddElementsAreToldOnTheirPage) {
    const QString uniformity = "<uniformity><bright><title>50%</title>" + Cells(5, 80) +
                               "</bright><bright><title>100%</title>" + Cells(9, 160) + "</bright></uniformity>";
    // Both sets leave no gamma to estimate, for different reasons: in Flat the top equals the
    // black, so there is no range to measure against, and Single has one reading only. Hence the
    // count of 2 below.
    const QString tone = "<tone><set><title>Flat</title><lum>0;5;0</lum><lum>0;5;0</lum></set>"
                         "<set><title>Single</title><lum>0;5;0</lum></set></tone>";
    fill->FillAll(V2("2", uniformity + tone + "<osd>odd text</osd><gamut/>"), ReportFill::Flags::All());
    const QString text = Text(ReportFill::UniformityPage);
    // A level is shown in a colour part and a luminance part, so the short 50% level accounts for
    // both notes and the full 100% level must add none.
    EXPECT_EQ(text.count("Only 5 of the 9 screen cells were measured"), 2) << text.toStdString();
    EXPECT_TRUE(text.contains("100% (luminance)"));
    EXPECT_EQ(Text(ReportFill::TonePage).count("No gamma can be estimated"), 2);
    // An element under its name that holds a text, or a tone element without a set, is present but unreadable.
    EXPECT_EQ(Text(ReportFill::OSDPage), QStringLiteral("The results of this test could not be read."));
    EXPECT_EQ(Text(ReportFill::GamutPage), kNotPerformed); // an empty element leaves no entry
    EXPECT_EQ(tabs, std::vector<int>{1});
}

TEST_F(ReportFillTest, AFailingBuilderIsToldOnItsPageAndTheOthersAreBuilt) {
    // One builder is replaced by one that throws, as a checked access out of range would. The
    // override keyword ties it to the virtual method: a changed signature there stops the
    // compilation instead of leaving this test without its failure.
    struct Failing : ReportFill {
        using ReportFill::ReportFill;
        void FillContrast(const std::vector<XYZColor>&, const std::vector<XYZColor>&) override {
            throw std::out_of_range("cell 9 of 5");
        }
    };
    ReportFill::Window window;
    for (size_t i = 0; i < pages.size(); ++i)
        window.pages[i] = &pages[i];
    // selectTab and showDisplayName are left unset in this window, so the fill also has to get
    // along without them.
    window.ft = &ft;
    Failing failing(window);
    failing.FillAll(V2("2", kContrast + kGamut), ReportFill::Flags::All());
    EXPECT_TRUE(Text(ReportFill::ContrastPage).startsWith("These results could not be shown: cell 9 of 5"));
    EXPECT_TRUE(Text(ReportFill::GamutPage).startsWith("Gamut"));
    EXPECT_TRUE(Text(ReportFill::RatingPage).startsWith("Monitor Rating"));
}

TEST_F(ReportFillTest, TheGamutElementKeepsItsNameInEveryLanguage) {
    // The element name is not a translated text: a translation of the constant changes nothing.
    fill->FillAll(V2("2", kGamut), ReportFill::Flags::All());
    EXPECT_TRUE(Text(ReportFill::GamutPage).startsWith("Gamut"));
    EXPECT_EQ(ElementReaders::kGamutElement, QStringLiteral("gamut"));
}

TEST_F(ReportFillTest, ADocumentTheAnalysisTestsWroteReadsBack) {
    // Written by the tests' own writers, saved as bytes and opened again through the results reader.
    QDomDocument written = ResultsDocument::New(QStringLiteral("Desk <2> & Co"));
    ContrastReadings contrast;
    for (int step = 0; step < ContrastReadings::kSteps; ++step) {
        // Black rises by 0.01 and white by 40 per step, so that no two steps are alike: 60 over
        // 0.12 at first, 100 over 0.13 next.
        contrast.black[size_t(step)] = {0.1, 0.12 + 0.01 * step, 0.15};
        contrast.white[size_t(step)] = {95, 60.0 + 40 * step, 108};
    }
    ASSERT_TRUE(ContrastThread::Report(written, contrast));
    UniformityGrid::Readings uniformity;
    for (auto& level : uniformity.levels)
        for (size_t cell = 0; cell < level.size(); ++cell)
            level[cell] = {90, 100.0 - double(cell), 100};
    ASSERT_TRUE(UniformityThread::Report(written, uniformity));
    // The accuracy element is put together by hand with nothing but its min; the page must still
    // be built and show 0.4321 as 0.43.
    QDomElement accuracy = written.createElement(QStringLiteral("coloraccuracy"));
    written.documentElement().appendChild(accuracy);
    ResultText::AddTextElement(written, accuracy, QStringLiteral("min"), ResultText::DeltaE2Str(0.4321));

    QString error;
    // Going through bytes tests the escaping as well: the name holds angle brackets and an
    // ampersand, which must be escaped on saving and come back as they were.
    const auto reopened = ResultsDocument::FromBytes(written.toByteArray(), &error);
    ASSERT_TRUE(reopened) << error.toStdString();
    fill->FillAll(*reopened, ReportFill::Flags::All());
    EXPECT_EQ(labels, (QStringList{"Display Name:", "Desk <2> & Co"}));
    EXPECT_TRUE(Text(ReportFill::ContrastPage).startsWith("Brightness and Contrast"));
    const QString cells = Text(ReportFill::UniformityPage);
    EXPECT_EQ(cells.count("(color)"), UniformityGrid::kLevels) << cells.toStdString();
    EXPECT_EQ(cells.count("(luminance)"), UniformityGrid::kLevels);
    EXPECT_FALSE(cells.contains("screen cells were measured"));
    EXPECT_TRUE(Text(ReportFill::AccuracyPage).contains("min 0.43")) << Text(ReportFill::AccuracyPage).toStdString();
    EXPECT_EQ(Text(ReportFill::GamutPage), kNotPerformed);
    // Gamut and tone are absent, so contrast is the first page with results and its tab is the one
    // chosen.
    EXPECT_EQ(tabs, std::vector<int>{2});
}

TEST_F(ReportFillTest, TheFullReportPrintsOnePagePerPart) {
    fill->FillAll(V2("2", kGamut + kTone + kContrast + kAccuracy), ReportFill::Flags::All());
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    std::vector<int> printed;
    ft.PostPageDraw = [&](FormattedText&, QPainter&, const FTPage& page, bool printing, double) {
        if (printing)
            printed.push_back(page.getAbsolutePage());
    };
    {
        // The painter has a block of its own because its end completes the PDF; pdftotext below
        // must not open the file before that.
        QPainter painter(&printer);
        EXPECT_EQ(ft.print(painter, printer), 5);
    }
    EXPECT_EQ(printed, (std::vector<int>{0, 1, 2, 3, 4}));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess process;
    process.start(pdftotext, {printer.outputFileName(), QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(20000));
    // pdftotext ends each page with a form feed, so five pages split into five texts and an empty
    // rest; the check below therefore asks for at least five. The dash given as output file sends
    // the text to standard output.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar('\f'));
    ASSERT_GE(pages.size(), 5);
    const char* titles[] = {"Gamut", "Tone Response", "Brightness and Contrast", "Color Accuracy", "Monitor Rating"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(pages[i].contains(QLatin1String(titles[i]))) << i << ": " << pages[i].toStdString();
}

namespace {

// A test cut short keeps the summary of all its patches; the page's summary is that of the patches shown.
TEST_F(ReportFillTest, ACutAccuracyTestSummarisesThePatchesShown) {
    const QString twoOfMany = QStringLiteral(
        "<coloraccuracy><min>0.2</min><max>6</max><avg>2.4</avg>"
        "<sample><name>A</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab><deltaE>1</deltaE><mRGB>1;2;3</mRGB></sample>"
        "<sample><name>B</name><oLab>50;1;1</oLab><mLab>50;1;2</mLab><deltaE>2</deltaE><mRGB>1;2;3</mRGB></sample>"
        "<sample><name>C</name><oLab>50;1;1</oLab></sample></coloraccuracy>"); // cut inside its third patch
    // The filler is told beforehand in which element the reading broke off. The document alone
    // cannot show it, since its XML is well formed.
    fill->SetCutElement(QStringLiteral("coloraccuracy"));
    fill->FillAll(V2("2", twoOfMany), ReportFill::Flags::All());
    // 1 and 2 are the differences of the two complete patches and 1.50 is their mean. The file's
    // own 0.20, 6.00 and 2.40 cover patches that are not on the page.
    EXPECT_TRUE(Text(ReportFill::AccuracyPage).contains("Delta E: min 1.00, max 2.00, average 1.50"))
        << Text(ReportFill::AccuracyPage).toStdString();
    EXPECT_EQ(fill->mWithheld[6], ReportFill::Withheld::Incomplete);
    ASSERT_EQ(fill->UnreadNotes().size(), 1);

    // Read whole, the file's own summary stands; the third patch's values are not read.
    fill->SetCutElement({});
    fill->FillAll(V2("2", twoOfMany), ReportFill::Flags::All());
    EXPECT_TRUE(Text(ReportFill::AccuracyPage).contains("Delta E: min 0.20, max 6.00, average 2.40"));
    EXPECT_EQ(fill->mWithheld[6], ReportFill::Withheld::NotRead);
    ASSERT_EQ(fill->UnreadNotes().size(), 1);
    // The oLab of the third patch was read, so it is not among the names, and the three values it
    // lacks share one note.
    EXPECT_TRUE(fill->UnreadNotes()[0].contains("(patch 3 mLab, patch 3 deltaE, patch 3 mRGB)"))
        << fill->UnreadNotes()[0].toStdString();
}

} // namespace
