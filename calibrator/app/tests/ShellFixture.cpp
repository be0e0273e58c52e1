/*
 * Surrounds each test with a known program state and gives tests direct access to the displays'
 * lookup tables. Set-up swaps the first-run questions and the welcome hook for silent ones and
 * keeps the previous ones in the fixture; tear-down puts them back and clears the static App state
 * a start leaves behind. The table helpers go through the global gamma objects, so those must
 * exist before a test calls them.
 */
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/app/StartupChecks.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/ui/WelcomeTamsin.h"
#include "platform/framework/NamedMutex.h"
#include "platform/testsupport/QuitRequest.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/ShownTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cmath>

void ShellFixture::SetUp() {
    SimulatedProgram::SetUp();
    qputenv("TAMSIN_UPDATE_SERVER", "http://127.0.0.1:1/");
    // The replaced questions stay in mQuestions, from which UseQuestionWindows installs a copy, so
    // tear-down still has them to restore.
    mQuestions = Startup::SetFirstRunQuestions({});
    // The welcome page of a first start is answered at once.
    mWelcome = WelcomeTamsin::SetShowHook([this](WelcomeTamsin&) { ++mWelcomeShown; });
}

void ShellFixture::TearDown() {
    StartupChecks::Abort();
    Startup::SetFirstRunQuestions(std::move(mQuestions));
    WelcomeTamsin::SetShowHook(std::move(mWelcome));
    qunsetenv("TAMSIN_UPDATE_SERVER");
    App::fMutex.reset();
    App::fMutexEntered = false;
    // The program's quit, made here without its event loop, would end every later modal dialog's loop at once.
    if (App::fQuitting) {
        App::fQuitting = false;
        testsupport::TakeBackQuitRequest();
    }
    // A display name left set would make a later test's start count as a one-click start, without
    // splash or welcome page.
    App::fOneClickCalibrationFile.reset();
    App::fOneClickCalibrationDisplayName.clear();
    App::fOneClickCalibrationPromptForName = false;
    SimulatedProgram::TearDown();
}

// A failed assertion ends only this helper, not the calling test.
void ShellFixture::WriteFile(const QString& path, const QByteArray& content, int mode) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    // Set explicitly because the umask limits the mode of a new file, and truncating an existing
    // one keeps its old mode.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), static_cast<mode_t>(mode)), 0);
}

std::vector<float> ShellFixture::CurrentTable() {
    const VideoLUT shown = ShownTable(Globals::gGamma->GetMonitorHandle());
    // Not fatal, since ASSERT cannot be used in a function that returns a value; the caller then
    // gets an empty vector.
    EXPECT_FALSE(shown.IsEmpty());
    std::vector<float> all;
    for (const std::vector<double>* channel : {&shown.red, &shown.green, &shown.blue})
        all.insert(all.end(), channel->begin(), channel->end());
    return all;
}

std::vector<uint32_t> ShellFixture::AllLUTs() {
    std::vector<uint32_t> all;
    for (auto d = Globals::gGammaTracker->GetFirstGammaObject(); d; d = Globals::gGammaTracker->GetNextGammaObject(d)) {
        std::vector<uint32_t> r, g, b;
        int64_t n = 0;
        EXPECT_EQ(DeviceSupport::GetLUT(d->GetMonitorHandle(), r, g, b, n), 0);
        all.insert(all.end(), r.begin(), r.end());
        all.insert(all.end(), g.begin(), g.end());
        all.insert(all.end(), b.begin(), b.end());
    }
    return all;
}

void ShellFixture::BendAllLUTs() {
    for (auto d = Globals::gGammaTracker->GetFirstGammaObject(); d; d = Globals::gGammaTracker->GetNextGammaObject(d)) {
        std::vector<uint32_t> r, g, b;
        int64_t n = 0;
        // Read first for the entry count and to size the three vectors; the values themselves are
        // overwritten below.
        ASSERT_EQ(DeviceSupport::GetLUT(d->GetMonitorHandle(), r, g, b, n), 0);
        // Entries use the same 0 to n - 1 scale as their index, and top is a divisor, so n must be
        // at least 2. With n = 256, entry 128 becomes red 97, green 115 and blue 126, where a
        // linear table holds 128.
        const double top = double(n - 1);
        for (int64_t i = 0; i < n; ++i) {
            const double v = double(i) / top;
            r[size_t(i)] = uint32_t(std::lround(std::pow(v, 1.4) * top));
            g[size_t(i)] = uint32_t(std::lround(v * top * 0.9));
            b[size_t(i)] = uint32_t(std::lround(std::pow(v, 0.7) * top * 0.8));
        }
        ASSERT_EQ(DeviceSupport::SetLUT(d->GetMonitorHandle(), r, g, b, n, false), 0);
    }
}
