#pragma once

#include "calibrator/state/Globals.h"
#include "platform/testsupport/PrivateHome.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

// Private per-user folders, the built-in simulated world behind virtual displays, a recorder for plain message
// boxes, and the global objects released and the application's folders unset again afterwards.
class SimulatedProgram : public ::testing::Test {
public:
    // Lets go of the program's global objects as its end does: the plug-ins' callback objects, the display list,
    // both preference stores, the current display, the callback object, the sensor serial and the record table.
    static void ReleaseProgramGlobals();
    // The current display's video LUT, the three channels one after the other.
    static std::vector<uint32_t> CurrentLUT();
    // Loads a LUT that is clearly not linear (a gamma bend per channel) on the current display and returns it as read
    // back.
    static std::vector<uint32_t> LoadBentLUT();
    // The built-in world with a second panel of the first one's model (the next serial number, no uuid) under that
    // name at those bounds, made current behind virtual displays. The display list is not touched.
    static void UseSecondPanel(const QString& name, const QRect& bounds);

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
