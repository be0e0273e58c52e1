#include "calibrator/app/Startup.h"

#include "calibrator/state/App.h"
#include "platform/framework/NamedMutex.h"

#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A world file the simulation cannot use ends the start-up with the reason, shown as an error.
TEST(Startup, ABadWorldFileIsReportedAsAnError) {
    testsupport::PrivateHome home;
    ASSERT_TRUE(home.IsValid());
    const QString broken = home.Path("broken-world.json");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{ \"panels\": [ ");
    file.close();

    for (const QString& world : {home.Path("no-such-world.json"), broken}) {
        SCOPED_TRACE(world.toStdString());
        qputenv("TAMSIN_SIMULATION", world.toUtf8());
        std::vector<std::pair<QString, framework::MessageIcon>> shown;
        framework::SetMessageBoxHook(
            [&shown](const QString& text, framework::MessageIcon icon) { shown.emplace_back(text, icon); });
        QString error;
        EXPECT_FALSE(StartUp(error));
        framework::SetMessageBoxHook({});
        qunsetenv("TAMSIN_SIMULATION");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].first, error);
        EXPECT_TRUE(error.contains(world)) << error.toStdString();
        EXPECT_EQ(shown[0].second, framework::MessageIcon::Error);
    }
    // The failed starts had taken the single-instance mutex; the tests after this one start without it.
    App::fMutex.reset();
    App::fMutexEntered = false;
}

} // namespace
