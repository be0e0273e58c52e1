#pragma once

#include "calibrator/core/Globals.h"
#include "platform/testsupport/PrivateHome.h"

#include <QStringList>

#include <gtest/gtest.h>

// Private per-user folders, the built-in simulated world behind virtual displays, a recorder for plain message
// boxes, and the global objects released again afterwards.
class SimulatedProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Both stores and the global objects, as start-up makes them.
    void StartGlobals();
    // The text of the key in a preference file, read straight from the file ("" when absent).
    static QString FileValue(const QString& path, const QString& key);
    static QString AppPrefsFile();
    static QString UtilityPrefsFile();

    testsupport::PrivateHome mHome;
    QStringList mMessages;
};
