#include "analyzer/windows/main/MeasuringTests.h"

#include "analyzer/app/globals.h"
#include "analyzer/tests/contrast/ContrastThread.h"
#include "analyzer/tests/gamut/GammutThread.h"
#include "analyzer/tests/uniformity/UniformityThread.h"
#include "analyzer/windows/main/TestStarts.h"
#include "analyzer/windows/main/wndMain.h"

namespace MeasuringTests {

void Register() {
    TestStarts::Set(QStringLiteral("cmdNext_Page2"), [](wndMain& window) {
        GammutThread::Start(window, window.CurrentToken(), globals::currentthread, window.gammut);
    });
    TestStarts::Set(QStringLiteral("cmdMeasureWhite"),
                    [](wndMain& window) { UniformityThread::Start(window, window.CurrentToken(), window.uniformity); });
    TestStarts::Set(QStringLiteral("cmdStartContrast"), [](wndMain& window) {
        ContrastThread::Start(window, window.CurrentToken(), globals::currentthread, window.contrast);
    });
}

} // namespace MeasuringTests
