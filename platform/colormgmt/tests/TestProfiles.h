#pragma once

#include "platform/display/DisplayServices.h"
#include "platform/testsupport/PrivateHome.h"

#include <QByteArray>
#include <QFile>
#include <QRect>
#include <QString>

#include <lcms2.h>

#include <cstdint>
#include <ostream>
#include <vector>

// Helpers shared by the colour-management tests: raw vcgt tags, small ICC profiles made with Little CMS, a private
// set of user folders, and an in-memory display backend.
namespace colormgmt::testing {

inline void AppendU16(QByteArray& bytes, uint32_t value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

inline void AppendU32(QByteArray& bytes, uint32_t value) {
    AppendU16(bytes, value >> 16);
    AppendU16(bytes, value & 0xFFFF);
}

// A vcgt tag of the table form; each channel holds the raw entries (entrySize 1 or 2 bytes each).
inline QByteArray VcgtTable(uint16_t entrySize, const std::vector<std::vector<uint32_t>>& channels) {
    QByteArray tag("vcgt\0\0\0\0", 8);
    AppendU32(tag, 0);
    AppendU16(tag, static_cast<uint32_t>(channels.size()));
    AppendU16(tag, channels.empty() ? 0 : static_cast<uint32_t>(channels.front().size()));
    AppendU16(tag, entrySize);
    for (const auto& channel : channels) {
        for (uint32_t value : channel) {
            if (entrySize == 1)
                tag.append(static_cast<char>(value));
            else
                AppendU16(tag, value);
        }
    }
    return tag;
}

struct FormulaChannel {
    double gamma, min, max;
};

// A vcgt tag of the formula form.
inline QByteArray VcgtFormula(const FormulaChannel& r, const FormulaChannel& g, const FormulaChannel& b) {
    QByteArray tag("vcgt\0\0\0\0", 8);
    AppendU32(tag, 1);
    for (const FormulaChannel& c : {r, g, b}) {
        for (double v : {c.gamma, c.min, c.max})
            AppendU32(tag, static_cast<uint32_t>(static_cast<int32_t>(v * 65536.0)));
    }
    return tag;
}

// An sRGB display profile, with the raw vcgt tag when one is given.
inline QByteArray MakeProfile(const QByteArray& rawVcgt = {}) {
    cmsHPROFILE profile = cmsCreate_sRGBProfile();
    if (!rawVcgt.isEmpty())
        cmsWriteRawTag(profile, static_cast<cmsTagSignature>(0x76636774), rawVcgt.constData(),
                       static_cast<cmsUInt32Number>(rawVcgt.size()));
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// HOME and the XDG folders point into a temporary folder for the lifetime of the object.
using PrivateHome = ::testsupport::PrivateHome;

// Displays held in memory, with a video LUT per display.
class FakeBackend : public display::Backend {
public:
    FakeBackend(QString name, std::vector<display::ActiveDisplay> displays, uint32_t capacity = 256)
        : mName(std::move(name)), mDisplays(std::move(displays)), mCapacity(capacity) {}

    QString Name() const override { return mName; }
    std::vector<display::ActiveDisplay> ActiveDisplays() override { return mDisplays; }
    uint32_t GammaTableCapacity(uint32_t id) override { return Known(id) ? mCapacity : 0; }
    int32_t GetTransferByTable(uint32_t, uint32_t, float*, float*, float*, uint32_t& sampleCount) override {
        sampleCount = 0;
        return display::kErrorFailure;
    }
    int32_t SetTransferByTable(uint32_t id, uint32_t, const float*, const float*, const float*) override {
        return Known(id) ? display::kSuccess : display::kErrorNoDisplay;
    }
    QString MachineModel() override { return QString(); }

private:
    bool Known(uint32_t id) const {
        for (const auto& d : mDisplays)
            if (d.id == id)
                return true;
        return false;
    }
    QString mName;
    std::vector<display::ActiveDisplay> mDisplays;
    uint32_t mCapacity;
};

inline display::ActiveDisplay MakeDisplay(uint32_t id, const QString& uuid, const QRect& bounds) {
    display::ActiveDisplay d;
    d.id = id;
    d.uuid = uuid;
    d.bounds = bounds;
    d.screenName = uuid;
    return d;
}

} // namespace colormgmt::testing

// Readable QString values in test failures.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE
