#pragma once

#include "analyzer/measurements/steps/MainThreadTest.h"
#include "analyzer/measurements/uniformity/UniformityGrid.h"

#include <cstdint>
#include <memory>
#include <optional>

class QDomDocument;
class TestHost;
class TestScreen;

// The screen uniformity test: the user puts the sensor on each cell of a 3 x 3 grid in turn, and the test reads
// four grey levels in each cell with the display's correction off; it then shows, level by level, each cell's
// luminance and its difference from the centre, and writes the 36 readings as the element "uniformity".
//
// It runs on the main thread (MainThreadTest). A Cancel, a reading that cannot be taken or a centre that reads no light
// ends the run: the display's correction comes back on every end, and only a completed test writes its element.
class UniformityThread : public MainThreadTest {
public:
    static constexpr int kTestNumber = 2;
    // The waits: after a cell is lit and before each reading.
    static constexpr int64_t kCellWaitMs = 200;
    static constexpr int64_t kReadingWaitMs = 500;

    UniformityThread(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token);

    // The uniformity page's Start button: a new test of the run replaces the one kept and its worker starts (the
    // running test's number is left as it is). Main thread.
    static UniformityThread& Start(TestHost& host, TestScreen& screen, std::shared_ptr<RunToken> token,
                                   std::shared_ptr<UniformityThread>& kept);

    // Appends the element "uniformity" to the root of the document: one "bright" per level, brightest first, each
    // a "title" and nine "lum". False, with nothing appended, for readings that do not validate or without a root.
    static bool Report(QDomDocument& document, const UniformityGrid::Readings& readings);

protected:
    void RunTest() override;

private:
    bool MeasureCells(UniformityGrid::Readings& readings);
    bool ShowResults(const UniformityGrid::Readings& readings);
};
