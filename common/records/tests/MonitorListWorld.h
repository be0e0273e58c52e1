#pragma once

#include "common/records/MonitorList.h"
#include "common/records/tests/RecordsWorld.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>

// The record tests' simulated computer plus a monitor list: writes lists into Corvane/Common, encrypted with the
// key setting, and records the diagnostic texts.
class MonitorListWorld : public RecordsWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // A list document with these "Display" entries (XML fragments) after an optional device-id table.
    static QByteArray ListXml(const QStringList& entries, const QString& table = {});
    // One "Display" entry; an empty value leaves its element out.
    static QString Entry(const QString& vid, const QString& pid, const QString& make, const QString& model,
                         const QString& mode, const QString& type = QStringLiteral("LCD"));
    // Writes the bytes as the list file.
    static void WriteListFile(const QByteArray& bytes);
    // Encrypts the document with the key setting and writes it as the list file; answers the file bytes.
    static QByteArray WriteList(const QByteArray& xml);
    static QByteArray ListFileBytes();

    QStringList Diagnostics();

private:
    QMutex mMutex;
    QStringList mDiagnostics;
    MonitorList::DiagnosticHook mPreviousDiagnostics;
};
