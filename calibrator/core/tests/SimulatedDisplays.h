#pragma once

#include "platform/display/DisplayServices.h"
#include "platform/display/VirtualBackend.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A widget application for the tests that need one (created once, kept to the end of the run).
inline void EnsureApplication() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "calibrator_core_tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QApplication> app = std::make_unique<QApplication>(argc, argv);
}

// Simulation mode with the displays of the given panels, in a private home, recording every message box.
class SimulatedDisplays : public ::testing::Test {
protected:
    static constexpr uint32_t kFirst = display::kFirstVirtualDisplayId;
    static constexpr uint32_t kSecond = display::kFirstVirtualDisplayId + 1;

    // Two displays: the main one at (0, 0) 1920 x 1080 with a 1024-entry LUT, and one left of and above it at
    // (-1600, -200) 1600 x 900 with 256 entries. Both of one model.
    static std::vector<simulation::Panel> TwoPanels() {
        simulation::Panel main = simulation::World::BuiltIn().panels.at(0);
        main.name = QStringLiteral("Main Screen");
        main.productName = QStringLiteral("CVN Vireo 24");
        main.bounds = QRect(0, 0, 1920, 1080);
        main.gammaTableSize = 1024;
        simulation::Panel side = main;
        side.name = QStringLiteral("Side Screen");
        side.serialNumber += 1;
        side.uuid.clear();
        side.bounds = QRect(-1600, -200, 1600, 900);
        side.gammaTableSize = 256;
        return {main, side};
    }

    void SetUp() override {
        ASSERT_TRUE(mHome.IsValid());
        qputenv("TAMSIN_SIMULATION", "1");
        UsePanels(TwoPanels());
        mPreviousHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    }
    void TearDown() override {
        framework::SetMessageBoxHook(mPreviousHook);
        display::DisplayServices::SetBackend(nullptr);
        qunsetenv("TAMSIN_SIMULATION");
    }
    void UsePanels(const std::vector<simulation::Panel>& panels) {
        simulation::World world = simulation::World::BuiltIn();
        world.panels = panels;
        simulation::World::SetCurrent(world);
        display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    }

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    framework::MessageBoxHook mPreviousHook;
};
