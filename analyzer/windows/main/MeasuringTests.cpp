/*
 * Binds the twelve buttons of the five measuring tests to their actions through TestStarts::Set.
 * The handlers capture nothing and receive the main window at each press, so Register needs no
 * window. Gamut, uniformity and contrast go to a static Start together with the window's own
 * member for that test; tone response and on-screen menu go to objects the window returns, whose
 * methods follow the pages' buttons.
 */
#include "analyzer/windows/main/MeasuringTests.h"

#include "analyzer/app/globals.h"
#include "analyzer/measurements/contrast/ContrastThread.h"
#include "analyzer/measurements/gamut/GammutThread.h"
#include "analyzer/measurements/osd/OSDTest.h"
#include "analyzer/measurements/tone/ToneTest.h"
#include "analyzer/measurements/uniformity/UniformityThread.h"
#include "analyzer/windows/main/TestStarts.h"
#include "analyzer/windows/main/wndMain.h"
#include "platform/framework/MessageBox.h"

namespace MeasuringTests {

namespace {

// A step refused with words (an empty one is not refused): the user is told them in a message box.
void Tell(const QString& refusal) {
    if (!refusal.isEmpty())
        framework::ShowMessageBox(refusal);
}

} // namespace

// Every name must match the button list in TestStarts.cpp letter for letter,
// "cmdNewMeasurentGamma" included: Set answers an unknown name with an empty handler, which is
// dropped here, so the button would silently stay without an action.
void Register() {
    TestStarts::Set(QStringLiteral("cmdNext_Page2"), [](wndMain& window) {
        // The token is read at the press, not at registration, so each start gets the token
        // current at that moment.
        GammutThread::Start(window, window.Screen(), window.CurrentToken(), globals::currentthread, window.gammut);
    });
    TestStarts::Set(QStringLiteral("cmdMeasureWhite"), [](wndMain& window) {
        UniformityThread::Start(window, window.Screen(), window.CurrentToken(), window.uniformity);
    });
    TestStarts::Set(QStringLiteral("cmdStartContrast"), [](wndMain& window) {
        ContrastThread::Start(window, window.Screen(), window.CurrentToken(), globals::currentthread, window.contrast);
    });
    // The tone-response test's pages 6 to 8.
    TestStarts::Set(QStringLiteral("cmdYesGammaSetting"), [](wndMain& window) { window.Tone().OnYes(); });
    TestStarts::Set(QStringLiteral("cmdNoGammaSetting"),
                    [](wndMain& window) { window.Tone().OnNo(window.CurrentToken()); });
    TestStarts::Set(QStringLiteral("cmdMeasureGamma"),
                    [](wndMain& window) { window.Tone().OnMeasure(window.CurrentToken()); });
    TestStarts::Set(QStringLiteral("cmdNewMeasurentGamma"), [](wndMain& window) { window.Tone().OnNewMeasurement(); });
    TestStarts::Set(QStringLiteral("cmdNextForLuminance"), [](wndMain& window) { window.Tone().OnNext(); });
    // The on-screen-menu test's pages 11 and 12.
    TestStarts::Set(QStringLiteral("cmdOSDpresent"), [](wndMain& window) { window.OSD().OnYes(); });
    TestStarts::Set(QStringLiteral("cmdMeasureBlack11"),
                    [](wndMain& window) { window.OSD().OnNo(window.CurrentToken()); });
    // OnAdd returns its refusal as text; an empty string means the step went ahead and no box
    // appears.
    TestStarts::Set(QStringLiteral("cmdAddOSDSetting"), [](wndMain& window) { Tell(window.OSD().OnAdd()); });
    TestStarts::Set(QStringLiteral("cmdNextGotoOSDMeasurement"),
                    [](wndMain& window) { Tell(window.OSD().OnNext(window.CurrentToken())); });
}

} // namespace MeasuringTests
