#include "common/records/tests/RecordsWorld.h"

#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <limits>

namespace {

using Fields = QList<DisplayRecord::Field>;

// The display of the fixture: "Corvane CV24-1", UUID "uuid-a", 1920 x 1080 at 24 bits.
Fields Complete(Fields identity, const QString& type = QStringLiteral("1"),
                const QString& technology = QStringLiteral("2")) {
    identity << Fields{{"DisplayType", type},        {"DisplayTechnology", technology},
                       {"BacklightTechnology", "1"}, {"UseThisDisplay", "1"},
                       {"CertifyThisDisplay", "0"},  {"HasBrightness", "0"},
                       {"HasContrast", "1"},         {"HasBacklight", "1"},
                       {"HasKelvinPresets", "1"},    {"HasKelvinSlider", "0"},
                       {"HasRGBSliders", "1"}};
    return identity;
}

class DisplayBinding : public RecordsWorld {
protected:
    void Add(const Fields& fields) {
        auto record = std::make_unique<DisplayRecord>();
        for (const auto& [key, value] : fields)
            record->SetValue(key, value);
        ASSERT_GE(DisplayInfo::detail::AddRecord(std::move(record)), 0);
    }
    Lutrix* display() { return Display(0).get(); }
};

TEST_F(DisplayBinding, WhichRecordIsTheDisplays) {
    const Fields byName{{"DisplayName", "corvane cv24-1"},
                        {"ResolutionHorizontal", "1920"},
                        {"ResolutionVertical", "1080"},
                        {"ColorDepth", "24"}};
    Fields fractional = byName;
    fractional[1].second = QStringLiteral("1920.5");
    const struct {
        const char* what;
        std::vector<Fields> records;
        int64_t bound;
    } cases[] = {
        {"an empty table", {}, -1},
        {"its UUID, whatever its name and size",
         {Complete({{"UUID", "UUID-A"}, {"DisplayName", "Renamed-3"}, {"ResolutionHorizontal", "800"}})},
         0},
        {"another UUID with its name and size", {Complete(Fields{{"UUID", "uuid-b"}} + byName)}, -1},
        {"no UUID: name in other letter case, size and depth", {Complete(byName)}, 0},
        {"no UUID: a width of 1920.5", {Complete(fractional)}, -1},
        {"no UUID and no depth", {Complete(byName.mid(0, 3))}, -1},
        {"two with its UUID: the lower slot",
         {Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-1"}}),
          Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-1"}})},
         0},
        {"two with its UUID: the one with its current name first",
         {Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-2"}}),
          Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-1"}})},
         1},
        {"an incomplete record is passed over for the next",
         {Complete({{"UUID", "uuid-a"}}).mid(0, 11), Complete({{"UUID", "uuid-a"}})},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayInfo::ClearTable();
        Attach({MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a"))});
        for (const Fields& fields : c.records)
            Add(fields);
        display()->mHasRGBSliders = 7;
        display()->mDisplayType = 9;
        DisplayInfo::UpdateGamma(display());
        EXPECT_EQ(display()->mDI_Index, c.bound);
        if (c.bound < 0) {
            // Nothing copied from a record that is not bound.
            EXPECT_EQ(display()->mHasRGBSliders, 7);
            EXPECT_EQ(display()->mDisplayType, 9);
        } else {
            EXPECT_EQ(display()->mHasRGBSliders, 1);
            EXPECT_EQ(display()->mDisplayType, 1);
            EXPECT_EQ(display()->mHasContrast, 1);
        }
    }
}

// Two panels of one model that report one UUID are told apart by their connectors: a record written under the bare
// UUID before is still the one of the display whose name it carries, and never the other one's.
TEST_F(DisplayBinding, PanelsThatShareAUuidKeepTheRecordsOfTheirNames) {
    const struct {
        const char* what;
        std::vector<Fields> records;
        int64_t first, second;
    } cases[] = {
        {"both records from before",
         {Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-1"}}),
          Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-2"}})},
         0,
         1},
        {"only the second's", {Complete({{"UUID", "uuid-a"}, {"DisplayName", "Corvane CV24-2"}})}, -1, 0},
        {"one under the connector's key, whatever its name",
         {Complete({{"UUID", "Display-2@uuid-a"}, {"DisplayName", "Renamed"}})},
         -1,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DisplayInfo::ClearTable();
        Attach({MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a")),
                MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a"))});
        for (const Fields& fields : c.records)
            Add(fields);
        DisplayInfo::UpdateGamma(Display(0).get());
        DisplayInfo::UpdateGamma(Display(1).get());
        EXPECT_EQ(Display(0)->mDI_Index, c.first);
        EXPECT_EQ(Display(1)->mDI_Index, c.second);
    }
}

TEST_F(DisplayBinding, MonitorTypeAndBacklightRule) {
    const struct {
        const char* type;
        const char* technology;
        int64_t monitorType;
        int64_t brightness;
        int64_t backlight;
    } cases[] = {
        {"1", "2", 0, 0, 1}, // LCD monitor: its brightness control is a backlight control
        {"1", "1", 1, 1, 0}, // CRT monitor keeps it
        {"2", "1", 3, 0, 1}, // laptop
        {"3", "2", 2, 1, 0}, // projector
        {"0", "2", -1, 1, 0}, {"abc", "2", -1, 1, 0}, {"2.9", "1", 3, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.technology);
        DisplayInfo::ClearTable();
        Fields fields = Complete({{"UUID", "uuid-a"}}, QString::fromLatin1(c.type), QString::fromLatin1(c.technology));
        for (auto& field : fields) {
            if (field.first == QStringLiteral("HasBrightness"))
                field.second = QStringLiteral("1");
            if (field.first == QStringLiteral("HasBacklight"))
                field.second = QStringLiteral("0");
        }
        Add(fields);
        DisplayInfo::UpdateGamma(display());
        ASSERT_EQ(display()->mDI_Index, 0);
        EXPECT_EQ(lutrix::Number(display()->GetMonitorType()), c.monitorType);
        EXPECT_EQ(display()->mHasBrightness, c.brightness);
        EXPECT_EQ(display()->mHasBacklight, c.backlight);
    }
}

TEST_F(DisplayBinding, ANumberNoIntegerHoldsIsCopiedAsZero) {
    const struct {
        const char* text;
        int64_t copied;
    } cases[] = {
        {"1e30", 0},
        {"1e19", 0},
        {"-1e19", 0},
        {"1e999", 0},
        {"-1e999", 0},
        {"9223372036854775807", 0}, // read as 2^63, one past the largest integer
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"-9.2e18", -9200000000000000000},
        {"12.9e1xyz", 129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DisplayInfo::ClearTable();
        Fields fields = Complete({{"UUID", "uuid-a"}});
        for (auto& field : fields) {
            if (field.first == QStringLiteral("HasRGBSliders") || field.first == QStringLiteral("BacklightTechnology"))
                field.second = QString::fromLatin1(c.text);
        }
        Add(fields);
        display()->mHasRGBSliders = 7;
        DisplayInfo::UpdateGamma(display());
        ASSERT_EQ(display()->mDI_Index, 0);
        EXPECT_EQ(display()->mHasRGBSliders, c.copied);
        EXPECT_EQ(display()->mBacklightTechnology, c.copied);
        EXPECT_EQ(display()->mHasContrast, 1) << "the other fields are copied as usual";
    }
}

// One record of a UUID two displays report goes to one of them only: the one whose name it carries.
TEST_F(DisplayBinding, OneRecordIsGivenToOneDisplayOnly) {
    Attach({MakePanel(QStringLiteral("Twin"), QStringLiteral("same")),
            MakePanel(QStringLiteral("Twin"), QStringLiteral("same"))});
    Add(Complete({{"UUID", "same"}, {"DisplayName", "Twin-2"}}));
    DisplayInfo::detail::BindDisplays(mTracker.get());
    EXPECT_EQ(Display(0)->mDI_Index, -1);
    EXPECT_EQ(Display(1)->mDI_Index, 0);
}

} // namespace
