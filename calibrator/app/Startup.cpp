#include "calibrator/app/Startup.h"

#include "calibrator/app/About.h"
#include "calibrator/app/Ravel_Timer.h"
#include "calibrator/app/SoftwareUpdate.h"
#include "calibrator/app/SplashScreen.h"
#include "calibrator/app/StartupChecks.h"
#include "calibrator/app/TrustedFile.h"
#include "calibrator/app/WhatsNew.h"
#include "calibrator/core/FileTypes.h"
#include "calibrator/core/Utils.h"
#include "calibrator/help/HelpSetup.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/measure/ReadingsLog.h"
#include "calibrator/network/ShareInfoLocal.h"
#include "calibrator/network/windows/ShareInfoInstall.h"
#include "calibrator/network/windows/ShareInformationPrompt.h"
#include "calibrator/network/windows/SoftwareUpdatePrompt.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/softproof/engine/LargePicture.h"
#include "calibrator/state/App.h"
#include "calibrator/state/AppGates.h"
#include "calibrator/state/AppQuit.h"
#include "calibrator/state/ChosenTargets.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/IntroLog.h"
#include "calibrator/state/SharedIdentities.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/state/windows/Utility.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tuning/VireoTune.h"
#include "calibrator/ui/MenuHandlers.h"
#include "calibrator/ui/WelcomeTamsin.h"
#include "calibrator/wizard/AppDialog.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/ProgramStart.h"
#include "common/help/HelpKeys.h"
#include "common/prefs/FileMoves.h"
#include "common/prefs/Hxu_Prefs.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "common/shell/ProgramShell.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QApplication>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace Startup {

namespace {

FirstRunQuestions gQuestions{&SoftwareUpdatePrompt::Ask, &ShareInformationPrompt::Ask};

// Both hand-off files are a few short lines; anything longer is not one of them.
constexpr qint64 kSmallFileCap = 64 * 1024;

QStringList Lines(const QByteArray& content) {
    QStringList lines = QString::fromUtf8(content).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // A final line end ends the last line; it starts no empty one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString OneClickFilePath() {
    return PreferencesUtils::GetFolderItemForPreferencesFolder(App::kCompanyName(), QStringLiteral("VireoUtility"))
        .filePath(QStringLiteral("oneclickcalibration.txt"));
}

void ReadOneClickRequest() {
    App::fOneClickCalibrationFile.reset();
    App::fOneClickCalibrationDisplayName.clear();
    if (!App::IsOneClickCalibrationAllowed())
        return;
    const QString path = OneClickFilePath();
    App::fOneClickCalibrationFile = QFileInfo(path);
    if (!QFileInfo::exists(path))
        return;
    QString why;
    const std::optional<QByteArray> content = TrustedFile::Read(path, kSmallFileCap, false, &why);
    if (!content) {
        framework::ShowMessageBox(why, framework::MessageIcon::Error);
        return;
    }
    const QStringList lines = Lines(*content);
    App::fOneClickCalibrationDisplayName = lines.value(1);
    App::fOneClickCalibrationPromptForName = lines.value(2).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    QFile::remove(path);
}

void FlagsInit() {
    if (App::fAppFolder) {
        const QString path = App::fAppFolder->filePath(QStringLiteral("xyzzy.txt"));
        QString why;
        const std::optional<QByteArray> content = TrustedFile::Read(path, kSmallFileCap, true, &why);
        if (content) {
            for (const QString& line : Lines(*content)) {
                const QString word = line.toLower();
                if (word == QLatin1String("replay"))
                    Globals::gReplay = 1;
                else if (word == QLatin1String("realcrt"))
                    Globals::gRealCRT = 1;
                else if (word == QLatin1String("alwaysrestore"))
                    Globals::gAlwaysRestore = 1;
            }
        } else if (!why.isEmpty()) {
            framework::ShowMessageBox(why, framework::MessageIcon::Error);
        }
    }
    QString active;
    if (Globals::gReplay == 1)
        active += QStringLiteral("Replay ");
    if (Globals::gRealCRT == 1)
        active += QStringLiteral("RealCRT ");
    if (Globals::gAlwaysRestore == 1)
        active += QStringLiteral("AlwaysRestore");
    if (!active.isEmpty())
        framework::ShowMessageBox(active);
}

void SelectOneClickDisplay() {
    if (!App::IsOneClickCalibration() || !Globals::gGammaTracker)
        return;
    int64_t index = 0;
    for (auto display = Globals::gGammaTracker->GetFirstGammaObject(); display;
         display = Globals::gGammaTracker->GetNextGammaObject(display), ++index) {
        const QString name = DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayNameUser"), QString());
        if (name.compare(App::fOneClickCalibrationDisplayName, Qt::CaseInsensitive) == 0) {
            DisplaySession::Program().MakeCurrent(index);
            return;
        }
    }
}

FirstRunQuestions SetFirstRunQuestions(FirstRunQuestions questions) {
    std::swap(gQuestions, questions);
    return questions;
}

void AskFirstRunQuestions() {
    XmlPreferences& prefs = *Globals::gNewPrefs;
    if (!prefs.GetValueBoolean(PrefKeys::kFirstRun) || !gQuestions.softwareUpdate || !gQuestions.shareInformation)
        return;
    const std::optional<bool> update = gQuestions.softwareUpdate();
    if (!update)
        return;
    prefs.SetValue(PrefKeys::kSUCheck, *update);
    const std::optional<bool> share = gQuestions.shareInformation();
    if (!share)
        return;
    prefs.SetValue(PrefKeys::kShareInformation, *share);
    prefs.SetValue(PrefKeys::kFirstRun, false);
}

bool HoldsLinearTable(uint32_t displayId) {
    const uint32_t capacity = display::DisplayServices::GammaTableCapacity(displayId);
    if (capacity < 2)
        return false;
    std::vector<float> red(capacity), green(capacity), blue(capacity);
    uint32_t count = 0;
    if (display::DisplayServices::GetTransferByTable(displayId, capacity, red.data(), green.data(), blue.data(),
                                                     count) != display::kSuccess ||
        count < 2)
        return false;
    // A table read back from the window system is rounded to its own depth; half a step of 10 bits passes.
    constexpr double kTolerance = 0.5 / 1023.0;
    for (uint32_t i = 0; i < count; ++i) {
        const double linear = double(i) / double(count - 1);
        if (std::abs(red[i] - linear) > kTolerance || std::abs(green[i] - linear) > kTolerance ||
            std::abs(blue[i] - linear) > kTolerance)
            return false;
    }
    return true;
}

void LoadAssignedCalibrations() {
    if (!Globals::gGammaTracker)
        return;
    for (auto d = Globals::gGammaTracker->GetFirstGammaObject(); d; d = Globals::gGammaTracker->GetNextGammaObject(d)) {
        if (HoldsLinearTable(d->GetMonitorHandle()))
            d->LoadLUTFromProfile();
    }
}

} // namespace Startup

namespace {

// Deletes the scratch item of file-backed pictures left in the application's preference folder.
void DeleteScratchItem() {
    // The scratch item lives in the user's cache folder, never among the preferences.
    const QFileInfo item(softproof::SoftProofScratchPath(Utils::GetApplicationNameForPrefsFolder()));
    App::fVMFolder = item.dir();
    if (item.isDir() && !item.isSymLink())
        QDir(item.filePath()).removeRecursively();
    else if (item.exists() || item.isSymLink())
        QFile::remove(item.filePath());
}

// Earlier versions kept the histories, the display records and the readings logs in the preferences folder: they
// move, once, to the data and state folders, before anything reads them.
void MoveFromEarlierPlaces() {
    const QString app = Utils::GetApplicationNameForPrefsFolder();
    const QDir old = PreferencesUtils::GetFolderItemForPreferencesFolder(App::kCompanyName(), app);
    QStringList problems;
    PreferencesUtils::MoveToNewPlaces(
        {{old.filePath(QStringLiteral("DisplayHistory")), DisplayHistory::HistoryFolder().path()},
         {old.filePath(DisplayInfo::RecordFolderName()), DisplayInfo::GetRecordFolder().path()},
         {old.filePath(QLatin1String(ReadingsLog::kReadingsLogName)), ReadingsLog::ReadingsLogPath()},
         {old.filePath(QLatin1String(ReadingsLog::kUncorrectedDataName)), ReadingsLog::UncorrectedDataPath()}},
        PreferencesUtils::GetFolderItemForDataFolder(app).filePath(QStringLiteral("FileMoves")), &problems);
    for (const QString& problem : problems)
        qWarning().noquote() << QStringLiteral("TamsinQuell: left in its earlier place:") << problem;
}

// Removes what writes killed midway left beside the stores: the program's and the utility's preferences, the display
// records, the histories, the readings logs and the profile assignments.
void SweepStoreFolders() {
    QStringList folders{Globals::gNewPrefs->FileItem().path(), DisplayInfo::GetRecordFolder().path(),
                        DisplayHistory::HistoryFolder().path(), QFileInfo(ReadingsLog::ReadingsLogPath()).path(),
                        QFileInfo(colormgmt::AssignmentFile()).path()};
    if (Globals::gHxu_Prefs)
        folders.append(Globals::gHxu_Prefs->FileItem().path());
    for (const QString& folder : folders)
        files::SweepTemporaries(folder);
}

// The usage and error reports: their sections and senders, the tuning they describe and the local help the error
// dialog opens when no report may be sent.
void InstallReports() {
    ShareInfoLocal::Install(DisplaySession::Program());
    ShareInfoLocal::SetTuningReader([](Lutrix& display) -> std::optional<QString> {
        if (!VireoTune::Active(display))
            return std::nullopt;
        return VireoTune::GetXML(display);
    });
    DisplayErrorDial::SetLocalHelp([] {
        Utils::DisplayHelpFile(QStringLiteral("INF_Welcome.htm"));
        return true;
    });
}

bool Refuse(const QString& message, QString& error, bool* refused) {
    framework::ShowMessageBox(message);
    error = message;
    if (refused)
        *refused = true;
    return false;
}

} // namespace

bool StartUp(QString& error, bool* refused) {
    if (refused)
        *refused = false;
    App::Logger = std::make_unique<IntroLog>(2, QString(), std::nullopt);
    // Without a folder for the locks neither test below can be made: the start ends, and says why.
    if (const QString problem = framework::NamedMutex::FolderProblem(); !problem.isEmpty()) {
        framework::ShowMessageBox(problem, framework::MessageIcon::Error);
        error = problem;
        return false;
    }
    if (App::ProfileManagementIsOpen())
        return Refuse(BrindleStrings::kProfileManagementOpen(), error, refused);
    if (!ProgramShell::EnterSingleInstance(App::fMutex, App::fMutexEntered, QStringLiteral("Pelwin")))
        return Refuse(Tolva3_10_Strings::IDS_AlreadyRunning(), error, refused);
    App::FoldersInit();
    MoveFromEarlierPlaces();
    FileTypes::Initialize();
    App::CheckStartupKey();
    HelpSetup::CreateEngine();
    // F1 and Ctrl+P in every window; in the main window F1 opens the current page's help (as "Click to learn
    // more..." does), and a window without help of its own opens the program's help.
    HelpKeys::Install({Tolva3_10_Strings::IDS_Help(), Kestra_21_Strings::kHelp()}, {Tolva3_10_Strings::IDS_Print()},
                      [](QWidget* window) {
                          if (!AppDialog::ShowPageHelp(window) && Globals::MenuItemHelp)
                              Globals::MenuItemHelp->trigger();
                      });
    if (simulation::World::Enabled()) {
        try {
            simulation::World::Current();
        } catch (const simulation::WorldError& e) {
            error = QString::fromUtf8(e.what());
            framework::ShowMessageBox(error, framework::MessageIcon::Error);
            return false;
        }
    }
    Globals::LoadPreferences();
    InstallReports();
    // The monitor list shipped with the program serves until a newer one is downloaded.
    MonitorList::InstallShippedList();
    Startup::ReadOneClickRequest();
    Utils::SetWelcomeWindow(&WelcomeTamsin::DoModal);
    if (!App::IsOneClickCalibration())
        Utils::DisplayWelcomeWagon(QStringLiteral("Welcome.htm"));
    App::fIsWizard = true;
    // Closing windows does not end the program; DoQuit does.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!Globals::Constructor()) {
        error = QStringLiteral("No monitors found -- exiting application");
        return false;
    }
    Startup::LoadAssignedCalibrations();
    // Displays that report one identity are told apart by their connectors; the user hears of each set once.
    SharedIdentities::TellOnce(*Globals::gNewPrefs);
    Startup::FlagsInit();
    XmlPreferences& prefs = *Globals::gNewPrefs;
    // One write for both start-up values.
    prefs.SetValues({{PrefKeys::kStartupCounter, QString::number(prefs.GetValueInteger(PrefKeys::kStartupCounter) + 1)},
                     {PrefKeys::kProgramMode, QString::number(2)}});
    // Nothing goes to the update server before the user has answered the first-run questions.
    Startup::AskFirstRunQuestions();
    // The what's-new notice, the update check and the monitor list ask the update server in the background; their
    // results follow once start-up is over.
    if (!App::IsOneClickCalibration() && StartupChecks::Allowed())
        StartupChecks::Start();
    App::isCalibrationOn = true;
    DeleteScratchItem();
    SweepStoreFolders();
    // The splash window stays up a little while, except for a one-click calibration.
    std::unique_ptr<SplashScreen> splash;
    if (!App::IsOneClickCalibration())
        splash = SplashScreen::ShowForStartUp();
    Startup::SelectOneClickDisplay();
    splash.reset();
    App::IndexBacklightPopupsInit();
    MenuHandlers::Set(QStringLiteral("MenuItemAbout"), [] {
        About::DoModal();
        return true;
    });
    MenuHandlers::Set(QStringLiteral("MenuItemWhatsNew"), [] {
        App::DoWhatsNewCheck(true);
        return true;
    });
    MenuHandlers::Set(QStringLiteral("MenuItemSoftwareUpdate"), [] {
        App::DoMenuItemSoftwareUpdate();
        return true;
    });
    HelpSetup::RegisterMenuHandlers();
    // The shortcuts menu's "Display Analysis" entry starts the analysis program.
    MenuHandlers::Set(QStringLiteral("AdvancedAnalysis"), [] {
        Ravel_Timer::Start();
        return true;
    });
    StartupChecks::ShowResults();
    return true;
}

void ShutDown() {
    App::DoQuit();
    // Settings that waited for a preference lock another process kept are written before the program ends (the
    // utility's store writes its own as the close releases it).
    if (Globals::gNewPrefs)
        Globals::gNewPrefs->WriteWaitingSettings();
    DisplayHistory::WriteWaiting();
    // The targets the displays were last given come back at the next start.
    if (Globals::gGammaTracker)
        ChosenTargets::Keep(*Globals::gGammaTracker);
    App::Event_Close();
    // A soft-proof picture's scratch file can be as large as the picture: it does not wait for the next start.
    DeleteScratchItem();
}
