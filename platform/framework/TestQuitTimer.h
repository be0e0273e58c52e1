#pragma once

#include <functional>

namespace framework {

// A test run can ask a program to close itself after a while (TAMSIN_QUIT_AFTER_MS, milliseconds). A modal window
// open at that moment is closed first, so that start-up runs on to its end; once the program is in its main loop
// the program's quit runs, before that the request is only noted (Requested) for start-up to end the run, and every
// modal window start-up opens meanwhile is closed too.
class TestQuitTimer {
public:
    // Arms the timer when the environment asks for it; quit is the program's own quit.
    explicit TestQuitTimer(std::function<void()> quit);

    bool Requested() const { return mRequested; }
    // From now on a request runs the program's quit.
    void EnterMainLoop() { mInMainLoop = true; }

private:
    void Fire();

    std::function<void()> mQuit;
    bool mRequested = false;
    bool mInMainLoop = false;
};

} // namespace framework
