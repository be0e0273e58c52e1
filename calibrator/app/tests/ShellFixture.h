#pragma once

#include "calibrator/app/Startup.h"
#include "calibrator/state/tests/SimulatedProgram.h"

class WelcomeTamsin;

#include <QString>

#include <functional>

#include <cstdint>
#include <vector>

// The simulated program with the application object's state put back after each test.
class ShellFixture : public SimulatedProgram {
protected:
    // No test reaches an update server: the address given refuses every connection. The first-run question
    // windows are not shown unless a test installs its answers.
    void SetUp() override;
    void TearDown() override;

    // Writes a small text file (and its folder) with the given permission bits.
    static void WriteFile(const QString& path, const QByteArray& content, int mode = 0600);
    // The current display's table as the display system holds it: red, green and blue one after the other.
    static std::vector<float> CurrentTable();
    // Every display's LUT, channel after channel, display after display.
    static std::vector<uint32_t> AllLUTs();
    // Loads a LUT that is clearly not linear on every display.
    static void BendAllLUTs();
    // Start-up asks the first-run questions through the program's own question windows.
    void UseQuestionWindows() { Startup::SetFirstRunQuestions(mQuestions); }

    // How often the welcome page was shown; the fixture answers it at once.
    int mWelcomeShown = 0;

private:
    Startup::FirstRunQuestions mQuestions;
    std::function<void(WelcomeTamsin&)> mWelcome;
};
