// The targets the displays were last given, kept from one start to the next, and the name a record gives a target.
#include "calibrator/state/ChosenTargets.h"
#include "calibrator/state/tests/SimulatedProgram.h"

#include "calibrator/core/Utils.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/PreferencesUtils.h"
#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/TargetFile.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

// Starts the display objects over a simulated world and offers shortcuts to the displays and to
// the folder of kept targets. The usual course of a test is to set a target, Keep it, set
// something else and TakeBack, so that a restored value can be told from one that never changed.
// Messages to the user collect in mMessages, where an empty list means that nothing was refused.
class ChosenTargetsTest : public SimulatedProgram {
protected:
    // The base class prepares the simulated program before the globals start on it. If no display
    // object comes up, the fatal check keeps the test body from running, since the helpers
    // dereference it unchecked.
    void SetUp() override {
        SimulatedProgram::SetUp();
        StartGlobals();
        ASSERT_TRUE(Globals::gGamma);
    }
    // Looked up at each call instead of being held, because StartPanels replaces the object.
    static Lutrix& Display() { return *Globals::gGamma; }
    // A world of panels that report these identities, plugged into these connectors (none without), started as
    // start-up starts it.
    void StartPanels(const std::vector<QString>& uuids, const std::vector<QString>& connectors = {}) {
        // Works as a restart: the globals go, the world and backend change, and the globals start
        // again, while the kept files stay in the data folder. References to displays taken before
        // the call are no longer valid after it.
        ReleaseProgramGlobals();
        simulation::World world = simulation::World::BuiltIn();
        // A copy, because clearing the list on the next line would leave a reference dangling.
        const simulation::Panel model = world.panels.front();
        world.panels.clear();
        for (size_t i = 0; i < uuids.size(); ++i) {
            simulation::Panel panel = model;
            panel.name = QStringLiteral("Panel %1").arg(i + 1);
            // Panels differ in name, serial number and position even when given the same identity,
            // so a test with twins shows that these differences do not by themselves select the
            // shared file.
            panel.serialNumber += uint32_t(i);
            panel.uuid = uuids[i];
            panel.connector = i < connectors.size() ? connectors[i] : QString();
            panel.bounds.moveLeft(int(i) * 1920);
            world.panels.push_back(panel);
        }
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
        StartGlobals();
    }
    static Lutrix& DisplayAt(int64_t index) { return *Globals::gGammaTracker->GetGammaObject(index); }
    static QDir Folder() {
        return QDir(PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder())
                        .filePath(QStringLiteral("ChosenTargets")));
    }
    static QStringList Files() { return Folder().entryList(QDir::Files, QDir::Name); }
    // Sets all the parts of a target the tests compare. A luminance of 0 means no luminance target
    // and sets the mode to 0. The name goes back to the untitled one, because a name of its own
    // would replace the one made from the values.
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
    // The name is gamma, a dash, the white point and, with a luminance target, a blank and the
    // luminance. Gamma 0 and kelvin -1 both read "Native", and kelvin -65 reads "D65": 1.8, -65
    // and 120.5 give "1.8-D65 120.5".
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
    // The three values sum to 1, so the first two are the chromaticity itself. Gamma 2.25 and the
    // missing luminance are left over from the last case above.
    EXPECT_EQ(ChosenTargets::NameInRecord(Display()), QStringLiteral("2.25-x0.3127 y0.3290"));
    Display().SetTargetName(QStringLiteral("Press proof"));
    EXPECT_EQ(ChosenTargets::NameInRecord(Display()), QStringLiteral("Press proof"));
}

TEST_F(ChosenTargetsTest, ADisplayTakesBackItsTargetAndADamagedFileChangesNothing) {
    Choose(2.4, 5000, 160, 2);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    // Gamma, white point, luminance and gray balance all differ from what was kept, so the values
    // checked below can come just from the file.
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
    // Looks through all the program folders under the data home, so the count of one also shows
    // that no second file was written elsewhere.
    QStringList kept;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& t : QDir(f.filePath() + QStringLiteral("/ChosenTargets")).entryInfoList(QDir::Files))
            kept << t.filePath();
    ASSERT_EQ(kept.size(), 1);
    {
        // The inner block closes the file, and so writes it out, before TakeBack reads it.
        QFile file(kept.front());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Well-formed, but with nothing besides a gamma. The 9 would show up below if such a
        // document were taken in part; it has to be refused as a whole.
        file.write("<TamsinTarget version=\"1\"><Gamma>9</Gamma></TamsinTarget>");
    }
    Choose(2.2, 6500, 0, 0);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(Display().GetTargetGamma(), 2.2);
    EXPECT_EQ(Display().mGrayBalanced, 0);
}

// Identities that clean to one file name, or to none, keep files of their own; one that makes a file name as it is
// keeps the name it always had.
TEST_F(ChosenTargetsTest, EveryDisplayKeepsItsOwnTargetWhateverItsIdentityCleansTo) {
    // Cleaning drops the slash and the colon, so the first, second and fourth identities all lead
    // to "CV241", and "///" leaves nothing at all. The second is already a file name and keeps
    // CV241.tgt; the other three need names that cannot meet it or one another.
    StartPanels({QStringLiteral("CV/241"), QStringLiteral("CV241"), QStringLiteral("///"), QStringLiteral("CV:241")});
    const double gammas[] = {2.4, 1.8, 2.0, 2.6};
    for (int64_t i = 0; i < 4; ++i)
        DisplayAt(i).SetTargetGamma(gammas[i]);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    EXPECT_TRUE(mMessages.isEmpty()) << mMessages.join(QLatin1Char('\n')).toStdString();
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 4) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("CV241.tgt")));
    // 2.2 is none of the kept gammas, so a display that took nothing back, or took another's file,
    // is noticed.
    for (int64_t i = 0; i < 4; ++i)
        DisplayAt(i).SetTargetGamma(2.2);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    for (int64_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(DisplayAt(i).GetTargetGamma(), gammas[i]) << "display " << i + 1;
}

// The file the earlier naming wrote for an identity that cleaning changes is still read, unless another display's
// identity leads to that file as well.
TEST_F(ChosenTargetsTest, AFileOfTheEarlierNameIsTakenBackWhenNoOtherDisplayLeadsToIt) {
    StartPanels({QStringLiteral("CV/241")});
    // Nothing has been kept yet in this test, so the folder has to be made before a file can be
    // placed in it by hand.
    ASSERT_TRUE(QDir().mkpath(Folder().path()));
    DisplayAt(0).SetTargetGamma(1.9);
    {
        QFile earlier(Folder().filePath(QStringLiteral("CV241.tgt")));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        // The gamma of 1.9 was set just to get a document that contains it; the display is put
        // back to 2.2 before the target is taken back.
        earlier.write(DisplayAt(0).ChosenTargetDocument());
    }
    DisplayAt(0).SetTargetGamma(2.2);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(DisplayAt(0).GetTargetGamma(), 1.9);

    // The same file is still there, but now the second panel's identity is exactly its name. It
    // gets the 1.9, and the first panel, whose identity merely cleans to that name, stays at the
    // 2.2 of a fresh start.
    StartPanels({QStringLiteral("CV/241"), QStringLiteral("CV241")});
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(DisplayAt(0).GetTargetGamma(), 2.2) << "the file is the other display's";
    EXPECT_DOUBLE_EQ(DisplayAt(1).GetTargetGamma(), 1.9);
}

// Two panels that report one identity keep a target each; the file kept under that identity before, which both
// displays showed, is what each takes back until it has kept one of its own. Each left alone keeps its own.
TEST_F(ChosenTargetsTest, PanelsThatShareAnIdentityKeepATargetEach) {
    StartPanels({QStringLiteral("uuid-twin")});
    DisplayAt(0).SetTargetGamma(1.9);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    ASSERT_EQ(Files(), QStringList({QStringLiteral("uuid-twin.tgt")}));

    // The connector is what tells the twins apart. Neither has a file of its own yet, so both fall
    // back on the one with 1.9.
    StartPanels({QStringLiteral("uuid-twin"), QStringLiteral("uuid-twin")}, {"DP-1", "DP-2"});
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(DisplayAt(0).GetTargetGamma(), 1.9);
    EXPECT_DOUBLE_EQ(DisplayAt(1).GetTargetGamma(), 1.9);
    DisplayAt(0).SetTargetGamma(2.4);
    DisplayAt(1).SetTargetGamma(1.8);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    // The shared file stays beside the two new ones: three in all.
    EXPECT_EQ(Files().size(), 3) << Files().join(QLatin1Char(' ')).toStdString();
    DisplayAt(0).SetTargetGamma(2.2);
    DisplayAt(1).SetTargetGamma(2.2);
    ChosenTargets::TakeBack(*Globals::gGammaTracker);
    EXPECT_DOUBLE_EQ(DisplayAt(0).GetTargetGamma(), 2.4);
    EXPECT_DOUBLE_EQ(DisplayAt(1).GetTargetGamma(), 1.8);

    // A panel on its own is display 0 whichever connector it uses. DP-2 was display 1 when its
    // target was kept, so finding 1.8 shows that the target follows the connector and not the
    // position, and that the shared file with 1.9 no longer comes first.
    const struct {
        const char* connector;
        double gamma;
    } alone[] = {{"DP-2", 1.8}, {"DP-1", 2.4}};
    for (const auto& left : alone) {
        SCOPED_TRACE(left.connector);
        StartPanels({QStringLiteral("uuid-twin")}, {QString::fromLatin1(left.connector)});
        ChosenTargets::TakeBack(*Globals::gGammaTracker);
        EXPECT_DOUBLE_EQ(DisplayAt(0).GetTargetGamma(), left.gamma);
    }
}

// A kept target no window could set is refused in words, and the display keeps its target.
TEST_F(ChosenTargetsTest, AKeptTargetOutsideTheWindowsBoundsIsRefusedInWords) {
    Choose(2.4, 5000, 160, 2);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    const QStringList files = Files();
    ASSERT_EQ(files.size(), 1);
    const QString path = Folder().filePath(files.front());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    file.close();
    // The element is lifted out of the kept document whole, so the case below can replace it
    // without spelling out the coordinates written for 5000 K.
    const QRegularExpressionMatch whitePoint = QRegularExpression(QStringLiteral("<WhitePoint [^>]*/>")).match(kept);
    ASSERT_TRUE(whitePoint.hasMatch());
    const QByteArray keptWhite = whitePoint.captured().toUtf8();
    // Each case spoils one value of a good document. With kelvin 0 the coordinates count: X 1, Y
    // 0, Z 0 is x 1.000, y 0.000, far outside 4000-13000 K. A white of 0 or 0.01 is under the
    // lower bound of 2, and a black of 3000 is not below the white of 160.
    const struct {
        QByteArray from, to;
        const char* words;
    } cases[] = {
        {keptWhite, "<WhitePoint kelvin=\"0\" X=\"1\" Y=\"0\" Z=\"0\"/>",
         "the white point x 1.000 y 0.000 has a colour temperature of 5153860 K, outside 4000-13000 K"},
        {"user=\"160\"", "user=\"0\"", "the white luminance of 0 cd/m\u00B2 lies outside 2-4096 cd/m\u00B2"},
        {"user=\"160\"", "user=\"0.01\"", "the white luminance of 0.01 cd/m\u00B2"},
        {"<BlackLuminance user=\"-1\"", "<BlackLuminance user=\"3000\"", "is not below the white luminance of 160"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // If the text to replace were not there, the replacement would do nothing and the case
        // would run on a good file.
        ASSERT_TRUE(kept.contains(c.from)) << kept.toStdString();
        // Starts from the good document again, so the changes do not add up and the message
        // belongs to this case's value.
        QByteArray changed = kept;
        changed.replace(c.from, c.to);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(changed);
        file.close();
        // Differs from the kept target, so the checks show that refusing one value leaves the
        // whole target alone, gamma included, although the gamma in the file is good.
        Choose(2.2, 6500, 120, 1);
        mMessages.clear();
        ChosenTargets::TakeBack(*Globals::gGammaTracker);
        EXPECT_DOUBLE_EQ(Display().GetTargetGamma(), 2.2);
        EXPECT_DOUBLE_EQ(Display().GetTargetWhiteLuminance(), 120.0);
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages.front().contains(QString::fromUtf8(c.words))) << mMessages.front().toStdString();
        EXPECT_TRUE(mMessages.front().contains(QStringLiteral("is not taken back"))) << mMessages.front().toStdString();
    }
}

// A file the user made read-only is left as it is and said once, as the other stores say it.
TEST_F(ChosenTargetsTest, AReadOnlyFileIsLeftAsItIsAndSaidOnce) {
    Choose(2.4, 5000, 160, 2);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    const QString path = Folder().filePath(Files().value(0));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A changed target gives Keep something to write; with the old one, an unchanged file would
    // prove nothing.
    Choose(1.8, 6500, 0, 0);
    ChosenTargets::Keep(*Globals::gGammaTracker);
    // Called a second time on purpose: the file still cannot be written, but the message must not
    // come again.
    ChosenTargets::Keep(*Globals::gGammaTracker);
    ASSERT_EQ(mMessages.size(), 1) << mMessages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mMessages.front().contains(QStringLiteral("is read-only, so it is left as it is")));
    EXPECT_TRUE(mMessages.front().contains(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
