#pragma once

#include "calibrator/state/tests/SimulatedProgram.h"
#include "plugins/lutrix/XYZColor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

// The simulated program with its global objects (current display and sensor) as start-up makes them.
class HistoryFixture : public SimulatedProgram {
public:
    // One record of a hand-made history file: the four value texts as an older or foreign writer left them.
    struct RecordTexts {
        QString white, red, green, blue;
        QString version = QStringLiteral("3");
        QString dateTime = QStringLiteral("1/2/24 10:00");
    };

protected:
    void SetUp() override;
    void TearDown() override;

    // The current display's history file.
    static QString CurrentFile();
    static QString FolderPath();
    // Appends one calibration record with this white through the writer (white ramp of 8 entries).
    static bool WriteRun(const XYZColor& white, int64_t process = 1);

    // A whole history document holding these records (32 children each).
    static QByteArray HistoryText(const QString& displayName, const QList<RecordTexts>& records);
    static void WriteBytes(const QString& path, const QByteArray& bytes);
    static QByteArray ReadBytes(const QString& path);
};
