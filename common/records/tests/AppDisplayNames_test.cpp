#include "common/records/tests/RecordsWorld.h"

#include "common/records/AppDisplayNames.h"
#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/LutrixTracker.h"

namespace {

class AppDisplayNames : public RecordsWorld {
protected:
    void TearDown() override {
        App::SetScreensHook({});
        RecordsWorld::TearDown();
    }
};

TEST_F(AppDisplayNames, NameUserNameAndId) {
    const struct {
        const char* product;
        const char* name;
    } cases[] = {
        {"Color LCD", "Color LCD"}, {"Model-2", "Model"},         {"Model-12", "Model"},
        {"A-B-C-7", "A-B-C"},       {"Model-ABCD", "Model-ABCD"}, {"Model-", "Model"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        DisplayInfo::ClearTable();
        Attach({MakePanel(QString::fromLatin1(c.product), QStringLiteral("u"))});
        QString name, userName;
        uint32_t id = 0;
        App::GetDisplayNameAndIDConvoluted(Display(0).get(), name, userName, id);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        EXPECT_EQ(userName, name); // no record: the shortened name
        EXPECT_EQ(id, Display(0)->GetMonitorHandle());
    }
    DisplayInfo::UpdateRecord(Display(0).get());
    DisplayInfo::SetValue(Display(0).get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Left"));
    QString name, userName;
    uint32_t id = 0;
    App::GetDisplayNameAndIDConvoluted(Display(0).get(), name, userName, id);
    EXPECT_EQ(userName, QStringLiteral("Left"));
    DisplayRecord* record = DisplayInfo::RecordOf(Display(0).get());
    record->Remove(QStringLiteral("DisplayNameUser"));
    App::GetDisplayNameAndIDConvoluted(Display(0).get(), name, userName, id);
    EXPECT_EQ(userName, QString());

    App::GetDisplayNameAndIDConvoluted(nullptr, name, userName, id);
    EXPECT_TRUE(name.isEmpty() && userName.isEmpty());
    EXPECT_EQ(id, 0u);
}

TEST_F(AppDisplayNames, MakeAndModelFromDisplaysAndScreens) {
    simulation::Panel known = MakePanel(QStringLiteral("CV24"), QStringLiteral("u1"));
    known.vendor = QStringLiteral("SAM");
    known.name = QStringLiteral("Samsung Screen");
    simulation::Panel unknown = MakePanel(QStringLiteral("X"), QStringLiteral("u2"));
    unknown.vendor = QStringLiteral("QQQ");
    Attach({known, unknown});
    const uint32_t first = Display(0)->GetMonitorHandle();
    const uint32_t second = Display(1)->GetMonitorHandle();

    QString make = QStringLiteral("stale"), model = QStringLiteral("stale");
    EXPECT_EQ(App::GetMonitorMakeModelUsingBetterDisplayID(first, make, model), 0);
    EXPECT_EQ(make, QStringLiteral("Samsung"));
    EXPECT_EQ(model, QStringLiteral("Samsung Screen"));
    EXPECT_EQ(App::GetMonitorMakeModelUsingBetterDisplayID(second, make, model), 0);
    EXPECT_EQ(make, QStringLiteral("QQQ"));

    // The last screen that reports the display counts; an active display without a screen, or a screen
    // without an active display, gives nothing.
    App::SetScreensHook([&] {
        return std::vector<App::ScreenEntry>{
            {first, QStringLiteral("One")}, {first, QStringLiteral("Two")}, {99, QStringLiteral("Ghost")}};
    });
    EXPECT_EQ(App::GetMonitorMakeModelUsingBetterDisplayID(first, make, model), 0);
    EXPECT_EQ(model, QStringLiteral("Two"));
    EXPECT_EQ(App::GetMonitorMakeModelUsingBetterDisplayID(second, make, model), -1);
    EXPECT_TRUE(make.isEmpty() && model.isEmpty());
    EXPECT_EQ(App::GetMonitorMakeModelUsingBetterDisplayID(99, make, model), -1);
}

TEST_F(AppDisplayNames, EnglishNameOfABuiltInDisplay) {
    const bool iMac = display::DisplayServices::MachineModel().startsWith(QStringLiteral("iMac"), Qt::CaseInsensitive);
    const struct {
        const char* name;
        QString expected;
    } cases[] = {
        {"built-in retina display", iMac ? QStringLiteral("iMac") : QStringLiteral("Built-in Display")},
        {"Built-in Retina Display XDR", QStringLiteral("Built-in Retina Display XDR")},
        {"", QString()},
        {"Corvane CV24", QStringLiteral("Corvane CV24")},
    };
    for (const auto& c : cases) {
        QString name = QString::fromLatin1(c.name);
        App::GetFinalEnglishMacDisplayName(name);
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

} // namespace
