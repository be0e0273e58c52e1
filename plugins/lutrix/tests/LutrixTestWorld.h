#pragma once

#include "plugins/lutrix/RB_Access.h"

#include "platform/display/DisplayServices.h"
#include "platform/testsupport/PrivateHome.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace lutrixtest {

// A display system the test scripts: its displays can be added and removed, and one of them can refuse its LUT.
struct ScriptedState {
    std::mutex mutex;
    std::vector<display::ActiveDisplay> displays;
    std::map<uint32_t, uint32_t> capacity;
    std::map<uint32_t, std::vector<float>> tables; // red, green, blue one after the other
    uint32_t refuseId = 0;                         // SetTransferByTable fails for this display
};

class ScriptedBackend : public display::Backend {
public:
    explicit ScriptedBackend(std::shared_ptr<ScriptedState> state) : mState(std::move(state)) {}
    QString Name() const override { return QStringLiteral("Scripted"); }
    std::vector<display::ActiveDisplay> ActiveDisplays() override;
    uint32_t GammaTableCapacity(uint32_t id) override;
    int32_t GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                               uint32_t& sampleCount) override;
    int32_t SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                               const float* blue) override;
    QString MachineModel() override { return {}; }

private:
    std::shared_ptr<ScriptedState> mState;
};

display::ActiveDisplay ScriptedDisplay(uint32_t id, const QString& name);

// Stands in for the calibration program's callback object and records the error reports.
class RecordingAccess : public RB_Access {
public:
    struct Report {
        int64_t textId;
        int64_t code;
        QString place;
    };
    void DisplayError_(const QString&, int64_t, const QString&, int64_t, int64_t, int64_t) override {}
    void DisplayStrError_(int64_t textId, int64_t code, const QString& place, int64_t, int64_t, int64_t) override {
        reports.push_back({textId, code, place});
    }
    void GetIntegerVal_(int64_t, int64_t& value) override { value = -777; }
    void GetPrefsVal_(int64_t, int64_t& value) override { value = -888; }
    void GetStringVal_(int64_t id, QString& text) override { text = QStringLiteral("text %1").arg(id); }
    int64_t ProfileName_(QString&) override { return 2; }

    std::vector<Report> reports;
};

// The video LUT of a display as the display system holds it now.
struct Tables {
    std::vector<float> red, green, blue;
};
Tables ReadTables(uint32_t displayId);

// A 16-bit vcgt table tag; value(channel, x) gives entry x in 0..1 of channel 0 red, 1 green, 2 blue.
QByteArray VcgtTag(int entries, const std::function<double(int, double)>& value);
// Writes a display profile (sRGB primaries) carrying that raw vcgt tag (none when empty). False on failure.
bool WriteDisplayProfile(const QString& path, const QByteArray& vcgtTag);

// Owns temporary user folders (HOME and the XDG folders, with an empty user profile folder) and removes the callback
// object and the display backend afterwards.
class TemporaryUserFolders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString UserPath(const QString& name) const;

    testsupport::PrivateHome mHome;
};

// Also turns simulation mode on and puts two simulated panels behind virtual displays: index 0 with a 1024-entry
// LUT and an EDID name, index 1 with a 256-entry LUT and no EDID name.
class SimulatedDisplays : public TemporaryUserFolders {
protected:
    void SetUp() override;
};

} // namespace lutrixtest
