/*
 * Sets the ground that history tests stand on: a simulated program with a current display and
 * sensor, and helpers that fill and read its history folder. Records come either from the real
 * writer through WriteRun, or from hand-made XML that HistoryText builds and WriteBytes stores.
 * SetUp has to succeed first, because WriteRun and CurrentFile pass on the global objects it
 * starts.
 */
#include "calibrator/history/tests/HistoryFixture.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/state/Globals.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/probex/Probex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void HistoryFixture::SetUp() {
    SimulatedProgram::SetUp();
    // A fatal failure in the base SetUp leaves only that function, so it is checked here before
    // the globals are started on top of it.
    if (HasFatalFailure())
        return;
    StartGlobals();
    ASSERT_TRUE(Globals::gGamma && Globals::gSensor);
}

void HistoryFixture::TearDown() {
    // No record a test left waiting goes to a later test's file.
    DisplayHistory::WriteWaiting();
    SimulatedProgram::TearDown();
}

QString HistoryFixture::FolderPath() { return DisplayHistory::HistoryFolder().path(); }

QString HistoryFixture::CurrentFile() {
    return DisplayHistory::HistoryFolder().filePath(DisplayHistory::HistoryFileName(Globals::gGamma.get()));
}

bool HistoryFixture::WriteRun(const XYZColor& white, int64_t process) {
    const XYZColor black{0.1, 0.1, 0.12}, red{41.2, 21.3, 1.9}, green{35.8, 71.5, 11.9}, blue{18.0, 7.2, 95.0};
    std::vector<XYZColor> ramp;
    // The ramp climbs in eighths up to the white itself: a white with Y 120 gives 15, 30 and so on
    // up to 120.
    for (int i = 0; i < 8; ++i)
        ramp.push_back({white.X * (i + 1) / 8.0, white.Y * (i + 1) / 8.0, white.Z * (i + 1) / 8.0});
    // The white ramp goes with 7, one less than its eight entries; the other three ramps go empty
    // with 0.
    return DisplayHistory::WriteFile(Globals::gGamma.get(), Globals::gSensor.get(), process, black, white, red, green,
                                     blue, 0, {}, 0, {}, 0, {}, 7, ramp);
}

QByteArray HistoryFixture::HistoryText(const QString& displayName, const QList<RecordTexts>& records) {
    // Texts go in unescaped, so a caller whose display name holds markup must escape it first.
    QByteArray text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DisplayHistory DisplayName=\"" + displayName.toUtf8() + "\">\n";
    for (const RecordTexts& r : records) {
        text += "<Record DateTime=\"" + r.dateTime.toUtf8() + "\"><Version>" + r.version.toUtf8() + "</Version>";
        // The 18 fillers, with the version, five colours, four counts and four ramps, bring the
        // record to 32 children.
        for (int i = 1; i < 19; ++i)
            text += "<F" + QByteArray::number(i) + ">x</F" + QByteArray::number(i) + ">";
        text += "<Black>0;0;0</Black><White>" + r.white.toUtf8() + "</White><Red>" + r.red.toUtf8() + "</Red><Green>" +
                r.green.toUtf8() + "</Green><Blue>" + r.blue.toUtf8() + "</Blue>";
        text += "<RedCount>1</RedCount><GrnCount>1</GrnCount><BluCount>1</BluCount><WhiCount>1</WhiCount>"
                "<RedRamp/><GrnRamp/><BluRamp/><WhiRamp/></Record>\n";
    }
    return text + "</DisplayHistory>";
}

void HistoryFixture::WriteBytes(const QString& path, const QByteArray& bytes) {
    // QFile creates no folders, and a test may store a file before any record made the history
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure this leaves the helper only; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray HistoryFixture::ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
