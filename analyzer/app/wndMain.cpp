/*
 * Puts up the analysis window, keeps the globals for the display under test and the sensor mode in
 * step with it, and drives a colour-accuracy run from button to saved file. Instance builds the
 * widgets, then Event_Open fills the display list and applies the hand-off. Begin readies the
 * sensor, and StartCalibrationAccuracy creates the run and hides the window. The run answers with
 * two signals: ended brings the window back and reports, released gives up the run object and
 * enables Begin again.
 */
#include "analyzer/app/wndMain.h"

#include "analyzer/app/AccuracyRun.h"
#include "analyzer/app/App.h"
#include "analyzer/app/AppAlerts.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/MenuBarMac.h"
#include "analyzer/app/ResultsFile.h"
#include "analyzer/app/globals.h"
#include "analyzer/tests/Measurements.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/texts/Ravel_StringsCHANGED.h"
#include "common/help/HelpPageView.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/RavelStartup.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Owned here and not by a Qt parent. After Release, the next Instance call builds and opens a new
// window.
std::unique_ptr<wndMain> gInstance;

// Prefers the name the user gave and falls back to DisplayName when that is empty. It serves for
// showing, not for matching: Event_Open compares the hand-off with DisplayName alone.
QString NameOf(const Lutrix* display) {
    const QString user = DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString());
    return user.isEmpty() ? DisplayInfo::GetValue(display, QStringLiteral("DisplayName"), QString()) : user;
}

// The prefix completes the key, so "kSummary" is looked up as "wndMain.kSummary" with the English
// text as default. The default goes through fromUtf8 because one of these texts holds a Greek
// delta.
QString Text(const char* key, const char* english) {
    return l10n::Lookup(QStringLiteral("wndMain.") + QLatin1String(key), QString::fromUtf8(english));
}

// The reference patch set the colour-accuracy test measures: the one shipped with the program.
QString ReferencePatchFile() {
    return QDir(framework::ResourcesFolder()).filePath(QStringLiteral("Data/Ravel/Reference24.txt"));
}

} // namespace

wndMain& wndMain::Instance() {
    if (!gInstance) {
        gInstance.reset(new wndMain());
        // gInstance is already set here, so code reached from Event_Open that asks for Instance
        // gets this window and does not build a second one.
        gInstance->Event_Open();
    }
    return *gInstance;
}

bool wndMain::Exists() { return gInstance != nullptr; }

void wndMain::Release() { gInstance.reset(); }

// Defined here, where AccuracyRun is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
wndMain::~wndMain() = default;

// Builds the widgets but selects no display and takes no hand-off; that is left to Event_Open. Qt
// parents own the widgets, so the raw member pointers must not be deleted by hand.
wndMain::wndMain() {
    setObjectName(QStringLiteral("wndMain"));
    setWindowTitle(Ravel_StringsCHANGED::kRavel_Title());
    setMenuBar(new MenuBarMac(this));
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);

    auto* left = new QVBoxLayout();
    auto* title = new QLabel(Ravel_StringsCHANGED::kAdvancedAnalysis(), central);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    left->addWidget(title);
    left->addWidget(new QLabel(Ravel_Strings1::kSelectDisplayPrompt(), central));
    mDisplayPopup = new QComboBox(central);
    mDisplayPopup->setObjectName(QStringLiteral("DisplayPopup"));
    left->addWidget(mDisplayPopup);
    left->addSpacing(12);
    left->addWidget(new QLabel(Ravel_Strings1::kSelectTests(), central));
    // The order fixes each test's index in mTests: the colour-accuracy row must stay at
    // kCalibrationAccuracy, 5 when counted from 0.
    const std::pair<QString, QString> tests[] = {
        {Ravel_Strings1::kGamut(), Ravel_Strings1::kGamutExpl()},
        {Ravel_Strings1::kScreenUniformity(), Ravel_Strings1::kUniformityExpl()},
        {Ravel_Strings1::kToneResponse(), Ravel_Strings1::kToneResponseExpl()},
        {Ravel_Strings1::kWhiteLuminanceAndContrast(), Ravel_Strings1::kBrightnessTest()},
        {Ravel_Strings1::kOSDSettings(), Ravel_Strings1::kWhitePointAtDifferentOSDSettings()},
        {Ravel_Strings1::kCalibrationAccuracy(), Ravel_Strings1::kCalibrationAccuracyExpl()},
    };
    for (const auto& [name, explanation] : tests) {
        // The new box is not in mTests yet, so the size is the current row's index: 0 for the
        // first row, 5 for the last, which alone is enabled.
        const bool runs = mTests.size() == kCalibrationAccuracy;
        auto* box = new QCheckBox(name, central);
        box->setToolTip(runs ? explanation
                             : explanation + u'\n' +
                                   Text("kNotInThisWindow", "This test cannot be run from this window yet."));
        box->setEnabled(runs);
        mTests.push_back(box);
        left->addWidget(box);
        auto* line = new QLabel(explanation, central);
        line->setIndent(24);
        line->setEnabled(runs);
        left->addWidget(line);
    }
    mTests[kCalibrationAccuracy]->setObjectName(QStringLiteral("chkCalibrationAccuracy"));
    left->addStretch(1);
    auto* buttons = new QHBoxLayout();
    mQuit = new QPushButton(Ravel_Strings1::kQuit(), central);
    mQuit->setObjectName(QStringLiteral("cmdQuit"));
    mBegin = new QPushButton(Ravel_Strings1::kBeginTests(), central);
    mBegin->setObjectName(QStringLiteral("cmdBeginTests"));
    buttons->addWidget(mQuit);
    buttons->addStretch(1);
    buttons->addWidget(mBegin);
    left->addLayout(buttons);
    mResult = new QLabel(central);
    mResult->setObjectName(QStringLiteral("lblResult"));
    mResult->setWordWrap(true);
    mResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(mResult);
    columns->addLayout(left, 3);

    auto* help = new QVBoxLayout();
    help->addWidget(new QLabel(Ravel_StringsCHANGED::IDS_InteractiveHelp(), central));
    mHelpViewer = new HelpPageView(central);
    mHelpViewer->setObjectName(QStringLiteral("HelpViewer"));
    help->addWidget(mHelpViewer, 1);
    btn_ClickToLearn = new QLabel(Ravel_StringsCHANGED::IDS_ClickToLearn(), central);
    btn_ClickToLearn->setObjectName(QStringLiteral("btn_ClickToLearn"));
    btn_ClickToLearn->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    btn_ClickToLearn->installEventFilter(this);
    help->addWidget(btn_ClickToLearn);
    mHelp = new QPushButton(Ravel_Strings1::IDS_Help(), central);
    mHelp->setObjectName(QStringLiteral("HelpButton"));
    help->addWidget(mHelp);
    columns->addLayout(help, 2);
    setCentralWidget(central);
    resize(900, 600);
    // The size limits are settled before the window system sees the window.
    layout()->activate();

    connect(mQuit, &QPushButton::clicked, this, [] { App::DoQuit(); });
    connect(mBegin, &QPushButton::clicked, this, &wndMain::cmdBeginTests_Action);
    connect(mHelp, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm")); });
}

// Rebuilds the list and the popup together, one entry each per display, so that popup row n is
// mDisplays[n]. Without a tracker both end up empty.
void wndMain::FillDisplayPopup() {
    mDisplays.clear();
    // Clearing and adding items moves the current index; blocked signals keep those moves from a
    // connected DisplayPopup_Change, which would overwrite the globals.
    mDisplayPopup->blockSignals(true);
    mDisplayPopup->clear();
    if (globals::gGammaTracker)
        for (auto display = globals::gGammaTracker->GetFirstGammaObject(); display;
             display = globals::gGammaTracker->GetNextGammaObject(display)) {
            mDisplays.push_back(display);
            mDisplayPopup->addItem(NameOf(display.get()));
            if (display == globals::gGamma)
                mDisplayPopup->setCurrentIndex(mDisplayPopup->count() - 1);
        }
    mDisplayPopup->blockSignals(false);
}

// Order matters: the list must be filled before the hand-off's display can be sought in it, and
// the popup is connected last, so that setting it up does not replace the hand-off's sensor mode
// with the one in the display's record.
void wndMain::Event_Open() {
    FillDisplayPopup();
    const std::optional<RavelStartup::Handoff> handoff =
        RavelStartup::Take(PreferencesUtils::GetFolderItemForPreferencesFolder(
            globals::kCompanyName(), globals::GetApplicationNameForRavelPrefsFolder()));
    if (handoff) {
        move(static_cast<int>(handoff->left), static_cast<int>(handoff->top));
        bool ok = false;
        const int64_t mode = handoff->sensorMode.trimmed().toLongLong(&ok);
        // A text that is not a whole number leaves the sensor mode unchanged; " 1 " is trimmed and
        // sets 1.
        if (ok)
            globals::gSensorMode = mode;
        // The first display with the name wins. When none matches, the display under test and the
        // popup stay as they were.
        for (size_t row = 0; row < mDisplays.size(); ++row) {
            if (DisplayInfo::GetValue(mDisplays[row].get(), QStringLiteral("DisplayName"), QString()) ==
                handoff->displayName) {
                globals::gGamma = mDisplays[row];
                mDisplayPopup->blockSignals(true);
                mDisplayPopup->setCurrentIndex(static_cast<int>(row));
                mDisplayPopup->blockSignals(false);
                break;
            }
        }
    }
    globals::Displayname = mDisplayPopup->currentText();
    connect(mDisplayPopup, &QComboBox::currentIndexChanged, this, &wndMain::DisplayPopup_Change);
}

void wndMain::DisplayPopup_Change(int row) {
    // The popup reports -1 when it has no current item, and the upper bound protects the index
    // into mDisplays.
    if (row < 0 || static_cast<size_t>(row) >= mDisplays.size())
        return;
    globals::gGamma = mDisplays[static_cast<size_t>(row)];
    globals::Displayname = mDisplayPopup->currentText();
    bool ok = false;
    const int64_t mode =
        DisplayInfo::GetValue(globals::gGamma.get(), QStringLiteral("SensorMode"), QString()).trimmed().toLongLong(&ok);
    // A record without a readable number gives -1, so the previous display's mode does not carry
    // over.
    globals::gSensorMode = ok ? mode : -1;
}

// Goes through the preconditions in turn: no earlier run, the test ticked, a sensor object and a
// display, the sensor opened, the dark calibration done if due. A step that fails returns while
// the window is still visible, so the user can press Begin again.
void wndMain::cmdBeginTests_Action() {
    // One run at a time: a cancelled run's worker may still be finishing its reading.
    if (mAccuracyRun)
        return;
    // Reset only after the check above, so a run still winding down keeps the stop flag as it was
    // set.
    App::stopThread = false;
    globals::Displayname = mDisplayPopup->currentText();
    if (!mTests[kCalibrationAccuracy]->isChecked()) {
        framework::ShowMessageBox(Ravel_Strings1::kSelectAtLeastOneTest());
        return;
    }
    if (!globals::gmeasure || !globals::gGamma)
        return;
    // The previous figures and file name go now, so they do not linger as the result of an attempt
    // that fails further on.
    mResult->clear();
    mLastResultsFile.clear();
    Measurements& sensor = *globals::gmeasure;
    // Must precede Init, which hands this mode to the sensor.
    sensor.mSensorMode = globals::gSensorMode;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened = sensor.Init();
    QApplication::restoreOverrideCursor();
    // Init has told the user why the sensor cannot be used.
    if (!opened)
        return;
    // A fresh document for each run: CalibrationAccuracy_Ended reads the first coloraccuracy
    // element, which in a reused document would be an older run's.
    globals::gReportXML = std::make_shared<QDomDocument>(ResultsFile::NewDocument(globals::Displayname));
    if (sensor.NeedsCalibration() && !sensor.Calibrate()) {
        App::DoAlert(Text("kDarkCalibrationFailed",
                          "The sensor's dark calibration failed. Check the sensor and press Begin again."),
                     false, false);
        return;
    }
    StartCalibrationAccuracy();
}

void wndMain::StartCalibrationAccuracy() {
    globals::mCalibrationAccuracyFile = QFileInfo(ReferencePatchFile());
    globals::currentthread = 6;
    auto run = std::make_unique<AccuracyRun>(globals::gmeasure, globals::gGamma);
    // A malformed file has been reported by the test itself; a missing one is said here.
    if (run->Test().FillLabColors(globals::mCalibrationAccuracyFile->filePath())) {
        // FillLabColors answers true on failure. Only the local pointer owns the run so far, so
        // returning destroys it, and Begin is still enabled.
        if (!globals::mCalibrationAccuracyFile->exists())
            App::DoAlert(Text("kNoReferenceFile", "The reference patch file is missing: ") +
                             globals::mCalibrationAccuracyFile->filePath(),
                         false, false);
        globals::currentthread = 0;
        return;
    }
    // Sharing the test lets CalibrationAccuracy_Ended read the results without going through the
    // run object.
    globals::calibrationAccuracy = run->SharedTest();
    mAccuracyRun = std::move(run);
    mBegin->setEnabled(false);
    // Both signals are connected before Start, so neither is missed however soon the run ends.
    connect(mAccuracyRun.get(), &AccuracyRun::ended, this, &wndMain::CalibrationAccuracy_Ended);
    connect(mAccuracyRun.get(), &AccuracyRun::released, this, [this] {
        // The run is the sender of the signal being handled, so it must not be destroyed inside
        // this call; deleteLater leaves that to the event loop. release empties mAccuracyRun at
        // once, which lets the next Begin pass its first check.
        mAccuracyRun.release()->deleteLater();
        mBegin->setEnabled(true);
    });
    hide();
    mAccuracyRun->Start();
}

// A cancelled run is dropped silently, a failed one shows its message, and a finished one goes
// into the document, the file and the label. mAccuracyRun is left alone here, as its worker may
// still be busy until released arrives.
void wndMain::CalibrationAccuracy_Ended(CalibrationAccuracyThread::Outcome outcome) {
    globals::currentthread = 0;
    show();
    // This copy keeps the test alive to the end of the method, even when the global pointer is
    // reset.
    const std::shared_ptr<CalibrationAccuracyThread> test = globals::calibrationAccuracy;
    if (outcome == CalibrationAccuracyThread::Outcome::Cancelled || !test) {
        globals::calibrationAccuracy.reset();
        return;
    }
    if (outcome == CalibrationAccuracyThread::Outcome::Failed) {
        App::DoAlert(test->FailureMessage(), false, false);
        return;
    }
    // Must come before the lookup below, since it adds the element from which avg and max are
    // read.
    test->Report(*globals::gReportXML);
    const QDomElement element =
        globals::gReportXML->documentElement().firstChildElement(QStringLiteral("coloraccuracy"));
    QString error;
    const std::optional<QString> saved = ResultsFile::Save(*globals::gReportXML, globals::Displayname, &error);
    // One arg call fills both places in a single pass, so a percent sign in the first value cannot
    // be taken for a place marker. Values of 1.2 and 3.4 read as mean 1.2, largest 3.4.
    QString summary = test->deltaE.empty() ? Text("kNoPatches", "Colour accuracy: the reference file has no patches.")
                                           : Text("kSummary", "Colour accuracy: mean \u0394E %1, largest \u0394E %2.")
                                                 .arg(element.firstChildElement(QStringLiteral("avg")).text(),
                                                      element.firstChildElement(QStringLiteral("max")).text());
    if (saved) {
        // After a failed save the name stays empty, as Begin left it, but the figures are still
        // shown.
        mLastResultsFile = *saved;
        summary += u' ' + Text("kSavedIn", "Results saved in %1").arg(*saved);
    } else {
        App::DoAlert(Text("kNotSaved", "The results cannot be saved: ") + error, false, false);
    }
    mResult->setText(summary);
}

void wndMain::closeEvent(QCloseEvent* event) {
    event->accept();
    App::DoQuit();
}

void wndMain::keyPressEvent(QKeyEvent* event) {
    // Keys that carry no text, such as the arrows, and keys that ProcessKeyDown does not take go
    // on to Qt's own handling.
    if (!event->text().isEmpty() && globals::ProcessKeyDown(this, event->text()))
        return;
    QMainWindow::keyPressEvent(event);
}

// A press on the label is consumed; the pointer entering it shows its help and is still passed on
// to the base class.
bool wndMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btn_ClickToLearn) {
        if (event->type() == QEvent::MouseButtonPress) {
            Utils::DisplayHelpFile(QStringLiteral("INF_AdvancedAnalysis.htm"));
            return true;
        }
        if (event->type() == QEvent::Enter)
            InteractiveHelp::DisplayControlHelp(this, btn_ClickToLearn);
    }
    return QMainWindow::eventFilter(watched, event);
}
