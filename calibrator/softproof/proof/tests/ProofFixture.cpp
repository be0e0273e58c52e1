/*
 * Puts a proof page with its canvas into a simulated display world before each test and takes both
 * down afterwards. Set-up runs from the outside in: display, preferences and tracker first, then
 * the hooks and the files on disk, and last the page, which works from those globals and folders.
 * Beeps and alert texts land in members, so a test compares counts and strings instead of watching
 * windows. LittleCms renders pixels through the library directly, giving tests a reference that
 * does not pass through the page.
 */
#include "ProofFixture.h"

#include "ImageFixtures.h"
#include "calibrator/softproof/engine/tests/TestProfiles.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/dialogs/AlertDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace softproof::prooftest {

void ProofFixture::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "1");
    simulation::World::SetCurrent(simulation::World::BuiltIn());
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    Globals::LoadPreferences();
    // Dereferences gNewPrefs, so the preferences have to be loaded before this.
    Globals::gNewPrefs->SetValue(QStringLiteral("programMode"), int64_t(2));
    Globals::gGammaTracker = std::make_shared<LutrixTracker>();
    Globals::gGammaTracker->Initialize(0);
    Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
    mDisplay = Globals::gGamma;
    ASSERT_TRUE(mDisplay);

    WizardServices::Current().beep = [this] { ++mBeeps; };
    // Records the text, then presses OK itself, so no alert waits for a user.
    AlertDialog::SetShowHook([this](AlertDialog& alert) {
        mAlerts << alert.AlertText()->text();
        alert.OKButton_Action();
    });
    framework::SetMessageBoxHook([this](const QString& text) { mAlerts << text; });

    mFolder = mHome.Path(QStringLiteral("files"));
    QDir().mkpath(mFolder + QStringLiteral("/Proof"));
    QDir().mkpath(mFolder + QStringLiteral("/Defs"));
    mWorking = softprooftest::AdobeLikeProfile();
    WriteFile(QStringLiteral("Defs/") + WizardProofer::WorkingSpaceFileName(), mWorking);
    // The images embed the working space's own bytes, so their reference needs the display step
    // alone: tests pass LittleCms an empty embedded profile.
    for (int i = 0; i < WizardProofer::kMatrixCount; ++i)
        WriteFile(QStringLiteral("Proof/") + WizardProofer::MatrixFileNames()[i],
                  fixtures::MakeJpeg(40 + i, 30, 3, mWorking));
    App::fProofFolder = QDir(mFolder + QStringLiteral("/Proof"));
    App::fWorkingSpacesFolder = QDir(mFolder + QStringLiteral("/Defs"));

    softprooftest::ProfileRecipe recipe;
    recipe.description = QStringLiteral("Calibrated Display");
    recipe.gamma = 1.8;
    recipe.rx = 0.66;
    AssignDisplayProfile(softprooftest::MakeProfile(recipe));

    mPage = std::make_unique<WizardProofer>(PageContext{&DisplaySession::Program()});
    mPage->resize(999, 677);
    // The page is the canvas's parent and deletes it: mCanvas dangles once mPage is reset.
    mCanvas = new ProofCanvas(mPage.get());
    mCanvas->setGeometry(100, 50, 400, 300);
    mPage->fCanvas = mCanvas;
    mCanvas->HookInto(mPage.get());
    mCanvas->Event_Open();
    mPage->mGamma = mDisplay;
    mPage->mAfterCalibration = true;
    ASSERT_TRUE(mPage->DoInitWorkingSpaces());
    ASSERT_TRUE(mPage->DoBuildMatrixArray());
}

void ProofFixture::TearDown() {
    // The page goes first, while the globals it was set up with still exist.
    mPage.reset();
    AlertDialog::SetShowHook({});
    framework::SetMessageBoxHook(framework::MessageBoxHook());
    WizardServices::Reset();
    // Static, so it outlives the page and would carry this test's files into the next.
    WizardProofer::fMatrixFiles.clear();
    App::fProofFolder.reset();
    App::fWorkingSpacesFolder.reset();
    mDisplay.reset();
    Globals::gGamma.reset();
    Globals::gGammaTracker.reset();
    Globals::gNewPrefs.reset();
    Globals::gHxu_Prefs.reset();
}

QString ProofFixture::WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = mFolder + QLatin1Char('/') + name;
    // EXPECT rather than ASSERT, which cannot be used in a method that returns a value: after a
    // failed write the path is still returned.
    EXPECT_TRUE(fixtures::WriteFile(path, bytes)) << path.toStdString();
    return path;
}

void ProofFixture::AssignDisplayProfile(const QByteArray& profile) {
    mDisplayProfile = profile;
    if (profile.isEmpty()) {
        colormgmt::ClearAssignment(mDisplay->GetMonitorHandle());
        return;
    }
    // Counts on across tests, so every assignment gets a new path, even for bytes assigned before.
    static int made = 0;
    const QString path = colormgmt::EnsureUserProfileFolder() + QStringLiteral("/display%1.icc").arg(++made);
    ASSERT_TRUE(fixtures::WriteFile(path, profile));
    ASSERT_TRUE(colormgmt::AssignProfile(mDisplay->GetMonitorHandle(), path));
}

QImage ProofFixture::LittleCms(const QImage& source, const QByteArray& embedded, const QByteArray& working,
                               const QByteArray& display) {
    QImage out = source.convertToFormat(QImage::Format_RGB888).copy();
    const auto apply = [&out](const QByteArray& from, const QByteArray& to, int intent) {
        cmsHPROFILE list[2] = {softprooftest::Open(from), softprooftest::Open(to)};
        cmsHTRANSFORM t = cmsCreateMultiprofileTransform(list, 2, TYPE_RGB_8, TYPE_RGB_8, intent, 0);
        // Row by row, because QImage pads scan lines to a multiple of four bytes. The transform
        // works in place, both sides having the same pixel format.
        for (int y = 0; y < out.height(); ++y)
            cmsDoTransform(t, out.scanLine(y), out.scanLine(y), static_cast<cmsUInt32Number>(out.width()));
        cmsDeleteTransform(t);
        cmsCloseProfile(list[0]);
        cmsCloseProfile(list[1]);
    };
    // Two separate passes, with the working-space pixels rounded to 8 bits between them; one
    // transform through all three profiles would round differently.
    if (!embedded.isEmpty())
        apply(embedded, working, INTENT_PERCEPTUAL);
    apply(working, display, INTENT_RELATIVE_COLORIMETRIC);
    return out;
}

} // namespace softproof::prooftest
