#include "common/records/AppEDID.h"

#include "platform/framework/RuntimeException.h"

#include <gtest/gtest.h>

namespace {

struct Descriptor {
    int tag;         // -1: a timing descriptor
    QByteArray text; // bytes 5..17, padded with blanks
};

// A 128-byte base block with these identity bytes and descriptors at 54, 72, 90 and 108.
QByteArray Block(std::vector<Descriptor> descriptors, uint8_t year = 30, uint8_t gamma = 120, uint8_t input = 0x80) {
    QByteArray b(128, '\0');
    b[8] = char(0x0E); // "CVN"
    b[9] = char(0xCE);
    b[10] = char(0x18); // product 0x2418
    b[11] = char(0x24);
    b[12] = char(0x04); // serial 0x01020304
    b[13] = char(0x03);
    b[14] = char(0x02);
    b[15] = char(0x01);
    b[16] = char(23);
    b[17] = char(year);
    b[20] = char(input);
    b[23] = char(gamma);
    const int offsets[] = {54, 72, 90, 108};
    for (size_t i = 0; i < descriptors.size(); ++i) {
        const int o = offsets[i];
        if (descriptors[i].tag < 0) {
            b[o] = char(0x3A);
            b[o + 1] = char(0x02);
            continue;
        }
        b[o + 3] = char(descriptors[i].tag);
        QByteArray text = descriptors[i].text.left(13);
        text += QByteArray(13 - text.size(), ' ');
        b.replace(o + 5, 13, text);
    }
    return b;
}

TEST(AppEDID, IdentityFields) {
    const QVariantMap f = App::ParseWindowsEDID(Block({{-1, {}}, {252, "CV24\n"}, {255, "A1\n"}}));
    EXPECT_EQ(f.value("Manufacturer").toString(), QStringLiteral("CVN"));
    EXPECT_EQ(f.value("ProductCode").toUInt(), 0x2418u);
    EXPECT_EQ(f.value("SerialNumber").toUInt(), 0x01020304u);
    EXPECT_EQ(f.value("Manufacture Week").toLongLong(), 23);
    EXPECT_EQ(f.value("Manufacture Year").toLongLong(), 2020);
    EXPECT_EQ(f.value("Input Type").toString(), QStringLiteral("Digital"));
    EXPECT_DOUBLE_EQ(f.value("Gamma").toDouble(), 2.2);
    EXPECT_EQ(f.value("MonitorName").toString(), QStringLiteral("CV24"));
    EXPECT_EQ(f.value("MonitorSerial").toString(), QStringLiteral("A1"));
    EXPECT_FALSE(f.contains("DeviceKey"));

    const QVariantMap analog = App::ParseWindowsEDID(Block({}, 0, 0, 0x7F));
    EXPECT_EQ(analog.value("Manufacture Year").toLongLong(), 1990);
    EXPECT_DOUBLE_EQ(analog.value("Gamma").toDouble(), 1.0);
    EXPECT_EQ(analog.value("Input Type").toString(), QStringLiteral("Analog"));

    QByteArray zeroGroup = Block({});
    zeroGroup[8] = char(0x00); // first letter group 0
    zeroGroup[9] = char(0x21);
    EXPECT_EQ(App::ParseWindowsEDID(zeroGroup).value("Manufacturer").toString(), QStringLiteral("@AA"));
}

TEST(AppEDID, DescriptorTexts) {
    const struct {
        const char* what;
        std::vector<Descriptor> descriptors;
        const char* name;
        const char* serial;
    } cases[] = {
        {"thirteen characters without a line feed", {{252, "ABCDEFGHIJKLM"}}, "ABCDEFGHIJKLM", ""},
        {"blanks only", {{252, "   "}}, "", ""},
        {"control bytes left out", {{252, "CV\x1b[2J24\a\n"}, {255, "S\r1\x7f\n"}}, "CV[2J24", "S1"},
        {"no name descriptor", {{-1, {}}, {254, "TEXT"}}, "Built-in Display", ""},
        {"two name and two serial descriptors joined",
         {{252, "Long"}, {255, "S1\n"}, {252, "Name\n"}, {255, "S2\n"}},
         "Long         Name",
         "S1S2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap f = App::ParseWindowsEDID(Block(c.descriptors));
        EXPECT_EQ(f.value("MonitorName").toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(f.value("MonitorSerial").toString(), QString::fromLatin1(c.serial));
    }
    EXPECT_THROW(App::ParseWindowsEDID(QByteArray(125, '\0')), framework::OutOfBoundsException);
    EXPECT_NO_THROW(App::ParseWindowsEDID(QByteArray(126, '\0')));
    EXPECT_TRUE(App::GetWindowsMonitorInfoFromRegistry().isEmpty());
}

TEST(AppEDID, ManufacturerNames) {
    const struct {
        int64_t packed;
        const char* text;
        const char* name;
    } cases[] = {
        {0x610, "", "Apple"},    {0, "del", "Dell"},    {0, "XYZ", "XYZ"},
        {0x0021, "", "AA"},      {0, "", ""},           {0x10000 | 0x610, "", "Apple"},
        {0x4C2D, "", "Samsung"}, {0, "_yv", "Fujitsu"}, {0x0ECE, "DEL", "CVN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::GetManufacturerName(c.packed, QString::fromLatin1(c.text)), QString::fromLatin1(c.name))
            << c.packed << " " << c.text;
}

TEST(AppEDID, GenericNames) {
    const struct {
        const char* name;
        bool generic;
    } cases[] = {
        {"GENERIC PNP MONITOR", true},
        {"My Default Monitor here", true},
        {"Plug and Play Monitor", true},
        {"Generic PnP", true},
        {"", false},
        {"Corvane CV24", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(App::DisplayNameHasGenericPNP(QString::fromLatin1(c.name)), c.generic) << c.name;
}

} // namespace
