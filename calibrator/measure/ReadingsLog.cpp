/*
 * Builds the CSV text of the measuring logs in memory and writes it to disk as whole files.
 * BeginRun and Append share one list of lines that outlives each call, and Append writes that
 * whole list again after adding its reading, while WriteUncorrected works from a list of its own.
 * Both ways end in WriteWhole.
 */
#include "calibrator/measure/ReadingsLog.h"

#include "calibrator/core/Utils.h"
#include "common/prefs/PreferencesUtils.h"
#include "platform/files/AtomicWrite.h"

#include <QDir>
#include <QStringList>

namespace ReadingsLog {
namespace {
QStringList& Lines() {
    static QStringList lines;
    return lines;
}

// QString::number ignores the user's locale, so the decimal mark cannot clash with the commas
// between fields; 0.5 becomes 0.500000.
QString Number(double value) { return QString::number(value, 'f', 6); }

QString XYZText(const XYZColor& xyz) { return Number(xyz.X) + "," + Number(xyz.Y) + "," + Number(xyz.Z); }

QString FolderPath() {
    return PreferencesUtils::GetFolderItemForStateFolder(Utils::GetApplicationNameForPrefsFolder()).absolutePath();
}

void WriteWhole(const QString& path, const QStringList& lines) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    files::WriteAtomic(path, (lines.join("\n") + "\n").toUtf8());
}
} // namespace

QString ReadingsLogPath() { return FolderPath() + "/" + kReadingsLogName; }
QString UncorrectedDataPath() { return FolderPath() + "/" + kUncorrectedDataName; }

void BeginRun() {
    Lines().clear();
    Lines() << "Step,Index,Red,Green,Blue,X,Y,Z";
}

void Append(int64_t code, int64_t index, uint32_t colour, const XYZColor& xyz) {
    // An Append with no BeginRun before it still gets the header line.
    if (Lines().isEmpty())
        BeginRun();
    // The shifts and masks split the colour into its bytes: 0xFF8000 gives 255,128,0.
    Lines() << QString::number(code) + "," + QString::number(index) + "," + QString::number((colour >> 16) & 0xFF) +
                   "," + QString::number((colour >> 8) & 0xFF) + "," + QString::number(colour & 0xFF) + "," +
                   XYZText(xyz);
    WriteWhole(ReadingsLogPath(), Lines());
}

void WriteUncorrected(const XYZColor& black, const XYZColor& gray, const XYZColor& white, const XYZColor& red,
                      const XYZColor& green, const XYZColor& blue, const std::vector<XYZColor>& grayRamp,
                      int64_t lastIndex) {
    QStringList lines;
    lines << "Name,X,Y,Z";
    lines << "Black," + XYZText(black) << "Gray," + XYZText(gray) << "White," + XYZText(white) << "Red," + XYZText(red)
          << "Green," + XYZText(green) << "Blue," + XYZText(blue);
    // lastIndex is included, so 2 writes Gray0 to Gray2; a shorter ramp ends the loop early, and a
    // negative index writes no ramp line.
    for (int64_t i = 0; i <= lastIndex && i < static_cast<int64_t>(grayRamp.size()); ++i)
        lines << "Gray" + QString::number(i) + "," + XYZText(grayRamp[static_cast<size_t>(i)]);
    WriteWhole(UncorrectedDataPath(), lines);
}

} // namespace ReadingsLog
