#include "analyzer/app/AppAlerts.h"
#include "analyzer/app/UniqueName.h"
#include "analyzer/app/UtilsTextForms.h"
#include "analyzer/app/globals.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The texts carry "." whatever the locale of the user.
TEST(TextForms, WritersUseAPointInEveryLocale) {
    const QLocale previous;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(Utils::XYZ2Str({95.047, 100, 108.883}), QStringLiteral("95.0470;100.0000;108.8830"));
        EXPECT_EQ(Utils::Lab2Str({53.2, -10.25, 0.00004}), QStringLiteral("53.2000;-10.2500;0.0000"));
        EXPECT_EQ(Utils::RGB2Str(QColor(255, 128, 7)), QStringLiteral("255;128;007"));
        EXPECT_EQ(Utils::RGB2Str(QColor(0, 0, 0)), QStringLiteral("000;000;000"));
        EXPECT_EQ(Utils::DeltaE2Str(1.23456), QStringLiteral("1.2346"));
        EXPECT_EQ(Utils::DeltaE2Str(0), QStringLiteral("0.0000"));
        EXPECT_EQ(Utils::DeltaE2Str(12345.6), QStringLiteral("12345.6000"));
    }
    QLocale::setDefault(previous);
}

TEST(TextForms, ReadersTakeWhatTheyCanAndNeverFail) {
    struct Case {
        const char* text;
        double x, y, z;
    };
    const Case triples[] = {
        {"1.5", 1.5, 0, 0},   {"", 0, 0, 0},          {"x;y;z", 0, 0, 0},
        {"1;2;3;4", 1, 2, 3}, {"50,5;1;2", 50, 1, 2}, {"-1.25;.5;7.", -1.25, 0.5, 7},
        {"-;.;1e5", 0, 0, 1}, {"12abc;3", 12, 3, 0},
    };
    for (const Case& c : triples) {
        SCOPED_TRACE(c.text);
        const XYZColor xyz = Utils::Str2XYZ(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(xyz.X, c.x);
        EXPECT_DOUBLE_EQ(xyz.Y, c.y);
        EXPECT_DOUBLE_EQ(xyz.Z, c.z);
        const Types::LabColor lab = Utils::Str2Lab(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(lab.L, c.x);
        EXPECT_DOUBLE_EQ(lab.b, c.z);
    }
    EXPECT_DOUBLE_EQ(Utils::Str2DeltaE(QStringLiteral("0,1234")), 0.1234);
    EXPECT_DOUBLE_EQ(Utils::Str2DeltaE(QStringLiteral("nan")), 0.0);
    EXPECT_DOUBLE_EQ(Utils::Str2DeltaE(QString()), 0.0);

    // A value written and read back is the value to four decimals.
    const XYZColor back = Utils::Str2XYZ(Utils::XYZ2Str({0.123456, -7.5, 1e4}));
    EXPECT_DOUBLE_EQ(back.X, 0.1235);
    EXPECT_DOUBLE_EQ(back.Y, -7.5);
    EXPECT_DOUBLE_EQ(back.Z, 10000);
}

// Each component stays in its own byte: a component outside 0 to 255 never changes its neighbours.
TEST(TextForms, RGBComponentsAreKeptToTheirBytes) {
    struct Case {
        const char* text;
        int64_t packed;
    };
    const Case cases[] = {
        {"255;128;7", 0xFF8007}, {"1.9;0;0", 0x010000}, {"300;0;0", (300 & 0xFF) << 16},
        {"0;256;0", 0x000000},   {"0;0;-1", 0x0000FF},  {"99999999999999999999;5;5", 0x000505},
        {"000;000;000", 0},      {"9;8", 0x090800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const int64_t packed = Utils::Str2RGB(QString::fromLatin1(c.text));
        EXPECT_EQ(packed, c.packed);
        EXPECT_EQ(packed & ~int64_t{0xFFFFFF}, 0) << "no bit above blue, green and red";
    }
    const QColor colour(12, 34, 255);
    EXPECT_EQ(Utils::Str2RGB(Utils::RGB2Str(colour)), int64_t{colour.rgb() & 0xFFFFFF});
}

TEST(UniqueName, RepeatsAreNumberedPerLevel) {
    struct Case {
        const char* what;
        std::vector<const char*> names;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {"repeats", {"meas", "meas", "meas", "meas", "meas"}, {"meas", "meas1", "meas2", "meas3", "meas4"}},
        {"separate counts", {"set", "title", "set", "title"}, {"set", "title", "set1", "title1"}},
        {"a numbered key meets a real name", {"a", "a", "a1"}, {"a", "a1", "a1"}},
        {"the empty name", {"", ""}, {"", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UniqueName names;
        for (size_t n = 0; n < c.names.size(); ++n)
            EXPECT_EQ(names.Name(QString::fromLatin1(c.names[n])), QString::fromLatin1(c.keys[n]));
    }
}

TEST(BacklightPopup, RowsAndSensorModesTranslateByOneTable) {
    const std::pair<int64_t, int64_t> table[] = {{0, 2}, {1, 1}, {2, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    for (const auto& [row, mode] : table) {
        EXPECT_EQ(App::IndexBacklightPopupToFirmware(row), mode) << row;
        EXPECT_EQ(App::IndexFirmwareToBacklightPopup(mode), row) << mode;
    }
    for (const int64_t other : {int64_t{-1}, int64_t{7}, std::numeric_limits<int64_t>::min()}) {
        EXPECT_EQ(App::IndexBacklightPopupToFirmware(other), 0) << other;
        EXPECT_EQ(App::IndexFirmwareToBacklightPopup(other), 0) << other;
    }
}

// Both programs use the calibration program's preferences folder; a name that reduces to nothing never makes the
// company folder itself the program's folder.
TEST(ApplicationName, IsTheCalibrationProgramsNameAndNeverEmpty) {
    const std::pair<const char*, const char*> cases[] = {
        {"TamsinQuellRavel", "TamsinQuell"},
        {"TamsinQuellRavel.app", "TamsinQuell"},
        {"Tamsin.Quell.app", "TamsinQuell"},
        {"RavelTamsinQuellRavel", "TamsinQuellRavel"},
        {"Ravel", "TamsinQuell"},
        {"Ravel.app", "TamsinQuell"},
        {"", "TamsinQuell"},
        {"..", "TamsinQuell"},
        {"Ra\x01vel", "Ravel"},
        {" Ravel ", "TamsinQuell"},
    };
    for (const auto& [executable, expected] : cases)
        EXPECT_EQ(globals::ApplicationNameFromExecutableName(QString::fromLatin1(executable)),
                  QString::fromLatin1(expected))
            << executable;
}

} // namespace
