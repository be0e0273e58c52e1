/*
 * Tests saving and opening target and curve files with the file dialog replaced by a hook. A test
 * sets the answer the dialog is to give, calls the App function, then looks at the recorded
 * requests, the files on disk, the remembered target in the preferences, the collected error
 * messages and the count of tool window refreshes. Requests, errors and refreshes add up over a
 * whole test, so later expectations count on the earlier steps.
 */
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/AppTargetFiles.h"
#include "calibrator/runs/tests/RunsFixture.h"

#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeTarget.h"
#include "calibrator/core/FileTypes.h"
#include "calibrator/core/Utils.h"
#include "calibrator/runs/windows/AppPrompts.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/CCalG.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace {

// Stands in for the user at the file dialog and for the tool windows that would be refreshed, on
// top of the base fixture.
class TargetFiles : public RunsFixture {
protected:
    void SetUp() override {
        RunsFixture::SetUp();
        // The request is recorded before the answer is returned, so a cancelled dialog can be
        // inspected too.
        App::SetFileDialogHook([this](const App::FileDialogRequest& request) -> std::optional<QString> {
            mRequests.push_back(request);
            return mAnswer;
        });
        App::SetToolWindowRefresh({[this] { ++mRefreshes; }, {}, {}});
    }
    void TearDown() override {
        // Both hooks capture this fixture, so they are cleared before it goes away; a later call
        // would otherwise reach a destroyed object.
        App::SetFileDialogHook({});
        App::SetToolWindowRefresh({});
        RunsFixture::TearDown();
    }
    static QString PrefsFolder(const QString& sub) {
        return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Corvane/") +
               Utils::GetApplicationNameForPrefsFolder() + QLatin1Char('/') + sub;
    }
    // Read from the preferences on each call, so it shows what the last save or open left there.
    static QString OtherTarget() { return Globals::gNewPrefs->GetValue(QStringLiteral("otherTarget")); }

    // The path the dialog returns, or nullopt for a user who cancels. It stays in force until a
    // test changes it, so an open after a save picks the same file.
    std::optional<QString> mAnswer;
    std::vector<App::FileDialogRequest> mRequests;
    int mRefreshes = 0;
};

// A name typed without an extension is saved with the filter's, so the target and curve menus list the file.
TEST_F(TargetFiles, ANameWithoutExtensionGetsTheFiltersOne) {
    FileTypes::Initialize(); // as start-up registers them
    const QString targets = PrefsFolder(QStringLiteral("Targets"));
    mAnswer = targets + QStringLiteral("/Studio");
    App::SaveTarget(Globals::gGamma);
    EXPECT_TRUE(QFileInfo(targets + QStringLiteral("/Studio.tgt")).isFile());
    EXPECT_FALSE(QFileInfo::exists(targets + QStringLiteral("/Studio")));
    EXPECT_EQ(OtherTarget(), targets + QStringLiteral("/Studio.tgt"));

    const struct {
        const char* path;
        QString filter;
        const char* saved;
    } cases[] = {{"/t/Mine", FileTypeTarget::All(), "/t/Mine.tgt"},
                 {"/t/Mine.tgt", FileTypeTarget::All(), "/t/Mine.tgt"},
                 {"/t/Mine.icc", FileTypeTarget::All(), "/t/Mine.icc"},
                 {"/t/Gray", FileTypeCurve::All(), "/t/Gray.crv"},
                 {"/t/Any", QStringLiteral("All Files"), "/t/Any"}};
    // An extension that is already there is kept, even .icc under the target filter. "All Files"
    // offers no extension to add, so /t/Any stays bare.
    for (const auto& c : cases)
        EXPECT_EQ(App::WithFilterExtension(QString::fromLatin1(c.path), c.filter), QString::fromLatin1(c.saved))
            << c.path;
}

TEST_F(TargetFiles, SaveAndOpenATargetThroughTheTargetsFolder) {
    const QString targets = PrefsFolder(QStringLiteral("Targets"));
    // The folder must be missing at first, or finding it after the cancelled save would not prove
    // that SaveTarget made it.
    ASSERT_FALSE(QFileInfo::exists(targets));
    mAnswer = std::nullopt; // cancelled: nothing written, nothing remembered
    App::SaveTarget(Globals::gGamma);
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_TRUE(QFileInfo(targets).isDir()) << "the folder is made before the dialog opens";
    EXPECT_TRUE(mRequests[0].save);
    EXPECT_EQ(mRequests[0].title, QStringLiteral("Save Target File"));
    EXPECT_EQ(mRequests[0].startFolder, targets);
    EXPECT_EQ(mRequests[0].suggestedName, QStringLiteral("Untitled.tgt"));
    EXPECT_EQ(mRequests[0].filter, QStringLiteral("Target File;ICC Profile;ICM Profile;All Files"));
    EXPECT_TRUE(OtherTarget().isEmpty());

    Globals::gGamma->SetTargetGamma(1.8);
    const QString saved = targets + QStringLiteral("/Mine.tgt");
    mAnswer = saved;
    App::SaveTarget(Globals::gGamma);
    EXPECT_TRUE(QFileInfo(saved).isFile());
    EXPECT_EQ(OtherTarget(), saved);
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();

    // The gamma is moved away from the saved 1.8, so reading 1.8 after the open can only come from
    // the file.
    Globals::gGamma->SetTargetGamma(2.4);
    App::OpenTarget(*Globals::gGamma);
    EXPECT_FALSE(mRequests.back().save);
    EXPECT_TRUE(mRequests.back().startFolder.isEmpty());
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetGamma(), 1.8);
    // One refresh in all: the open caused it, and the two saves before it caused none.
    EXPECT_EQ(mRefreshes, 1);

    // A file the display object cannot read: the read message with its code, no refresh, the remembered target
    // stays the one that works.
    const QString junk = mHome.Path(QStringLiteral("junk.tgt"));
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<not a target");
    // QFile buffers its writes; closing it puts the bytes on disk before OpenTarget reads them.
    file.close();
    mAnswer = junk;
    App::OpenTarget(*Globals::gGamma);
    // The list was empty after the successful save, so exactly one entry means this failed open
    // reported once.
    ASSERT_EQ(mErrors.size(), 1);
    EXPECT_TRUE(
        mErrors[0].startsWith(QStringLiteral("Sorry, there was a problem reading the Target file.|App-OpenTargetFile")))
        << mErrors[0].toStdString();
    EXPECT_TRUE(mErrors[0].contains(QStringLiteral("(0x"))) << mErrors[0].toStdString();
    EXPECT_EQ(mRefreshes, 1);
    EXPECT_EQ(OtherTarget(), saved);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetGamma(), 1.8);

    // The file goes into the display object handed in; the current display keeps its target.
    mAnswer = saved;
    Globals::gGamma->SetTargetGamma(2.4);
    // The new object is built while the current gamma is 2.4. The two values at the end, 1.8 and
    // 2.4, therefore show that the file reached only the object passed in.
    CCalG other(*Globals::gGamma);
    App::OpenTarget(other);
    EXPECT_DOUBLE_EQ(other.GetTargetGamma(), 1.8);
    EXPECT_DOUBLE_EQ(Globals::gGamma->GetTargetGamma(), 2.4);
}

// SaveCurve answers 1 when the file is written, 2 when the user cancels and an error code
// otherwise. The name and path arguments are outputs that a caller may keep using after a cancel
// or failure, because they change only on 1.
TEST_F(TargetFiles, CurveSaveAnswersItsOutcomeAndSetsNameAndPathOnlyWhenWritten) {
    QString name = QStringLiteral("old"), path = QStringLiteral("old");
    mAnswer = std::nullopt;
    EXPECT_EQ(App::SaveCurve(Globals::gGamma, name, path), 2);
    EXPECT_EQ(name, QStringLiteral("old"));
    ASSERT_EQ(mRequests.size(), 1u);
    EXPECT_EQ(mRequests[0].startFolder, PrefsFolder(QStringLiteral("Curves")));
    EXPECT_EQ(mRequests[0].suggestedName, QStringLiteral("Untitled.crv"));
    EXPECT_EQ(mRequests[0].title, QStringLiteral("Save Curve File"));
    EXPECT_EQ(mRequests[0].filter, QStringLiteral("Curve File"));

    const QString curve = PrefsFolder(QStringLiteral("Curves/Soft.crv"));
    mAnswer = curve;
    EXPECT_EQ(App::SaveCurve(Globals::gGamma, name, path), 1);
    // The name is the file name with its extension, the path the full location.
    EXPECT_EQ(name, QStringLiteral("Soft.crv"));
    EXPECT_EQ(path, curve);
    EXPECT_TRUE(QFileInfo(curve).isFile());

    // Read back through the curve form of the open.
    CLumoraTarget target;
    // Here the path travels in the target object rather than coming from a dialog answer.
    target.SetFSSpec(curve, 1);
    App::OpenCurveFile(*Globals::gGamma, target);
    EXPECT_TRUE(mErrors.isEmpty()) << mErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(mRefreshes, 1);

    // A folder that does not exist: the write message, an error code (never 1 or 2), outputs untouched.
    mAnswer = mHome.Path(QStringLiteral("no/such/folder/x.crv"));
    // Both strings still hold the values of the successful save, so they get a fresh marker that
    // shows whether the failing save writes to them.
    name = path = QStringLiteral("kept");
    const int64_t result = App::SaveCurve(Globals::gGamma, name, path);
    // An error code equal to 1 or 2 would be taken for a written file or a cancel.
    EXPECT_NE(result, 1);
    EXPECT_NE(result, 2);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(path, QStringLiteral("kept"));
    ASSERT_EQ(mErrors.size(), 1);
    EXPECT_TRUE(
        mErrors[0].startsWith(QStringLiteral("Sorry, there was a problem writing the Target file.|App-SaveCurve")))
        << mErrors[0].toStdString();

    // The bare name, without the .tgt that the save dialog's suggestion carries.
    EXPECT_EQ(App::GetUntitledTargetNameOnly(), QStringLiteral("Untitled"));
}

} // namespace
