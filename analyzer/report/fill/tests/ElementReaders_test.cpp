// The version-2 element readers over element shapes: full, missing values, wrong shapes, absent elements.
#include "analyzer/measurements/Measurements.h"
#include "analyzer/report/fill/ElementReaders.h"

#include <QDomDocument>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

ResultsDictionary Root(const QString& body) {
    QDomDocument doc;
    const QString xml = QStringLiteral("<Ravel><Version>2</Version>") + body + QStringLiteral("</Ravel>");
    EXPECT_TRUE(bool(doc.setContent(xml))) << xml.toStdString();
    ResultsDictionary root;
    ReadFields(doc.documentElement(), root);
    return root;
}

// A value not read stands as kNaN, a number no reading gives, so that lists compare with ==.
constexpr double kNaN = -999;

std::vector<double> Ys(const std::vector<XYZColor>& readings) {
    std::vector<double> ys;
    for (const auto& c : readings)
        ys.push_back(std::isnan(c.Y) ? kNaN : c.Y);
    return ys;
}

} // namespace

TEST(ElementReadersTest, Gamut) {
    const auto gamut = ElementReaders::ReadGamut(Root(
        "<gamut><black>0.1;0.2;0.3</black><white>95;100;108</white><red>41;21;2</red><blue>18;7;95</blue></gamut>"));
    ASSERT_TRUE(gamut);
    EXPECT_DOUBLE_EQ(gamut->black.Z, 0.3);
    EXPECT_DOUBLE_EQ(gamut->white.Y, 100);
    EXPECT_DOUBLE_EQ(gamut->red.X, 41);
    EXPECT_DOUBLE_EQ(gamut->blue.Z, 95);
    EXPECT_TRUE(std::isnan(gamut->green.X) && std::isnan(gamut->green.Y)); // missing: not read, never 0;0;0

    // The element is read under its fixed name only, and a text under that name is not an element.
    EXPECT_FALSE(ElementReaders::ReadGamut(Root("<Farbraum><black>1;1;1</black></Farbraum>")));
    EXPECT_FALSE(ElementReaders::ReadGamut(Root("<gamut>1;2;3</gamut>")));
    EXPECT_FALSE(ElementReaders::ReadGamut(Root("")));
}

TEST(ElementReadersTest, ContrastAndOSDWalkEntriesContainingTheirWord) {
    const auto contrast = ElementReaders::ReadContrast(
        Root("<contrast><title>x</title><meas><black>0;0.1;0</black><white>0;100;0</white></meas>"
             "<measure><white>0;200;0</white></measure><MEAS2>9;9;9</MEAS2><meas><black>0;0.3;0</black></meas>"
             "</contrast>"));
    ASSERT_TRUE(contrast);
    EXPECT_EQ(Ys(contrast->blacks), (std::vector<double>{0.1, kNaN, 0.3})); // the text MEAS2 is passed over
    EXPECT_EQ(Ys(contrast->whites), (std::vector<double>{100, 200, kNaN}));

    const auto empty = ElementReaders::ReadContrast(Root("<contrast><title>none</title></contrast>"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->blacks.empty() && empty->whites.empty());

    const auto osd = ElementReaders::ReadOSD(
        Root("<osd><meas><title>Brightness 50</title><black>0;0.2;0</black><white>0;150;0</white></meas>"
             "<meas><white>0;90;0</white></meas></osd>"));
    ASSERT_TRUE(osd);
    EXPECT_EQ(osd->titles, (QStringList{"Brightness 50", ""}));
    EXPECT_EQ(Ys(osd->blacks), (std::vector<double>{0.2, kNaN}));
    EXPECT_EQ(Ys(osd->whites), (std::vector<double>{150, 90}));
}

TEST(ElementReadersTest, ToneAndUniformityGiveOneEntryPerSetOrLevel) {
    const auto sets = ElementReaders::ReadTone(
        Root("<tone><set><title>Native</title><lum>0;0.5;0</lum><lum>0;50;0</lum><lum>0;110;0</lum></set>"
             "<set><lum>0;1;0</lum><lum><nested>1</nested><x>2</x></lum><lum>0;2;0</lum></set></tone>"));
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].title, QStringLiteral("Native"));
    EXPECT_EQ(Ys(sets[0].levels), (std::vector<double>{0.5, 50, 110}));
    EXPECT_EQ(sets[1].title, QString());
    EXPECT_EQ(Ys(sets[1].levels), (std::vector<double>{1, 2})); // a "lum" that is not a text is passed over
    EXPECT_TRUE(ElementReaders::ReadTone(Root("<tone><title>t</title></tone>")).empty());

    QString levels;
    for (int level = 0; level < 4; ++level) {
        levels += QStringLiteral("<bright><title>%1%</title>").arg(25 * (level + 1));
        for (int cell = 0; cell < (level == 3 ? 5 : 9); ++cell)
            levels += QStringLiteral("<lum>0;%1;0</lum>").arg(level * 10 + cell);
        levels += QStringLiteral("</bright>");
    }
    const auto uniformity = ElementReaders::ReadUniformity(Root("<uniformity>" + levels + "</uniformity>"));
    ASSERT_EQ(uniformity.size(), 4u);
    EXPECT_EQ(uniformity[1].title, QStringLiteral("50%"));
    EXPECT_EQ(uniformity[1].cells.size(), 9u);
    EXPECT_DOUBLE_EQ(uniformity[1].cells[8].Y, 18);
    EXPECT_EQ(uniformity[3].cells.size(), 5u); // a short level arrives short, for the builder to say so
    EXPECT_EQ(ElementReaders::ReadUniformity(Root("<uniformity><bright><lum>1;1;1</lum></bright></uniformity>"))
                  .front()
                  .title,
              QString());
}

TEST(ElementReadersTest, ColorAccuracy) {
    const auto accuracy = ElementReaders::ReadColorAccuracy(
        Root("<coloraccuracy><min>0,75</min><max>4.5</max>"
             "<sample><name>Red</name><oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE>"
             "<mRGB>255;0;7</mRGB></sample><sample><name>Blank</name></sample></coloraccuracy>"));
    ASSERT_TRUE(accuracy);
    EXPECT_DOUBLE_EQ(accuracy->min, 0.75);
    EXPECT_DOUBLE_EQ(accuracy->max, 4.5);
    EXPECT_TRUE(std::isnan(accuracy->avg));
    EXPECT_EQ(accuracy->names, (QStringList{"Red", "Blank"}));
    EXPECT_DOUBLE_EQ(accuracy->references[0].a, 80);
    EXPECT_DOUBLE_EQ(accuracy->measured[0].L, 53);
    EXPECT_TRUE(std::isnan(accuracy->references[1].L)); // missing values are not read
    EXPECT_TRUE(std::isnan(accuracy->measured[1].L));
    EXPECT_EQ(accuracy->deltaE.size(), 2u);
    EXPECT_EQ(accuracy->deltaE[0], 1.5);
    EXPECT_TRUE(std::isnan(accuracy->deltaE[1]));
    EXPECT_EQ(accuracy->colours, (std::vector<int64_t>{0xFF0007, -1}));

    const auto none = ElementReaders::ReadColorAccuracy(Root("<coloraccuracy><avg>2</avg></coloraccuracy>"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->names.empty() && none->deltaE.empty());
    EXPECT_DOUBLE_EQ(none->avg, 2);
}

// A value that is no number, not three numbers, or outside what its measurement gives is not read: NaN (a colour
// -1), counted and named; what is read stays exact.
TEST(ElementReadersTest, ValuesThatCannotBeReadAreNotReadAndNamed) {
    const struct {
        const char* sample;
        bool read;
    } cases[] = {
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1,5</deltaE><mRGB>255;0;7</mRGB>", true},
        {"<oLab>abc;def;ghi</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>54;80</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>-3;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>-50</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>nan</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5x</deltaE><mRGB>255;0;7</mRGB>", false},
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>256;0;7</mRGB>", false},
        {"<oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        ElementReaders::Unread unread;
        const auto accuracy = ElementReaders::ReadColorAccuracy(
            Root(QStringLiteral("<coloraccuracy><min>0.5</min><max>4</max><avg>2</avg><sample>%1</sample>"
                                "</coloraccuracy>")
                     .arg(QLatin1String(c.sample))),
            &unread);
        ASSERT_TRUE(accuracy);
        EXPECT_EQ(unread.values, c.read ? 0 : 1);
        EXPECT_EQ(unread.named, c.read ? QStringList() : QStringList{unread.named.value(0)});
        EXPECT_TRUE(c.read || unread.named.value(0).startsWith(QLatin1String("patch 1 ")));
        const bool finite =
            std::isfinite(accuracy->references[0].L) && std::isfinite(accuracy->deltaE[0]) && accuracy->colours[0] >= 0;
        EXPECT_EQ(finite, c.read);
        if (c.read) {
            EXPECT_DOUBLE_EQ(accuracy->deltaE[0], 1.5);
            EXPECT_EQ(accuracy->colours[0], 0xFF0007);
        }
    }

    // A reading is read whole or not at all; no component of one is below 0 (a zero written with a minus sign is 0).
    ElementReaders::Unread unread;
    const auto gamut = ElementReaders::ReadGamut(
        Root("<gamut><black>-0.0000;0;0.002</black><white>95;-0.3;108</white><red>abc;def;ghi</red>"
             "<green>36;1e9;12</green></gamut>"),
        &unread);
    ASSERT_TRUE(gamut);
    EXPECT_EQ(gamut->black.X, 0.0);
    EXPECT_TRUE(std::isnan(gamut->white.X) && std::isnan(gamut->white.Y));
    EXPECT_TRUE(std::isnan(gamut->red.X) && std::isnan(gamut->green.X) && std::isnan(gamut->green.Z));
    EXPECT_EQ(unread.named, (QStringList{"gamut white", "gamut red", "gamut green", "gamut blue"}));
    EXPECT_TRUE(unread.Note().contains(QLatin1String("(gamut white, gamut red, gamut green, gamut blue)")))
        << unread.Note().toStdString();
}

// The notes count what was not read in the count's own form: one value or entry, or several.
TEST(ElementReadersTest, NotesCountInTheSingularAndThePlural) {
    const struct {
        int64_t entries, values;
        QStringList named;
        const char* note;
    } cases[] = {
        {1, 0, {}, "1 entry beyond what the test writes was not read."},
        {2, 0, {}, "2 entries beyond what the test writes were not read."},
        {0,
         1,
         {"gamut red"},
         "1 value is missing, no number or outside what the measurement gives; it is shown as \"na\" and not rated "
         "(gamut red)."},
        {0,
         3,
         {"gamut red", "gamut blue"},
         "3 values are missing, no numbers or outside what the measurement gives; they are shown as \"na\" and not "
         "rated (gamut red, gamut blue, ...)."},
    };
    for (const auto& c : cases) {
        ElementReaders::Unread unread;
        unread.entries = c.entries;
        unread.values = c.values;
        unread.named = c.named;
        EXPECT_EQ(unread.Note().toStdString(), c.note);
    }
}

// A tone set of fewer levels than the test takes, or fewer contrast steps, is incomplete.
TEST(ElementReadersTest, ShortTestsAreIncomplete) {
    QString whole;
    for (int i = 0; i < 9; ++i)
        whole += QStringLiteral("<lum>0;%1;0</lum>").arg(i + 1);
    for (const auto& [body, incomplete] : std::vector<std::pair<QString, bool>>{
             {"<tone><set>" + whole + "</set></tone>", false},
             {"<tone><set>" + whole + "</set><set><lum>0;1;0</lum></set></tone>", true},
             {"<contrast><meas><black>0;0.1;0</black><white>0;100;0</white></meas></contrast>", true}}) {
        SCOPED_TRACE(body.toStdString());
        ElementReaders::Unread unread;
        const ResultsDictionary root = Root(body);
        ElementReaders::ReadTone(root, &unread);
        ElementReaders::ReadContrast(root, &unread);
        EXPECT_EQ(unread.incomplete, incomplete);
        EXPECT_EQ(unread.values, 0);
    }
}

// A lit patch always gives light the sensor reads: a white, a primary, a uniformity cell or the top of a tone ramp
// that reads less luminance than the sensor tells from no light is not read and is named, as a negative reading is.
// A black, and the lower levels of a ramp, may read 0.
TEST(ElementReadersTest, ALitPatchThatReadsNoLightIsNotReadAndNamed) {
    using ElementReaders::Unread;
    using Read = std::vector<double> (*)(const ResultsDictionary&, Unread*); // every reading's Y, in document order
    QString cells;
    for (int cell = 0; cell < 9; ++cell)
        cells += cell == 4 ? QStringLiteral("<lum>%1</lum>") : QStringLiteral("<lum>40;42;45</lum>");
    const struct {
        const char* what;
        QString body; // %1 is the reading
        Read read;
        QStringList named; // when the reading holds no light
    } cases[] = {
        {"gamut",
         "<gamut><black>0;0;0</black><white>%1</white><red>%1</red><green>%1</green><blue>%1</blue></gamut>",
         [](const ResultsDictionary& root, Unread* unread) {
             const auto g = ElementReaders::ReadGamut(root, unread);
             return Ys({g->black, g->white, g->red, g->green, g->blue});
         },
         {"gamut white", "gamut red", "gamut green", "gamut blue"}},
        {"contrast",
         "<contrast><meas><black>0;0;0</black><white>%1</white></meas></contrast>",
         [](const ResultsDictionary& root, Unread* unread) {
             const auto c = ElementReaders::ReadContrast(root, unread);
             return Ys({c->blacks[0], c->whites[0]});
         },
         {"contrast step 1 white"}},
        {"menu settings",
         "<osd><meas><title>A</title><black>0;0;0</black><white>%1</white></meas></osd>",
         [](const ResultsDictionary& root, Unread* unread) {
             const auto o = ElementReaders::ReadOSD(root, unread);
             return Ys({o->blacks[0], o->whites[0]});
         },
         {"osd setting 1 white"}},
        {"uniformity",
         "<uniformity><bright><title>50%</title>" + cells + "</bright></uniformity>",
         [](const ResultsDictionary& root, Unread* unread) {
             return Ys(ElementReaders::ReadUniformity(root, unread).at(0).cells);
         },
         {"uniformity level 1 reading 5"}},
        {"tone",
         "<tone><set><lum>0;0;0</lum><lum>0;0;0</lum><lum>%1</lum></set></tone>",
         [](const ResultsDictionary& root, Unread* unread) {
             return Ys(ElementReaders::ReadTone(root, unread).at(0).levels);
         },
         {"tone set 1 reading 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No light, written with or without a minus sign, no luminance beside other components, and the smallest
        // luminance a results file holds, below the faintest light the sensor reads.
        for (const char* dark : {"0;0;0", "-0.0000;0;-0", "0.2;0;0.3", "0.2;0.0001;0.3", "0;0.0099;0"}) {
            SCOPED_TRACE(dark);
            Unread unread;
            const std::vector<double> ys = c.read(Root(QString(c.body).replace("%1", dark)), &unread);
            EXPECT_EQ(unread.named, c.named);
            EXPECT_EQ(std::count(ys.begin(), ys.end(), kNaN), c.named.size());
            EXPECT_TRUE(unread.Note().contains(QLatin1String("shown as \"na\" and not rated")))
                << unread.Note().toStdString();
        }
        // The faintest light the sensor reads is a reading, and the blacks and lower levels of no light beside it
        // are read.
        Unread unread;
        const std::vector<double> ys = c.read(Root(QString(c.body).replace("%1", "0;0.0100;0")), &unread);
        EXPECT_EQ(unread.values, 0) << unread.Note().toStdString();
        EXPECT_EQ(std::count(ys.begin(), ys.end(), kNaN), 0);
        EXPECT_EQ(std::count(ys.begin(), ys.end(), Measurements::kMinLight), c.named.size());
    }
}

// The colour-accuracy test models the display from its white, grey and primaries: one of them without light leaves
// no model, so the element gives no difference (no summary, no patch's deltaE, no measured colour) and only that
// reading is named. At the faintest light the sensor reads, and in a file without these readings, it is read whole.
TEST(ElementReadersTest, AColourAccuracyModelWithoutLightGivesNoDifference) {
    const QString lit = QStringLiteral("40;42;45");
    const QStringList devices{"white", "grey", "red", "green", "blue"};
    const auto body = [&](const QString& dark, const QString& value) {
        QString xml = QStringLiteral("<coloraccuracy>");
        for (const QString& device : devices)
            xml += QStringLiteral("<%1>%2</%1>").arg(device, device == dark ? value : lit);
        return xml + QStringLiteral("<min>0.5</min><max>4</max><avg>2</avg><sample><name>A</name><oLab>54;80;67</oLab>"
                                    "<mLab>53;79;66</mLab><deltaE>1.5</deltaE><mRGB>255;0;7</mRGB></sample>"
                                    "</coloraccuracy>");
    };
    for (const QString& dark : devices) {
        for (const char* value : {"0;0;0", "0.2;0.0001;0.3", "0;0.0099;0", "abc"}) {
            SCOPED_TRACE((dark + QStringLiteral(": ") + QLatin1String(value)).toStdString());
            ElementReaders::Unread unread;
            const auto a = ElementReaders::ReadColorAccuracy(Root(body(dark, QLatin1String(value))), &unread);
            ASSERT_TRUE(a);
            EXPECT_EQ(unread.named, QStringList{"coloraccuracy " + dark});
            EXPECT_EQ(unread.values, 1);
            EXPECT_TRUE(std::isnan(a->min) && std::isnan(a->max) && std::isnan(a->avg));
            ASSERT_EQ(a->deltaE.size(), 1u);
            EXPECT_TRUE(std::isnan(a->deltaE[0]));
            EXPECT_EQ(a->colours, std::vector<int64_t>{-1});
            EXPECT_DOUBLE_EQ(a->references[0].L, 54) << "the reference colours stay what the file holds";
        }
        ElementReaders::Unread unread;
        const auto a = ElementReaders::ReadColorAccuracy(Root(body(dark, QStringLiteral("0;0.0100;0"))), &unread);
        ASSERT_TRUE(a);
        EXPECT_EQ(unread.values, 0) << unread.Note().toStdString();
        EXPECT_DOUBLE_EQ(a->avg, 2);
        EXPECT_EQ(a->colours, std::vector<int64_t>{0xFF0007});
    }
}
