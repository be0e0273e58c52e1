#include "analyzer/windows/testwindows/wndCalibrationAccuracy.h"

#include "analyzer/tests/task/TestHost.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndProgress.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

wndCalibrationAccuracy::wndCalibrationAccuracy() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("wndCalibrationAccuracy"));
    setWindowTitle(Ravel_Strings1::kCalibrationAccuracy());
    auto* column = new QVBoxLayout(this);
    mFiles = new QListWidget(this);
    mFiles->setObjectName(QStringLiteral("lstPatchFiles"));
    column->addWidget(mFiles, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(Ravel_Strings1::kCancel(), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* start = new QPushButton(Ravel_Strings1::kMeasure(), this);
    start->setObjectName(QStringLiteral("cmdStart"));
    start->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(start);
    column->addLayout(row);
    connect(start, &QPushButton::clicked, this, &wndCalibrationAccuracy::cmdStart_Action);
    connect(cancel, &QPushButton::clicked, this, &wndCalibrationAccuracy::cmdCancel_Action);
    connect(mFiles, &QListWidget::itemDoubleClicked, this, &wndCalibrationAccuracy::cmdStart_Action);
    resize(420, 300);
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
    window.mFiles->addItems(patchFolder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name));
    window.mFiles->setCurrentRow(0);
    Utils::PositionWindowOnThisDevice(&window, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
    Show();
}

bool wndCalibrationAccuracy::cmdStart_Action() {
    if (!mHost || (mTest && mTest->IsRunning()))
        return false;
    const QListWidgetItem* item = mFiles->currentItem();
    if (!item) {
        framework::ShowMessageBox(l10n::Lookup(QStringLiteral("wndCalibrationAccuracy.kNoFile"),
                                               QStringLiteral("Choose a reference patch file.")));
        return false;
    }
    auto test =
        std::make_unique<CalibrationAccuracyThread>(mHost->Sensor(), static_cast<AccuracyDisplay&>(*this), mToken);
    // A malformed file has been reported by the test itself.
    if (test->FillLabColors(mFolder.filePath(item->text())))
        return false;
    mTest = std::move(test);
    connect(mTest.get(), &CalibrationAccuracyThread::ended, this, &wndCalibrationAccuracy::Ended);
    hide();
    mHost->HideMain();
    mHost->RestoreCorrection();
    TestHost* host = mHost;
    wndProgress::SetCancelHandler([host] { host->AbandonRun(); });
    wndProgress::Show();
    wndPatch& patch = wndPatch::Instance();
    patch.checkboard = patch.uniformity = patch.showuniformityresult = false;
    patch.patchcolorNS = Qt::black;
    wndPatch::Show();
    wndProgress::Show(); // above the patch window
    return mTest->Run();
}

void wndCalibrationAccuracy::cmdCancel_Action() {
    hide();
    if (mHost)
        mHost->AbandonRun();
}

void wndCalibrationAccuracy::ShowPatch(const QColor& colour) {
    wndPatch::Instance().patchcolorNS = colour;
    wndPatch::Refresh(true);
}

void wndCalibrationAccuracy::Ended(CalibrationAccuracyThread::Outcome outcome) {
    wndPatch::Close();
    wndProgress::Close();
    if (!mHost || !mTest)
        return;
    switch (outcome) {
    case CalibrationAccuracyThread::Outcome::Finished:
        mHost->RestoreCorrection();
        mTest->Report(mHost->Document());
        mHost->NextTest(kTestNumber);
        break;
    case CalibrationAccuracyThread::Outcome::Failed:
        framework::ShowMessageBox(mTest->FailureMessage());
        mHost->AbandonRun();
        break;
    case CalibrationAccuracyThread::Outcome::Cancelled:
        break;
    }
}
