// The targets the displays were last given, kept from one start to the next, and the name a record gives a target.
#include "calibrator/state/ChosenTargets.h"
#include "calibrator/state/tests/SimulatedProgram.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFile>

namespace {

class ChosenTargetsTest : public SimulatedProgram {
protected:
    void SetUp() override {
        SimulatedProgram::SetUp();
        StartGlobals();
        ASSERT_TRUE(Globals::gGamma);
    }
    static Lutrix& Display() { return *Globals::gGamma; }
    static void Choose(double gamma, int64_t kelvin, double luminance, int64_t grayBalanced) {
        Display().SetTargetGamma(gamma);
        Display().SetTargetWhitePoint(kelvin);
        Display().SetUserWhiteLuminance(luminance);
        Display().mLuminanceMode = luminance > 0 ? 1 : 0;
        Display().mGrayBalanced = grayBalanced;
        Display().mAmbientLight = 1;
        Display().SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
    }
};

TEST_F(ChosenTargetsTest, ARecordNamesAnUntitledTargetByWhatItAimsAt) {
    struct Case {
        double gamma;
        int64_t kelvin;
        double luminance; // 0: no luminance target
        const char* name;
    };
    const Case cases[] = {
        {2.2, 6500, 150, "2.2-6500 150"},  {2.4, -1, 0, "2.4-Native"},     {1.8, -65, 120.5, "1.8-D65 120.5"},
        {0.0, 5000, 80, "Native-5000 80"}, {2.25, 13000, 0, "2.25-13000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.gamma, c.kelvin, c.luminance, 1);
        EXPECT_EQ(ChosenTargets::NameInRecord(Display()), QString::fromLatin1(c.name));
    }
    // A white given by its chromaticity, and a target with a name of its own.
    Display().SetTargetWhitePoint(XYZColor{0.3127, 0.3290, 1.0 - 0.3127 - 0.3290});
    EXPECT_EQ(ChosenTargets::NameInRecord(Display()), QStringLiteral("2.25-x0.3127 y0.3290"));
    Display().SetTargetName(QStringLiteral("Press proof"));
    EXPECT_EQ(ChosenTargets::NameInRecord(Display()), QStringLiteral("Press proof"));
}

TEST_F(ChosenTargetsTest, ADisplayTakesBackItsTargetAndADamagedFileChangesNothing) {
    Choose(2.4, 5000, 160, 2);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    Choose(2.2, 6500, 0, 0);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(Display().GetTargetGamma(), 2.4);
    EXPECT_EQ(Display().GetTargetKelvin(), 5000);
    EXPECT_DOUBLE_EQ(Display().GetTargetWhiteLuminance(), 160.0);
    EXPECT_EQ(std::vector<int64_t>({Display().mLuminanceMode, Display().mGrayBalanced, Display().mAmbientLight}),
              std::vector<int64_t>({1, 2, 1}));
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();

    // A damaged file changes nothing.
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME");
    QStringList kept;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& t : QDir(f.filePath() + QStringLiteral("/ChosenTargets")).entryInfoList(QDir::Files))
            kept << t.filePath();
    ASSERT_EQ(kept.size(), 1);
    {
        QFile file(kept.front());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("<TamsinTarget version=\"1\"><Gamma>9</Gamma></TamsinTarget>");
    }
    Choose(2.2, 6500, 0, 0);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(Display().GetTargetGamma(), 2.2);
    EXPECT_EQ(Display().mGrayBalanced, 0);
}

} // namespace
