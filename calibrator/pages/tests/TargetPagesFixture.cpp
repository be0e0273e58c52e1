/*
 * Puts the program's process-wide state into a known condition before a test and takes it down
 * afterwards. Set-up installs hooks that write message texts into one list and answer dialogs with
 * OK, then builds a simulated world and the global objects on top of it. Helpers called from the
 * test body change displays, language or application folder, or open a wizard sheet; tear-down
 * reverses these because the state outlives the fixture.
 */
#include "calibrator/pages/tests/TargetPagesFixture.h"

#include "calibrator/wizard/WizardSheet.h"

#include "calibrator/wizard/WizardServices.h"

#include "calibrator/core/FileTypes.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/tests/SimulatedProgram.h"
#include "calibrator/wizard/PageState.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/XmlPreferences.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

void TargetPagesFixture::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "1");
    framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    DisplayErrorDial::SetShowHook([this](DisplayErrorDial& dialog) {
        // Message and place are joined in one entry, "message|place", so a test can compare both
        // at once.
        mMessages << dialog.msg->text() + QLatin1Char('|') + dialog.where->text();
        dialog.PB_OK_Action();
    });
    OKCancelDialog::SetShowHook([this](OKCancelDialog& box) {
        mMessages << box.m_Message->text();
        box.m_OK_Action();
    });
    // The first callback counts into mInformationRefreshes, the second into mToolRefreshes; the
    // third stays empty.
    App::SetToolWindowRefresh({[this] { ++mInformationRefreshes; }, [this] { ++mToolRefreshes; }, {}});
    Popups::ResetFirstAdditions();
    Popups::SetCustomDialogs({});
    PageState::Reset();
    StartDisplays(1);
}

void TargetPagesFixture::TearDown() {
    // The services OpenSheet and the tests answered, and a deferred box still waiting, would reach later tests.
    WizardServices::Reset();
    delete OKCancelDialog::mDial();
    l10n::SetCurrentLanguage(QString());
    l10n::SetTranslationsFolder(QString());
    // The flag is separate because the saved folder is an optional that may itself have been
    // empty, and that emptiness must be restored too.
    if (mAppFolderSet)
        App::fAppFolder = mSavedAppFolder;
    SimulatedProgram::ReleaseProgramGlobals();
    Popups::SetCustomDialogs({});
    App::SetToolWindowRefresh({});
    // The hooks capture this fixture, so they must be gone before it is destroyed.
    OKCancelDialog::SetShowHook({});
    DisplayErrorDial::SetShowHook({});
    framework::SetMessageBoxHook({});
    PageState::Reset();
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

// The old globals go first, then the world is replaced, and only then are new globals built from
// it. Pointers taken from Globals before a call must not be used after it.
void TargetPagesFixture::StartDisplays(int count) {
    SimulatedProgram::ReleaseProgramGlobals();
    simulation::World world = PagesWorld::Quiet();
    // A copy, since the list it comes from is cleared next.
    const simulation::Panel first = world.panels.at(0);
    world.panels.clear();
    for (int i = 0; i < count; ++i) {
        simulation::Panel panel = first;
        panel.name = QStringLiteral("Screen %1").arg(i + 1);
        panel.serialNumber += static_cast<uint32_t>(i);
        // Copies must not share the first panel's identity: the serial number rises by one per
        // panel and the uuid is kept by the first alone.
        if (i > 0)
            panel.uuid.clear();
        // Panels stand edge to edge: with three, the left edges are 0, 1920 and 3840.
        panel.bounds = QRect(1920 * i, 0, 1920, 1080);
        world.panels.push_back(panel);
    }
    PagesWorld::Use(world);
    Globals::LoadPreferences();
    ASSERT_TRUE(Globals::Constructor());
    Globals::gGamma->SetMonitorType(lutrix::MonitorType::LCD);
}

void TargetPagesFixture::SpeakLanguage(const char* language, const char* code) {
    const QString folder = mHome.Path(QStringLiteral("l10n"));
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + QString::fromLatin1(language) + QStringLiteral(".txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The table holds a single tab-separated entry; calling with "German" and "de" writes
    // German.txt with the key, a tab and "de".
    file.write(QByteArray("Kestra_21_Strings.kLanguage\t") + code + "\n");
    file.close();
    l10n::SetTranslationsFolder(folder);
    l10n::SetCurrentLanguage(QString::fromLatin1(language));
}

// Call this once per test, as a second call would save the redirected folder as the one to
// restore. The folder itself is not created here.
void TargetPagesFixture::UseAppFolder() {
    FileTypes::Initialize();
    mSavedAppFolder = App::fAppFolder;
    mAppFolderSet = true;
    App::fAppFolder = QDir(mHome.Path(QStringLiteral("app")));
}

QStringList Rows(const QComboBox* menu) {
    QStringList rows;
    for (int i = 0; i < menu->count(); ++i)
        rows << menu->itemText(i);
    return rows;
}

// Services and page makers are set before the sheet is constructed, so it never meets those of an
// earlier test. The sheet gets the host as its parent, so the returned pointer is borrowed and the
// host must outlive its use.
WizardSheet* TargetPagesFixture::OpenSheet(QWidget& host, void (*registerPages)()) {
    WizardServices& services = WizardServices::Current();
    services.getMonitorMakeModel = [](uint32_t, QString&, QString&) { return int64_t{-1}; };
    services.controlKeyDown = [] { return false; };
    services.isOneClickCalibration = [] { return false; };
    services.beep = [] {};
    WizardSheet::ResetPageMakers();
    registerPages();
    auto* sheet = new WizardSheet(PageContext{&DisplaySession::Program()}, &host);
    host.show();
    sheet->Event_Open();
    return sheet;
}
