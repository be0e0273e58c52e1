// The version-2 element readers over element shapes: full, missing values, wrong shapes, absent elements.
#include "analyzer/report/fill/ElementReaders.h"

#include <QDomDocument>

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

std::vector<double> Ys(const std::vector<XYZColor>& readings) {
    std::vector<double> ys;
    for (const auto& c : readings)
        ys.push_back(c.Y);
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
    EXPECT_EQ(gamut->green.X + gamut->green.Y + gamut->green.Z, 0.0); // missing: 0;0;0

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
    EXPECT_EQ(Ys(contrast->blacks), (std::vector<double>{0.1, 0, 0.3})); // the text MEAS2 is passed over
    EXPECT_EQ(Ys(contrast->whites), (std::vector<double>{100, 200, 0}));

    const auto empty = ElementReaders::ReadContrast(Root("<contrast><title>none</title></contrast>"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->blacks.empty() && empty->whites.empty());

    const auto osd = ElementReaders::ReadOSD(
        Root("<osd><meas><title>Brightness 50</title><black>0;0.2;0</black><white>0;150;0</white></meas>"
             "<meas><white>0;90;0</white></meas></osd>"));
    ASSERT_TRUE(osd);
    EXPECT_EQ(osd->titles, (QStringList{"Brightness 50", "kXMLTitle"}));
    EXPECT_EQ(Ys(osd->blacks), (std::vector<double>{0.2, 0}));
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
              QStringLiteral("kXMLTitle"));
}

TEST(ElementReadersTest, ColorAccuracy) {
    const auto accuracy = ElementReaders::ReadColorAccuracy(
        Root("<coloraccuracy><min>0,75</min><max>4.5</max>"
             "<sample><name>Red</name><oLab>54;80;67</oLab><mLab>53;79;66</mLab><deltaE>1.5</deltaE>"
             "<mRGB>255;0;7</mRGB></sample><sample><name>Blank</name></sample></coloraccuracy>"));
    ASSERT_TRUE(accuracy);
    EXPECT_DOUBLE_EQ(accuracy->min, 0.75);
    EXPECT_DOUBLE_EQ(accuracy->max, 4.5);
    EXPECT_DOUBLE_EQ(accuracy->avg, 0.0);
    EXPECT_EQ(accuracy->names, (QStringList{"Red", "Blank"}));
    EXPECT_DOUBLE_EQ(accuracy->references[0].a, 80);
    EXPECT_DOUBLE_EQ(accuracy->measured[0].L, 53);
    EXPECT_DOUBLE_EQ(accuracy->references[1].L, 1); // missing: 1;0;0
    EXPECT_DOUBLE_EQ(accuracy->measured[1].L, 1);
    EXPECT_EQ(accuracy->deltaE, (std::vector<double>{1.5, 0}));
    EXPECT_EQ(accuracy->colours, (std::vector<int64_t>{0xFF0007, 0}));

    const auto none = ElementReaders::ReadColorAccuracy(Root("<coloraccuracy><avg>2</avg></coloraccuracy>"));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->names.empty() && none->deltaE.empty());
    EXPECT_DOUBLE_EQ(none->avg, 2);
}
