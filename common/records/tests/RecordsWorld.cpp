/*
 * Swaps the display backend, the record services and the message box hook for simulated or
 * recording ones before a test, and takes them out again after it. Attach turns a list of panels
 * into the current world, a virtual backend and a new tracker. The services reach that tracker
 * through the fixture, so replacing mTracker is enough to change the display list they answer. The
 * table in DisplayInfo lies outside the fixture, which is why it is cleared on both sides of a
 * test.
 */
#include "common/records/tests/RecordsWorld.h"

#include "common/records/DisplayInfo.h"
#include "platform/display/DisplayServices.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QFileInfo>

void RecordsWorld::SetUp() {
    // A failed ASSERT leaves SetUp at once and gtest then skips the test body, so no test runs
    // without its private folders.
    ASSERT_TRUE(mHome.IsValid());
    qputenv("TAMSIN_SIMULATION", "1");
    mPreviousHook = framework::SetMessageBoxHook([this](const QString& text) { mMessages << text; });
    RecordServices::Services services;
    services.displayList = [this] { return mTracker; };
    services.applicationNameForPrefsFolder = [] { return kApplication; };
    services.computerName = [] { return kComputer; };
    services.displayError = [this](const QString& message, int64_t code, const QString& place, const QString& method,
                                   bool, int64_t) {
        mErrors.push_back({message, code, place, method});
    };
    mPreviousServices = RecordServices::Install(std::move(services));
    DisplayInfo::ClearTable();
    Attach({MakePanel(QStringLiteral("Corvane CV24"), QStringLiteral("uuid-a"))});
}

void RecordsWorld::TearDown() {
    DisplayInfo::ClearTable();
    mTracker.reset();
    // The installed callbacks capture this fixture, so they must be replaced before it is
    // destroyed.
    RecordServices::Install(std::move(mPreviousServices));
    framework::SetMessageBoxHook(std::move(mPreviousHook));
    display::DisplayServices::SetBackend(nullptr);
    qunsetenv("TAMSIN_SIMULATION");
}

simulation::Panel RecordsWorld::MakePanel(const QString& productName, const QString& uuid, uint32_t serial) {
    simulation::Panel panel = simulation::World::BuiltIn().panels.front();
    panel.productName = productName;
    panel.name = productName;
    panel.uuid = uuid;
    panel.serialNumber = serial;
    return panel;
}

void RecordsWorld::Attach(std::vector<simulation::Panel> panels) {
    simulation::World world = simulation::World::BuiltIn();
    int x = 0;
    for (simulation::Panel& panel : panels) {
        // Two panels 1920 wide get x = 0 and x = 1920, so they touch without a gap or an overlap.
        panel.bounds.moveTo(x, 0);
        x += panel.bounds.width();
    }
    world.panels = std::move(panels);
    simulation::World::SetCurrent(std::move(world));
    display::DisplayServices::SetBackend(display::MakeVirtualBackend());
    mTracker = std::make_shared<LutrixTracker>();
    mTracker->Initialize(0);
}

void RecordsWorld::StartProgram() {
    DisplayInfo::ClearTable();
    mTracker = std::make_shared<LutrixTracker>();
    mTracker->Initialize(0);
    DisplayInfo::WriteDatabase(kCompany, kApplication);
}

std::shared_ptr<Lutrix> RecordsWorld::Display(int64_t index) const { return mTracker->GetGammaObject(index); }

QDir RecordsWorld::Folder() const { return DisplayInfo::RecordFolder(kCompany, kApplication); }

QStringList RecordsWorld::Files() const {
    QStringList files = Folder().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The writers' advisory locks lie beside the records they guard.
    files.removeIf([](const QString& name) { return name.startsWith(u'.') && name.endsWith(QLatin1String(".lock")); });
    return files;
}

DisplayRecord RecordsWorld::FileRecord(const QString& path) {
    DisplayRecord record;
    // EXPECT_EQ does not stop the test: after a failed read the record still comes back, as the
    // reader left it.
    EXPECT_EQ(DisplayInfo::ReadRecord(QFileInfo(path), record), 0) << path.toStdString();
    return record;
}

void RecordsWorld::Mark(int64_t display, const QString& key, const QString& value) {
    // The shared_ptr from Display lives to the end of the statement, which keeps the raw pointer
    // valid during the call.
    DisplayInfo::SetValue(Display(display).get(), key, value);
    DisplayInfo::WriteRecord(kCompany, kApplication, Display(display).get());
}
