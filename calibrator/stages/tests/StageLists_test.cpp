#include "calibrator/stages/StageLists.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The bar as it reads: each shown item as its caption and state, sub-stages marked ">".
QString Bar(const std::vector<QList<StatusBar>>& arrays) {
    QStringList shown;
    for (const QList<StatusBar>& array : arrays)
        for (const StatusBar& item : array)
            if (item.visible)
                shown << (item.CaptionOffsetX == 8 ? QStringLiteral(">") : QString()) + item.Caption.trimmed() +
                             QLatin1Char('=') + QString::number(item.ProgressBarState);
    return shown.join(QStringLiteral(", "));
}

struct Case {
    int64_t track;
    int64_t mode;
    int64_t page;
    const char* firstCal;
    bool makeAndModel; // the answer of the make-and-model question
    bool kelvin;
    bool ambient;
};

TEST(StageLists, EachTrackAndProgramModeListsItsStagesForThePage) {
    const std::string end = "Save=0, View Calibration=0, Overview=0";
    const auto cal = [&](const char* head) { return std::string(head) + end; };
    const struct {
        Case c;
        std::string bar;
    } cases[] = {
        // Normal track, program mode 2: the header of a first calibration, and of a calibrated display.
        {{0, 2, 12, "1", false, false, false}, cal("Welcome=1, Display Type=0, Identify Controls=0, Calibration=0, ")},
        {{0, 2, 12, "1", true, false, false},
         cal("Welcome=1, Display Type=0, Make and Model=0, Identify Controls=0, Calibration=0, ")},
        {{0, 2, 15, "1", true, false, false},
         cal("Welcome=2, Display Type=2, Make and Model=2, Identify Controls=1, Calibration=0, ")},
        {{0, 2, 52, "1", true, false, false},
         cal("Welcome=2, Display Type=2, Make and Model=2, Identify Controls=0, Calibration=0, ")},
        {{0, 2, 12, "0", false, false, false}, cal("Welcome=1, Select Workflow=0, Calibration=0, ")},
        {{0, 2, 53, "", false, false, false}, cal("Welcome=2, Select Workflow=2, Calibration=0, ")},
        {{0, 2, 4, "1", true, false, false}, cal("Welcome=2, Select Workflow=1, Calibration=0, ")},
        {{0, 2, 1, "0", false, false, false},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Place the Sensor=1, ")},
        {{0, 2, 21, "0", false, true, true},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Adjust Settings=0, >Room Light=0, "
             ">Place the Sensor=0, ")},
        {{0, 2, 5, "0", false, false, false},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Adjust Settings=1, "
             ">Place the Sensor=0, ")},
        {{0, 2, 34, "0", false, true, true},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Adjust Settings=1, >Room Light=1, "
             ">Place the Sensor=0, ")},
        {{0, 2, 24, "0", false, false, false},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Place the Sensor=0, ")},
        {{0, 2, 2, "0", false, false, false},
         "Welcome=2, Select Workflow=2, Calibration=2, Save=1, View Calibration=0, "
         "Overview=0"},
        {{0, 2, 23, "0", false, false, false},
         "Welcome=2, Select Workflow=2, Calibration=2, Save=2, View Calibration=2, "
         "Overview=1"},
        {{0, 2, 54, "0", false, false, false}, ""},
        {{0, 2, 46, "0", false, false, false}, ""},
        {{0, 2, -1, "0", false, false, false}, ""},
        // Program mode 1: no Select Workflow, and no list on the pages of mode 2 alone.
        {{0, 1, 12, "0", false, false, false}, cal("Welcome=1, Calibration=0, ")},
        {{0, 1, 47, "0", false, true, false},
         cal("Welcome=2, Calibration=1, >Choose Settings=1, >Adjust Settings=0, >Place the Sensor=0, ")},
        {{0, 1, 4, "0", false, false, false}, ""},
        {{0, 1, 22, "0", false, false, false}, ""},
        {{0, 1, 24, "0", false, false, false}, ""},
        // Program mode 0, and any other value like it: a flat list of its own, the header on page 53 only.
        {{0, 0, 12, "1", false, false, false}, "Welcome=1, Display Type=0, Calibration=0, Finish=0"},
        {{0, 0, 10, "1", true, false, false}, "Welcome=1, Display Type=0, Make and Model=0, Calibration=0, Finish=0"},
        {{0, 0, 1, "1", false, false, false},
         "Welcome=2, Display Type=2, Calibration=2, >Place the Sensor=1, >View Results=0, Finish=0"},
        {{0, 0, 0, "1", true, false, false},
         "Welcome=2, Display Type=2, Make and Model=2, Calibration=2, >Place the Sensor=1, >View Results=1, Finish=0"},
        {{0, 0, 46, "1", false, false, false}, "Welcome=2, Display Type=2, Calibration=2, Finish=1"},
        {{0, 0, 53, "0", false, false, false}, cal("Welcome=2, Calibration=0, ")},
        {{0, 7, 2, "0", false, false, false}, "Welcome=2, Display Type=2, Calibration=2, Finish=1"},
        {{0, 0, 21, "0", false, false, false}, ""},
        // Matching track, whatever the mode.
        {{1, 0, 49, "1", false, false, false},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Consona\u2122=1, >Place the Sensor=0, ")},
        {{1, 2, 1, "1", false, false, false},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Consona\u2122=1, >Place the Sensor=1, ")},
        {{1, 2, 0, "1", false, false, false},
         "Welcome=2, Select Workflow=2, Calibration=2, Save=2, View Calibration=1, "
         "Overview=0"},
        {{1, 2, 18, "1", false, false, false}, ""},
        // Display-information track.
        {{2, 2, 25, "1", true, false, false},
         cal("Welcome=2, Display Type=1, Make and Model=0, Identify Controls=0, Calibration=0, ")},
        {{2, 2, 52, "1", false, false, false}, cal("Welcome=2, Display Type=2, Identify Controls=0, Calibration=0, ")},
        {{2, 2, 21, "1", true, true, true},
         cal("Welcome=2, Display Type=2, Make and Model=2, Identify Controls=2, Calibration=1, >Choose Settings=1, "
             ">Place the Sensor=0, ")},
        {{2, 2, 12, "1", true, false, false}, ""},
        // Profiling only.
        {{4, 2, 1, "1", true, true, true}, cal("Welcome=2, Select Workflow=2, Calibration=1, >Place the Sensor=1, ")},
        {{4, 2, 24, "1", true, false, false}, ""},
        // Calibration check.
        {{5, 1, 22, "1", true, true, true},
         cal("Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=1, >Place the Sensor=0, ")},
        {{5, 1, 29, "1", true, false, false},
         "Welcome=2, Select Workflow=2, Calibration=1, >Choose Settings=2, >Place the Sensor=2, View Calibration=0, "
         "Overview=0"},
        {{5, 2, 21, "1", true, false, false}, ""},
    };
    for (const auto& row : cases) {
        const Case& c = row.c;
        SCOPED_TRACE(testing::Message() << "track " << c.track << " mode " << c.mode << " page " << c.page);
        int asked = 0;
        StageLists::Context context;
        context.track = c.track;
        context.programMode = c.mode;
        context.showMakeAndModel = [&] {
            ++asked;
            return c.makeAndModel;
        };
        context.firstCal = [&] { return QString::fromLatin1(c.firstCal); };
        context.hasKelvinControls = [&] { return c.kelvin; };
        context.doingAmbientLight = [&] { return c.ambient; };
        context.language = QStringLiteral("ENU");
        EXPECT_EQ(Bar(StageLists::UpdateProgressStatusBar5(c.page, context)).toStdString(), row.bar);
        // The display-information and program-mode-0 lists ask the make-and-model question once on every page.
        if (c.track == 2 || (c.track == 0 && c.mode != 1 && c.mode != 2)) {
            EXPECT_GE(asked, 1);
        }
    }
}

TEST(StageLists, ItemsTakeTheLooksOfTheirState) {
    const struct {
        const char* language;
        int64_t size;
    } rows[] = {{"ENU", 12}, {"jpn", 11}, {"RUS", 11}, {"Deu", 11}, {"FRA", 12}, {"", 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        const StatusBar item = StageLists::SetStatusIndicatorProgress(QStringLiteral("Save"), 1, 8, true,
                                                                      QString::fromLatin1(row.language));
        EXPECT_EQ(item.FontSize, row.size);
        EXPECT_EQ(item.FontName, QStringLiteral("System"));
        EXPECT_EQ(item.ForeColor, QColor(0xBC, 0xBC, 0xBC));
        EXPECT_EQ(item.ForeColorCurrent, QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(item.CaptionOffsetX, 8);
        EXPECT_TRUE(item.visible);
    }
    EXPECT_FALSE(StageLists::SetStatusIndicatorProgress(QStringLiteral("Save"), 0, 0, false, {}).visible);
    EXPECT_FALSE(
        StageLists::SetStatusIndicatorProgress(Tolva3_10_WizardStrings::IDS_TGT_DisplayTechnology(), 1, 0, true, {})
            .visible);
}

TEST(StageLists, TheTestsOfTheDisplayAreAskedOnlyWhereTheirStageWouldStand) {
    int kelvin = 0;
    int ambient = 0;
    StageLists::Context context;
    context.programMode = 2;
    context.showMakeAndModel = [] { return false; };
    context.firstCal = [] { return QStringLiteral("0"); };
    context.hasKelvinControls = [&] { return ++kelvin, false; };
    context.doingAmbientLight = [&] { return ++ambient, false; };
    StageLists::UpdateProgressStatusBar5(23, context);
    StageLists::UpdateProgressStatusBar5(5, context);
    EXPECT_EQ(kelvin, 0);
    EXPECT_EQ(ambient, 1);
    StageLists::UpdateProgressStatusBar5(1, context);
    EXPECT_EQ(kelvin, 1);
    EXPECT_EQ(ambient, 2);
}

} // namespace
