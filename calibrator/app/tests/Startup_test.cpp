#include "calibrator/app/Startup.h"

#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"
#include "platform/testsupport/ProgramProcess.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A world file the simulation cannot use ends the start-up with the reason, shown as an error. A process reads its
// world once, at the first use, so each start-up runs in a process of its own.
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
        QProcessEnvironment extra;
        extra.insert(QStringLiteral("TAMSIN_SIMULATION"), world);
        QProcess child;
        ASSERT_TRUE(testsupport::StartChildTest(child, QStringLiteral("Startup.DISABLED_StartsInTheWorldOfTheSetting"),
                                                extra));
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray said = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[       OK ] Startup.DISABLED_StartsInTheWorldOfTheSetting")) << said.toStdString();
    }
}

// The child of the test above: a start-up in the world TAMSIN_SIMULATION names.
TEST(Startup, DISABLED_StartsInTheWorldOfTheSetting) {
    const QString world = qEnvironmentVariable("TAMSIN_SIMULATION");
    std::vector<std::pair<QString, framework::MessageIcon>> shown;
    framework::SetMessageBoxHook(
        [&shown](const QString& text, framework::MessageIcon icon) { shown.emplace_back(text, icon); });
    QString error;
    EXPECT_FALSE(StartUp(error));
    framework::SetMessageBoxHook({});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, error);
    EXPECT_TRUE(error.contains(world)) << error.toStdString();
    EXPECT_EQ(shown[0].second, framework::MessageIcon::Error);
}

} // namespace
