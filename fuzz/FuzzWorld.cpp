/*
 * Builds one process-wide simulated environment and gives the fuzz targets access to it. Start
 * fills a single static State; the accessors, the scratch-file helpers and the installed callbacks
 * read that State, so Start must run before they are used. Message texts from the callbacks gather
 * there until TakeMessages empties the list. Setup steps and targets report a broken expectation
 * through Require, which ends the process.
 */
#include "fuzz/FuzzWorld.h"

#include "common/records/RecordServices.h"
#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <lcms2.h>

#include <cstdio>
#include <cstdlib>

namespace fuzzworld {
namespace {

struct State {
    std::unique_ptr<testsupport::PrivateHome> home;
    std::shared_ptr<LutrixTracker> tracker;
    QStringList messages;
};

// Made on the first call, so the callbacks installed by Start can reach it without capturing
// anything.
State& TheState() {
    static State state;
    return state;
}

} // namespace

void Start(int* argc, char*** argv) {
    State& s = TheState();
    // A set home doubles as the mark that the world exists, so a second call changes nothing.
    if (s.home)
        return;
    // The application object lives until the process ends: Qt's own teardown at exit must still find it.
    static int appArgc = *argc;
    // MakeApplication is a weak symbol: its address is null in a target that does not define it.
    // Qt keeps a reference to the argument count, hence the static copy above.
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr
                                   : MakeApplication            ? MakeApplication(appArgc, *argv)
                                                                : new QCoreApplication(appArgc, *argv);
    (void)app;
    s.home = std::make_unique<testsupport::PrivateHome>();
    Require(s.home->IsValid(), "the private home can be made");
    qputenv("XDG_CACHE_HOME", s.home->Path(QStringLiteral("cache")).toUtf8());
    qputenv("TAMSIN_SIMULATION", "1");

    simulation::World world = simulation::World::BuiltIn();
    // One panel stays, and it takes the UUID that inputs carry when they should bind to this
    // display.
    world.panels.resize(1);
    world.panels.front().uuid = QString::fromLatin1(kDisplayUuid);
    simulation::World::SetCurrent(std::move(world));
    // The world and the virtual backend are in place before the tracker initializes, which must
    // then offer a display as its object 0.
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    s.tracker = std::make_shared<LutrixTracker>();
    s.tracker->Initialize(0);

    framework::SetMessageBoxHook([](const QString& text) { TheState().messages << text; });
    RecordServices::Services services;
    services.displayList = [] { return TheState().tracker; };
    services.applicationNameForPrefsFolder = [] { return QString::fromLatin1(kApplication); };
    services.computerName = [] { return QStringLiteral("fuzzhost"); };
    // Errors reported through the record services join the message boxes in one list, with their
    // message text alone.
    services.displayError = [](const QString& message, int64_t, const QString&, const QString&, bool, int64_t) {
        TheState().messages << message;
    };
    RecordServices::Install(std::move(services));
    Require(QDir().mkpath(ScratchFolder()), "the scratch folder can be made");
}

std::shared_ptr<LutrixTracker> Tracker() { return TheState().tracker; }

std::shared_ptr<Lutrix> Display() { return TheState().tracker->GetGammaObject(0); }

uint32_t DisplayId() { return Display()->GetMonitorHandle(); }

const QString& DisplayProfilePath() {
    // Runs once per process: later calls return the path without restoring the file, which by then
    // may hold a target's input.
    static const QString path = [] {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsUInt32Number size = 0;
        // With a null buffer Little CMS only reports the size needed; the second call fills the
        // buffer.
        cmsSaveProfileToMem(srgb, nullptr, &size);
        QByteArray bytes(static_cast<qsizetype>(size), '\0');
        cmsSaveProfileToMem(srgb, bytes.data(), &size);
        cmsCloseProfile(srgb);
        const QString file = colormgmt::EnsureUserProfileFolder() + QStringLiteral("/fuzz.icc");
        WriteFile(file, bytes);
        Require(colormgmt::AssignProfile(DisplayId(), file), "the display takes a profile");
        return file;
    }();
    return path;
}

QString ScratchFolder() { return TheState().home->Path(QStringLiteral("scratch")); }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too.
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "the input can be written to its file");
}

QString ScratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = ScratchFolder() + QLatin1Char('/') + name;
    WriteFile(path, bytes);
    return path;
}

QStringList TakeMessages() {
    QStringList taken;
    // The swap hands out the whole list and leaves an empty one behind, so no message is returned
    // twice.
    taken.swap(TheState().messages);
    return taken;
}

void Require(bool holds, const char* what) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    // abort does not have to flush open streams, so the text is pushed out first.
    std::fflush(stderr);
    std::abort();
}

} // namespace fuzzworld

// libFuzzer calls it once before the first input; the replay driver does the same.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzworld::Start(argc, argv);
    return 0;
}
