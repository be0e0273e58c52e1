#pragma once

#include <QString>

class Measurements;
class QDomDocument;

// What a test of an analysis run needs of the program around it: the sensor, the display under test, the results
// document and the main window's side of the sequence. The main window implements it for a real run; the tests'
// own tests use fakes. Every call is made on the main thread, except Sensor, whose readings the gamut, tone and
// on-screen-menu tests take on their workers (one reading at a time).
class TestHost {
public:
    virtual ~TestHost() = default;

    virtual Measurements& Sensor() = 0;

    // The display under test: its correction off and its video LUT linear, so patches show device values
    // unchanged; and back again (correction on, LUT reloaded from its profile). Both may be called more than once.
    virtual void CorrectionOff() = 0;
    virtual void RestoreCorrection() = 0;

    // The results document of the run (root "Ravel"). A test appends its element here, on the main thread, before
    // it calls NextTest.
    virtual QDomDocument& Document() = 0;

    // The main window: hidden while a test shows its windows; shown on one page of its page panel, with the focus
    // on the named control (none: the page's first control).
    virtual void HideMain() = 0;
    virtual void ShowMainPage(int page, const QString& focusControl = {}) = 0;

    // The test numbered `test` (1 gamut ... 6 colour accuracy) has ended and written its element: the sequence
    // goes on with the next ticked test, or ends the run.
    virtual void NextTest(int test) = 0;

    // The user abandoned the run: its token is cancelled, the display's correction restored, the test windows
    // closed and the main window shown on page 0. The tests finished before it keep their elements; the main
    // window offers their report, as after a fault.
    virtual void AbandonRun() = 0;
    // The user abandoned the run and declined its finished tests: as AbandonRun, without the offer. By default:
    // AbandonRun.
    virtual void DiscardRun() { AbandonRun(); }

    // A fault (the sensor gave no reading) ended the running test: the run ends as AbandonRun ends it and the
    // main window tells the user why, in the words handed in. The tests finished before it keep their elements;
    // the main window offers their report.
    virtual void FailRun(const QString& message) = 0;
};
