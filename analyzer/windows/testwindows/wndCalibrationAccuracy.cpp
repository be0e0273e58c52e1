/*
 * Lets the user pick a reference patch file and runs the colour-accuracy test against it. ShowFor
 * stores the host, token and folder and fills the list; cmdStart_Action loads the file, has the
 * sensor placed and starts the test object, which draws its colours back through ShowPatch and
 * reports its end to Ended. Ended takes the measuring windows down and passes the outcome to the
 * host. Leaving without a test goes through EndWithoutTest, which settles what happens to earlier
 * results. The window is only hidden during a test, since it owns the test object.
 */
#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"

#include "analyzer/app/globals.h"
#include "analyzer/measurements/results/ResultsDocument.h"
#include "analyzer/measurements/task/TestHost.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndPlaceSensor.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/dialogs/OKCancelDialog.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"

#include <QComboBox>
#include <QDomDocument>
#include <QPushButton>

namespace {

// Prefixes the window's name, so "kKeepResults" is looked up as
// "wndCalibrationAccuracy.kKeepResults", with the English words passed along.
QString Text(const char* name, const char* english) {
    return l10n::Lookup(QStringLiteral("wndCalibrationAccuracy.") + QLatin1String(name), QLatin1String(english));
}

} // namespace

wndCalibrationAccuracy::wndCalibrationAccuracy() {
    setObjectName(QStringLiteral("wndCalibrationAccuracy"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kSelectFile(), {115, 26, 321, 26});
    mFiles = new QComboBox(this);
    mFiles->setObjectName(QStringLiteral("mSelectFile"));
    mFiles->setGeometry(115, 64, 166, 20);
    auto* cancel =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kCancel(), {189, 135, 115, 22}, false);
    auto* ok = TestWindows::AddButton(*this, QStringLiteral("cmdOKforMeasurement"), Ravel_Strings1::kOK(),
                                      {320, 135, 116, 22}, true);
    connect(ok, &QPushButton::clicked, this, &wndCalibrationAccuracy::cmdStart_Action);
    connect(cancel, &QPushButton::clicked, this, &wndCalibrationAccuracy::cmdCancel_Action);
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

wndCalibrationAccuracy::~wndCalibrationAccuracy() {
    // The test shows its patches through this window: it goes (its worker woken and joined) first.
    mTest.reset();
}

void wndCalibrationAccuracy::ShowFor(TestHost& host, std::shared_ptr<RunToken> token, const QDir& patchFolder) {
    wndCalibrationAccuracy& window = Instance();
    window.mHost = &host;
    window.mToken = std::move(token);
    window.mFolder = patchFolder;
    window.mFiles->clear();
    if (!patchFolder.exists()) {
        // Nothing to measure against: the black target window goes, so the display does not stay dark.
        wndTarget::Close();
        framework::ShowMessageBox(QStringLiteral("Can't find folder '/Data/Ravel' "));
        // The window is not shown yet at this point, so the user is not offered to stay in it.
        window.EndWithoutTest(false);
        return;
    }
    // Reference files only: a folder is never offered, whatever its name.
    window.mFiles->addItems(patchFolder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Unsorted));
    // Index -1 leaves the current text empty when the folder holds no matching file; OK then asks
    // for a selection instead of building a path.
    window.mFiles->setCurrentIndex(window.mFiles->count() > 0 ? 0 : -1);
    Show();
}

bool wndCalibrationAccuracy::cmdStart_Action() {
    // Replacing mTest below destroys the previous test object, so a start is refused while that
    // one still runs.
    if (!mHost || (mTest && mTest->IsRunning()))
        return false;
    if (mFiles->currentText().isEmpty()) {
        framework::ShowMessageBox(QStringLiteral("You should select the file"));
        return false;
    }
    const QString path = mFolder.filePath(mFiles->currentText());
    // The new test stays in a local until its file is accepted, so a refused file leaves the
    // previous test and the globals untouched. The cast to the private base compiles only inside
    // this class.
    auto test =
        std::make_unique<CalibrationAccuracyThread>(mHost->Sensor(), static_cast<AccuracyDisplay&>(*this), mToken);
    // A malformed file is refused with the test's words; a missing one silently.
    if (test->FillLabColors(path)) {
        if (!test->FileProblem().isEmpty())
            framework::ShowMessageBox(test->FileProblem());
        return false;
    }
    globals::mCalibrationAccuracyFile = QFileInfo(path);
    // This value, 6, is what wndPatch::AccuracyMode() compares with to show patchcolor; Ended sets
    // it back to 0.
    globals::currentthread = kTestNumber;
    mTest = std::move(test);
    // Connected before Run(), so that no end of the test can be missed; each start has a new test
    // object, so connections do not pile up.
    connect(mTest.get(), &CalibrationAccuracyThread::ended, this, &wndCalibrationAccuracy::Ended);
    hide();
    mHost->HideMain();
    // The sensor goes onto the target before the first reading; the measuring windows come up only after OK.
    // A prompt closed without OK (Escape or its frame), or a run abandoned meanwhile, measures nothing.
    const bool placed = wndPlaceSensor::ShowModal({}, true);
    if (mToken && mToken->Cancelled())
        return false;
    if (!placed) {
        wndTarget::Close();
        mHost->AbandonRun();
        return false;
    }
    mHost->RestoreCorrection();
    // The handler captures the host pointer rather than this, so it does not depend on the window.
    TestHost* host = mHost;
    wndProgress::SetCancelHandler([host] { host->AbandonRun(); }, mToken);
    wndPatch& patch = wndPatch::Instance();
    // Draw() tests these three modes before the colour-accuracy patch; one left set by an earlier
    // test would hide the patches.
    patch.checkboard = patch.uniformity = patch.showuniformityresult = false;
    patch.patchcolor = patch.patchcolorNS = Qt::black;
    wndTarget::Close();
    wndPatch::Show();
    wndProgress::Show(); // above the patch window
    return mTest->Run();
}

void wndCalibrationAccuracy::cmdCancel_Action() {
    if (mTest && mTest->IsRunning())
        return;
    EndWithoutTest(true);
}

bool wndCalibrationAccuracy::EndWithoutTest(bool mayStay) {
    // Copied to a local because Close() comes before the last calls to the host; nothing after it
    // reads a member.
    TestHost* host = mHost;
    if (!host) {
        wndTarget::Hide();
        Close();
        return true;
    }
    bool keep = false;
    if (ResultsDocument::HasTestResults(host->Document())) {
        const int64_t answer = OKCancelDialog::DoModal(
            Text("kKeepEarlierResults", "The colour accuracy test will not be run. Keep the results of the tests "
                                        "already run for the report?"),
            true, Text("kDropResults", "Discard"), Text("kKeepResults", "Keep"), false, {}, 1,
            TestWindows::MeasuredDisplay(), 1);
        // An answer of 0 keeps the window open when staying is allowed. Otherwise only 2 drops the
        // results: with mayStay false, 0 sets keep to true, just as 1 does.
        if (answer == 0 && mayStay)
            return false;
        keep = answer != 2;
    }
    wndTarget::Hide();
    Close();
    if (keep)
        host->NextTest(kTestNumber);
    else
        host->DiscardRun();
    return true;
}

void wndCalibrationAccuracy::ShowPatch(const QColor& colour) {
    wndPatch& patch = wndPatch::Instance();
    // Both colours are set, so ShownColour() gives the sensor this colour in either mode.
    patch.patchcolor = patch.patchcolorNS = colour;
    wndPatch::Refresh(true);
}

void wndCalibrationAccuracy::Ended(CalibrationAccuracyThread::Outcome outcome) {
    // The patch window leaves its colour-accuracy mode with the test.
    globals::currentthread = 0;
    wndPatch::Close();
    wndProgress::SetCancelHandler({});
    wndProgress::Close();
    // The windows above are taken down in any case; only the report needs the host and the test.
    if (!mHost || !mTest)
        return;
    switch (outcome) {
    case CalibrationAccuracyThread::Outcome::Finished:
        mHost->RestoreCorrection();
        // The results go into the document before NextTest moves the run on.
        mTest->Report(mHost->Document());
        mHost->NextTest(kTestNumber);
        break;
    case CalibrationAccuracyThread::Outcome::Failed:
        mHost->FailRun(mTest->FailureMessage());
        break;
    case CalibrationAccuracyThread::Outcome::Cancelled:
        // No call to the host here: the progress window's cancel handler calls AbandonRun()
        // itself.
        break;
    }
}
