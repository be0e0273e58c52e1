#include "analyzer/app/Startup.h"

#include "analyzer/app/App.h"
#include "analyzer/app/AppAlerts.h"
#include "analyzer/app/AppQuit.h"
#include "analyzer/app/InteractiveHelp.h"
#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/ShareInfoLocal.h"
#include "analyzer/app/SharedServices.h"
#include "analyzer/app/UtilsWindowPlacement.h"
#include "analyzer/app/globals.h"
#include "analyzer/measurements/Measurements.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "common/dialogs/PageSetup.h"
#include "common/dialogs/ProgramStart.h"
#include "common/help/HelpKeys.h"
#include "common/help/UniHelpEngine.h"
#include "common/help/UniHelpGlobals.h"
#include "common/prefs/FileMoves.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "common/shell/ProgramShell.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/ActivationChannel.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/NamedMutex.h"
#include "platform/framework/RuntimeException.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QThread>

#include <cstdio>

namespace App {

namespace {

// Earlier versions kept the display records and the saved results in the preferences folder: the records move,
// once, to the data folder and the results to the user's documents folder, before anything reads them.
void MoveFromEarlierPlaces() {
    const QString app = globals::GetApplicationNameForRavelPrefsFolder();
    const QDir results = globals::GetFolderItemForRavelReports(globals::kCompanyName(), app);
    const QDir old = QFileInfo(results.path()).dir();
    const QDir records = DisplayInfo::GetRecordFolder();
    QStringList problems;
    PreferencesUtils::MoveToNewPlaces({{old.filePath(DisplayInfo::RecordFolderName()), records.path()},
                                       {results.path(), PreferencesUtils::UserDocumentsFolder()}},
                                      QFileInfo(records.path()).dir().filePath(QStringLiteral("FileMoves")), &problems);
    for (const QString& problem : problems)
        qWarning().noquote() << QStringLiteral("TamsinQuellRavel: left in its earlier place:") << problem;
}

// While the running copy shows a patch, a box would cover what its sensor reads: the refused copy waits until the
// patch is gone. Each look asks the running copy to the front again, which it heeds once no test measures.
void WaitWhileTheRunningCopyMeasures() {
    constexpr unsigned long kLookMs = 500;
    bool busy = false;
    while (framework::RequestActivation(*fMutex, &busy) && busy)
        QThread::msleep(kLookMs);
}

} // namespace

bool Event_Open(bool* refused) {
    if (refused)
        *refused = false;
    ClearPrintParms();
    // Without a folder for the locks the single-instance test cannot be made: the start ends, and says why.
    if (const QString problem = framework::NamedMutex::FolderProblem(); !problem.isEmpty()) {
        framework::ShowMessageBox(problem, framework::MessageIcon::Error);
        std::fprintf(stderr, "TamsinQuellRavel: %s\n", qPrintable(problem));
        DoQuit();
        return false;
    }
    if (!ProgramShell::EnterSingleInstance(fMutex, fMutexEntered, QStringLiteral("PelwinRavel"))) {
        WaitWhileTheRunningCopyMeasures();
        framework::ShowMessageBox(QStringLiteral("The application is already running in another window"));
        if (refused)
            *refused = true;
        DoQuit();
        return false;
    }
    InstallSharedServices();
    ShareInfoLocal::Install();
    MoveFromEarlierPlaces();
    // Closing windows does not end the program; DoQuit does.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!globals::Constructor())
        return false;
    globals::gmeasure = std::make_shared<Measurements>();
    globals::gmeasure->mAlert = [](const QString& text) { DoAlert(text, false, false); };
    FoldersInit();
    // What writes killed midway left beside the preferences and the display records goes.
    for (const QString& folder : {globals::gNewPrefs->FileItem().path(), DisplayInfo::GetRecordFolder().path()})
        files::SweepTemporaries(folder);
    UniHelpGlobals::UniHelp = std::make_unique<UniHelpEngine>(UniHelpEngine::AppValues{
        fSupportFolder, globals::kLanguage(),
        globals::GetApplicationNameForTitle() + QLatin1Char(' ') + globals::GetApplicationVersion(),
        QRect(80, 80, 900, 600)});
    // F1 and Ctrl+P in every window; a window without help of its own opens the help's first page.
    HelpKeys::Install({Ravel_Strings1::IDS_Help()}, {Ravel_Strings1::kPrint()}, [](QWidget*) {
        const UniHelpEngine* engine = UniHelpGlobals::UniHelp.get();
        if (engine && engine->HelpFolder)
            UniHelpGlobals::UniHelp->Run(QFileInfo(engine->HelpFolder->filePath(engine->HomePage)));
    });
    // The main window is made (and opens, taking the hand-off) by its first use here.
    InteractiveHelp::Init(MainWindowHelpViewer());
    QMainWindow* window = OpenMainWindow();
    if (!window)
        throw framework::RuntimeException(QStringLiteral("The program has no main window."));
    InteractiveHelp::DisplayWizardPageHelp(QStringLiteral("wndMain"));
    window->show();
    Utils::PositionWindowOnThisDevice(window, Utils::DisplayUnderTest(), Utils::ePlacement::Centered);
    return true;
}

} // namespace App
