#pragma once

#include "plugins/lutrix/Lutrix.h"

#include "platform/testsupport/PrivateHome.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace icctest {

// A display object whose calibration table the test puts in place, as a calibration run would leave it.
class TestDisplay : public Lutrix {
public:
    using Lutrix::Lutrix;
    int32_t Load(const VideoLUT& lut) { return LoadVideoLUT(lut); }
};

// One tag of a profile built by hand: its signature (four characters), where its data starts (0 = after the
// previous tag's data), the size the tag table claims (-1 = the data's size) and the data.
struct RawTag {
    const char* signature;
    QByteArray data;
    qint64 offset = 0;
    qint64 claimedSize = -1;
};
// A display profile of these tags: a 128-byte header ("acsp", version 2.4, mntr, RGB, XYZ) and the tag table.
QByteArray BuildProfile(const std::vector<RawTag>& tags);
// A vcgt tag: type signature, reserved, gammaType, then the given payload.
QByteArray VcgtTag(uint32_t gammaType, const QByteArray& payload);
// The payload of a table-form vcgt: channels, count, size, then the entries (all big-endian).
QByteArray VcgtTable(uint16_t channels, uint16_t count, uint16_t size, const std::vector<uint32_t>& entries);

// Every tag of a profile file as its raw bytes, read through Little CMS; empty when it does not open.
std::map<QString, QByteArray> RawTagsOfFile(const QString& path);
QByteArray FileBytes(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);

// Private user folders, simulation mode with two virtual displays (index 0: a 1024-entry LUT, index 1: a
// 256-entry LUT) and a recorder for modal message boxes.
class IccTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    uint32_t DisplayId(size_t index) const;
    QString ProfileFolder() const;
    QString InFolder(const QString& file) const { return ProfileFolder() + QLatin1Char('/') + file; }
    // Writes bytes as a profile file in the user's profile folder and assigns it to the display.
    QString InstallProfile(size_t display, const QString& file, const QByteArray& bytes);
    // The engine's own profile for the display (readings and a curved calibration table put in place), written
    // with SaveProfileToDisk and assigned to the display. Its path, "" on failure.
    QString WriteEngineProfile(size_t display, const QString& name);
    // Switches to a world with only the first display (the second one disappears), or back to both.
    void SetSecondDisplayPresent(bool present);
    QStringList FolderEntries() const;

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    std::vector<std::shared_ptr<TestDisplay>> mDisplays;
};

} // namespace icctest
