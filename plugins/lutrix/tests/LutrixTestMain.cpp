// The plug-in's tests run inside an application object, as in the programs, on a private session bus of their own
// (no bus at all when the bus daemon is not installed), so that nothing reaches the user's desktop session.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString StartPrivateBus(QProcess& daemon, const QTemporaryDir& dir) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (program.isEmpty())
        return {};
    const QString address = QStringLiteral("unix:path=") + dir.filePath(QStringLiteral("bus"));
    QFile config(dir.filePath(QStringLiteral("bus.conf")));
    if (!config.open(QIODevice::WriteOnly))
        return {};
    config.write("<busconfig><type>session</type><listen>" + address.toUtf8() +
                 "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                 "<allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    daemon.start(program, {QStringLiteral("--nofork"), QStringLiteral("--print-address"),
                           QStringLiteral("--config-file=") + config.fileName()});
    if (!daemon.waitForStarted(5000) || !daemon.waitForReadyRead(5000))
        return {};
    return address;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir busDir;
    QProcess daemon;
    const QString address = busDir.isValid() ? StartPrivateBus(daemon, busDir) : QString();
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            address.isEmpty() ? QByteArray("unix:path=/nonexistent/tamsin-test-bus") : address.toUtf8());
    const int result = RUN_ALL_TESTS();
    if (daemon.state() != QProcess::NotRunning) {
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    return result;
}
