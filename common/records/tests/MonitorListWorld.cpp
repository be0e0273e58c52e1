/*
 * Gives each test a cleared key setting and a hook that gathers diagnostic texts, and builds,
 * encrypts and writes the list files that lookups read. SetUp keeps the hook it displaced and
 * TearDown puts it back, because the gathering hook captures this object and must not outlive it.
 * The texts are shared state, so the hook and Diagnostics() both lock the mutex.
 */
#include "common/records/tests/MonitorListWorld.h"

#include "common/records/MonitorListCipher.h"

#include <QFile>

void MonitorListWorld::SetUp() {
    RecordsWorld::SetUp();
    qunsetenv(MonitorListCipher::kKeyVariable);
    mPreviousDiagnostics = MonitorList::SetDiagnosticHook([this](const QString& text) {
        QMutexLocker lock(&mMutex);
        mDiagnostics << text;
    });
}

void MonitorListWorld::TearDown() {
    // Goes before the hook is put back, so a text reported during this call still lands in this
    // object.
    MonitorList::FinishDownload(true);
    MonitorList::SetDiagnosticHook(std::move(mPreviousDiagnostics));
    qunsetenv(MonitorListCipher::kKeyVariable);
    RecordsWorld::TearDown();
}

QByteArray MonitorListWorld::ListXml(const QStringList& entries, const QString& table) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorList>\n" + table + entries.join(QLatin1Char('\n')) +
            "\n</MonitorList>\n")
        .toUtf8();
}

QString MonitorListWorld::Entry(const QString& vid, const QString& pid, const QString& make, const QString& model,
                                const QString& mode, const QString& type) {
    QString entry = QStringLiteral("<Display>");
    auto add = [&entry](const char* name, const QString& value) {
        // Entry("1A2B", "", ...) thus has no PID element at all, rather than an empty one.
        if (!value.isEmpty())
            entry += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(name), value);
    };
    add("VID", vid);
    add("PID", pid);
    add("Type", type);
    add("Make", make);
    add("Model", model);
    add("SensorMode", mode);
    return entry + QStringLiteral("</Display>");
}

void MonitorListWorld::WriteListFile(const QByteArray& bytes) {
    QFile file(MonitorList::ListFile().absoluteFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray MonitorListWorld::WriteList(const QByteArray& xml) {
    const QByteArray bytes = MonitorListCipher::Encrypt(xml, MonitorListCipher::Key());
    // Encrypt answers an empty array when it fails, for example for a key of unusable length.
    EXPECT_FALSE(bytes.isEmpty());
    WriteListFile(bytes);
    return bytes;
}

QByteArray MonitorListWorld::ListFileBytes() {
    QFile file(MonitorList::ListFile().absoluteFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList MonitorListWorld::Diagnostics() {
    QMutexLocker lock(&mMutex);
    return mDiagnostics;
}
