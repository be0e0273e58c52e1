/*
 * Provides the surroundings of the ICC tests: profiles assembled byte by byte, two simulated
 * panels, and profiles installed for them. BuildProfile lays out a file from raw tags, whose vcgt
 * data comes from VcgtTag and VcgtTable, and RawTagsOfFile reads tags back through Little CMS,
 * independently of the ICCSupport readers. The fixture prepares the folder, the simulated world
 * and the message hook before it creates the display objects, and TearDown removes the hook and
 * the backend again.
 */
#include "common/icc/tests/IccTestSupport.h"

#include "plugins/lutrix/LutrixModule.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/scrinet/Scrinet.h"

#include <QDir>
#include <QFile>

#include <lcms2.h>

#include <cmath>

namespace icctest {
namespace {

// Writes big-endian, as ICC files require, over four bytes that must already exist: the array is
// not grown here.
void Put32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

void Append16(QByteArray& bytes, uint32_t value) {
    bytes.append(static_cast<char>(value >> 8));
    bytes.append(static_cast<char>(value));
}

// The casts to uint8_t keep a character above 0x7F from being sign-extended into the other bytes.
// "vcgt" gives 0x76636774.
uint32_t Sig(const char* s) {
    return (uint32_t{static_cast<uint8_t>(s[0])} << 24) | (uint32_t{static_cast<uint8_t>(s[1])} << 16) |
           (uint32_t{static_cast<uint8_t>(s[2])} << 8) | uint32_t{static_cast<uint8_t>(s[3])};
}

QString SigText(uint32_t sig) {
    QByteArray text(4, '\0');
    Put32(text, 0, sig);
    return QString::fromLatin1(text);
}

// Both panels are copies of the first built-in panel, so the built-in world must have one. The
// second gets its own uuid, serial number and bounds, starting at x = 1920 where the first ends,
// so the two stay distinguishable.
simulation::World TwoPanelWorld(bool withSecond) {
    simulation::World world = simulation::World::BuiltIn();
    simulation::Panel left = world.panels.front();
    left.name = QStringLiteral("Left panel");
    left.productName = QStringLiteral("CV-27 Pro");
    left.uuid = QStringLiteral("7c1e0a2b-0000-4000-8000-000000000001");
    left.bounds = QRect(0, 0, 1920, 1080);
    left.gammaTableSize = 1024;
    simulation::Panel right = left;
    right.name = QStringLiteral("Right panel");
    right.uuid = QStringLiteral("7c1e0a2b-0000-4000-8000-000000000002");
    right.bounds = QRect(1920, 0, 1280, 1024);
    right.gammaTableSize = 256;
    right.serialNumber = left.serialNumber + 1;
    world.panels = {left};
    if (withSecond)
        world.panels.push_back(right);
    return world;
}

} // namespace

// Offsets and sizes are not checked against each other, so a test can describe a damaged profile.
// With one tag the table ends at 128 + 4 + 12 = 144, and that is where its data starts.
QByteArray BuildProfile(const std::vector<RawTag>& tags) {
    const qsizetype tableEnd = 128 + 4 + 12 * static_cast<qsizetype>(tags.size());
    QByteArray bytes(tableEnd, '\0');
    Put32(bytes, 8, 0x02400000);
    Put32(bytes, 12, Sig("mntr"));
    Put32(bytes, 16, Sig("RGB "));
    Put32(bytes, 20, Sig("XYZ "));
    Put32(bytes, 36, Sig("acsp"));
    // D50 illuminant, s15Fixed16.
    Put32(bytes, 68, 0x0000F6D6);
    Put32(bytes, 72, 0x00010000);
    Put32(bytes, 76, 0x0000D32D);
    Put32(bytes, 128, static_cast<uint32_t>(tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) {
        const RawTag& tag = tags[i];
        while (bytes.size() % 4 != 0)
            bytes.append('\0');
        // Without an explicit offset the data goes to the current end, which the loop above has
        // just padded to a multiple of four. An explicit offset may point into bytes already
        // written, which are then overwritten, or past the end, where the gap is filled with
        // zeros.
        qsizetype offset = bytes.size();
        if (tag.offset != 0) {
            offset = static_cast<qsizetype>(tag.offset);
        }
        if (offset + tag.data.size() > bytes.size())
            bytes.resize(offset + tag.data.size(), '\0');
        bytes.replace(offset, tag.data.size(), tag.data);
        const qsizetype at = 132 + 12 * static_cast<qsizetype>(i);
        Put32(bytes, at, Sig(tag.signature));
        Put32(bytes, at + 4, static_cast<uint32_t>(offset));
        // A claimed size of 0 is taken literally; only a negative one means the real size.
        Put32(bytes, at + 8, static_cast<uint32_t>(tag.claimedSize >= 0 ? tag.claimedSize : tag.data.size()));
    }
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
    // Written last, because the total is known only after the final padding.
    Put32(bytes, 0, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

QByteArray VcgtTag(uint32_t gammaType, const QByteArray& payload) {
    // The explicit length is needed: built from the literal alone, the array would stop at the
    // first zero byte, after "vcgt".
    QByteArray tag("vcgt\0\0\0\0\0\0\0\0", 12);
    Put32(tag, 8, gammaType);
    return tag + payload;
}

// The number of entries is not compared with channels * count, which lets a test build a table
// that is cut short. The three leading fields take six bytes, so in a complete tag the entries
// start at byte 12 + 6 = 18.
QByteArray VcgtTable(uint16_t channels, uint16_t count, uint16_t size, const std::vector<uint32_t>& entries) {
    QByteArray payload;
    Append16(payload, channels);
    Append16(payload, count);
    Append16(payload, size);
    for (uint32_t e : entries) {
        if (size == 1)
            payload.append(static_cast<char>(e));
        else
            Append16(payload, e);
    }
    return payload;
}

std::map<QString, QByteArray> RawTagsOfFile(const QString& path) {
    std::map<QString, QByteArray> tags;
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (profile == nullptr)
        return tags;
    const cmsInt32Number count = cmsGetTagCount(profile);
    for (cmsInt32Number i = 0; i < count; ++i) {
        const cmsTagSignature sig = cmsGetTagSignature(profile, static_cast<cmsUInt32Number>(i));
        // With no buffer the call only returns the tag's size, which then sizes the array for the
        // second call.
        const cmsUInt32Number size = cmsReadRawTag(profile, sig, nullptr, 0);
        QByteArray data(static_cast<qsizetype>(size), '\0');
        if (size > 0)
            cmsReadRawTag(profile, sig, data.data(), size);
        tags[SigText(static_cast<uint32_t>(sig))] = data;
    }
    cmsCloseProfile(profile);
    return tags;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncation matters when a test reuses a name: a shorter profile must not keep the tail of the
// longer one before it.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

void IccTest::SetUp() {
    ASSERT_TRUE(mHome.IsValid());
    ASSERT_TRUE(QDir().mkpath(ProfileFolder()));
    qputenv("TAMSIN_SIMULATION", "1");
    SetSecondDisplayPresent(true);
    // The hook captures this, so TearDown has to clear it before the fixture is destroyed.
    framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    for (const display::ActiveDisplay& d : display::DisplayServices::ActiveDisplays())
        mDisplays.push_back(std::make_shared<TestDisplay>(d));
    ASSERT_EQ(mDisplays.size(), 2u);
}

void IccTest::TearDown() {
    framework::SetMessageBoxHook(nullptr);
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

// Replaces the world first and then the backend. The objects in mDisplays are left as they are, so
// the second one outlives its panel's disappearance.
void IccTest::SetSecondDisplayPresent(bool present) {
    simulation::World::SetCurrent(TwoPanelWorld(present));
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
}

uint32_t IccTest::DisplayId(size_t index) const { return mDisplays.at(index)->GetMonitorHandle(); }

QString IccTest::ProfileFolder() const { return colormgmt::ProfileFolder(colormgmt::Domain::User); }

// An empty result means that either the write or the assignment failed; in the second case the
// file stays in the folder.
QString IccTest::InstallProfile(size_t display, const QString& file, const QByteArray& bytes) {
    const QString path = InFolder(file);
    if (!WriteFile(path, bytes) || !Scrinet::SetProfile(DisplayId(display), path))
        return QString();
    return path;
}

QString IccTest::WriteEngineProfile(size_t display, const QString& name) {
    TestDisplay& d = *mDisplays.at(display);
    // Scales the sRGB primaries to a white of 150: their Y values add up to 1, so the three
    // phosphors together give Y = 150, as in the uncorrected white below.
    auto scaled = [](XYZColor c, double f) { return XYZColor{c.X * f, c.Y * f, c.Z * f}; };
    d.SetPhosphors(scaled({0.4124, 0.2126, 0.0193}, 150.0), scaled({0.3576, 0.7152, 0.1192}, 150.0),
                   scaled({0.1805, 0.0722, 0.9505}, 150.0));
    d.SetUncorrectedWhite({143.0, 150.0, 163.0});
    d.SetUncorrectedBlack({0.2, 0.21, 0.25});
    d.SetCorrectedWhite({135.1, 142.2, 154.9});
    d.SetCorrectedBlack({0.19, 0.2, 0.24});
    const size_t size = display::DisplayServices::GammaTableCapacity(d.GetMonitorHandle());
    VideoLUT lut;
    for (size_t i = 0; i < size; ++i) {
        // Dividing by size - 1 makes the last entry exactly 1, so the table must have at least two
        // entries. The channels end at 0.95, 0.8 and 0.6, so swapped channels would show.
        const double x = static_cast<double>(i) / static_cast<double>(size - 1);
        lut.red.push_back(0.95 * std::pow(x, 1.1));
        lut.green.push_back(0.8 * std::pow(x, 0.9));
        lut.blue.push_back(0.6 * x);
    }
    if (d.Load(lut) != 0)
        return QString();
    if (SaveProfileToDisk(mDisplays.at(display), name, 1, true) != 0)
        return QString();
    return colormgmt::AssignedProfilePath(d.GetMonitorHandle());
}

QStringList IccTest::FolderEntries() const {
    // Hidden entries are included, so a leftover dot file shows up in the list too.
    QStringList entries = QDir(ProfileFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

} // namespace icctest
