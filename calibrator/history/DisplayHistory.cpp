#include "calibrator/history/DisplayHistory.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "common/records/RecordFileName.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/LockedWrite.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/LocaleForms.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/RampLevel.h"
#include "plugins/probex/Probex.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace DisplayHistory {

namespace {

const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
constexpr qsizetype kEndTagLength = sizeof(kEndTag) - 1;

// XML 1.0 cannot carry most control characters, non-characters or unpaired surrogates; a text from a display or
// a sensor that holds one would make the whole file unreadable, so such characters are left out.
QString XmlText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean.append(c).append(text.at(++i));
            continue;
        }
        const char16_t u = c.unicode();
        if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n' && u != '\r'))
            continue;
        clean.append(c);
    }
    return clean;
}

void AddText(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text) {
    QDomElement element = document.createElement(name);
    const QString clean = XmlText(text);
    if (!clean.isEmpty())
        element.appendChild(document.createTextNode(clean));
    parent.appendChild(element);
}

QString Decimal(int64_t value) { return QString::number(value); }

void CheckRamp(const char* name, int64_t lastIndex, const std::vector<XYZColor>& ramp) {
    if (lastIndex >= 1 && static_cast<uint64_t>(lastIndex) >= ramp.size())
        throw framework::OutOfBoundsException(QStringLiteral("DisplayHistory: the %1 ramp holds %2 entries, not %3")
                                                  .arg(QLatin1String(name))
                                                  .arg(ramp.size())
                                                  .arg(lastIndex + 1));
}

// The document's root serialised without any whitespace between elements.
QByteArray CompactText(const QDomDocument& document) {
    QString text;
    QTextStream stream(&text);
    document.documentElement().save(stream, -1);
    stream.flush();
    return text.toUtf8();
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

QString kNotAHistoryFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kNotAHistoryFile"),
                        QStringLiteral("The calibration history file \"%1\" does not end as a history file does "
                                       "(it may have been cut short or edited). The record of this run was not "
                                       "added, and the file was left as it is."),
                        language);
}

QString kFileTooLarge(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kFileTooLarge"),
                        QStringLiteral("The calibration history file \"%1\" is too large to be extended. The record "
                                       "of this run was not added, and the file was left as it is."),
                        language);
}

QString kCannotRead(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kCannotRead"),
                        QStringLiteral("The calibration history file \"%1\" could not be read. The record of this "
                                       "run was not added, and the file was left as it is."),
                        language);
}

QString kReadOnly(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kReadOnly"),
                        QStringLiteral("The calibration history file \"%1\" is read-only, so it is left as it is. "
                                       "The records of the runs made meanwhile are kept in memory and added with the "
                                       "next run once the file may be written again; they are lost if it still "
                                       "cannot be written when the program quits."),
                        language);
}

QString kWriteWaits(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kWriteWaits"),
                        QStringLiteral("The calibration history file \"%1\" could not be written; the history "
                                       "written before is unchanged. The records of the runs made meanwhile are kept "
                                       "in memory and added with the next run once the file can be written; they "
                                       "are lost if it still cannot be written when the program quits."),
                        language);
}

QString kLostAtQuit(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kLostAtQuit"),
                        QStringLiteral("The calibration history file \"%1\" still cannot be written, so the records "
                                       "that waited in memory for it are lost. Records lost: %2."),
                        language);
}

QString kCannotWrite(const QString& language) {
    return l10n::Lookup(QStringLiteral("DisplayHistory.kCannotWrite"),
                        QStringLiteral("The calibration history file \"%1\" could not be written. The record of "
                                       "this run was not added; the history written before is unchanged."),
                        language);
}

QDir HistoryFolder() {
    const QDir base = PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder());
    return QDir(base.filePath(QStringLiteral("DisplayHistory")));
}

QString HistoryFileName(const QString& computerName, const QString& displayName) {
    return RecordFileName::Clean(computerName, kMaxNameBytes) + QLatin1Char('_') +
           RecordFileName::Clean(displayName, kMaxNameBytes) + QStringLiteral("_History.xml");
}

QString DisplayNameOfFile(const LutrixTracker* list, const QString& fileName) {
    if (!list)
        return {};
    for (auto d = list->GetFirstGammaObject(); d; d = list->GetNextGammaObject(d)) {
        bool flag = false;
        const QString monitor = DeviceSupport::GetMonitorNameNEW(d->GetMonitorHandle(), flag);
        if (HistoryFileName(Utils::GetComputerName(), monitor).compare(fileName, Qt::CaseInsensitive) == 0)
            return DisplayInfo::GetValue(d.get(), QStringLiteral("DisplayNameUser"), QString()).trimmed();
    }
    return {};
}

QString HistoryFileName(const Lutrix* display) {
    if (!display)
        return {};
    bool flag = false;
    const QString displayName = DeviceSupport::GetMonitorNameNEW(display->GetMonitorHandle(), flag);
    return HistoryFileName(Utils::GetComputerName(), displayName);
}

QString XYZ2Str(const XYZColor& color) {
    const QLocale c = QLocale::c();
    const auto number = [&c](double v) { return c.toString(v, 'f', 6); };
    return number(color.X) + QLatin1Char(';') + number(color.Y) + QLatin1Char(';') + number(color.Z);
}

void WriteRamp(QDomDocument& document, QDomElement& record, const QString& name, int64_t lastIndex,
               const std::vector<XYZColor>& ramp) {
    QDomElement element = document.createElement(name);
    if (lastIndex >= 1) {
        if (static_cast<uint64_t>(lastIndex) >= ramp.size())
            throw framework::OutOfBoundsException(QStringLiteral("DisplayHistory.WriteRamp: ") + name);
        const QString letter = name.left(1);
        for (int64_t i = 0; i <= lastIndex; ++i) {
            const int64_t level = lutrix::RampLevel(i, lastIndex);
            AddText(document, element, letter + Decimal(level), XYZ2Str(ramp[static_cast<size_t>(i)]));
        }
    }
    record.appendChild(element);
}

void CreateRecord(QDomDocument& document, const Lutrix* gamma, Probex* sensor, int64_t process, const XYZColor& black,
                  const XYZColor& white, const XYZColor& red, const XYZColor& green, const XYZColor& blue,
                  int64_t redLast, const std::vector<XYZColor>& redRamp, int64_t grnLast,
                  const std::vector<XYZColor>& grnRamp, int64_t bluLast, const std::vector<XYZColor>& bluRamp,
                  int64_t whiLast, const std::vector<XYZColor>& whiRamp, const QString& run) {
    if (!gamma)
        throw framework::NilObjectException(QStringLiteral("DisplayHistory.CreateRecord: no display"));
    if (!sensor)
        throw framework::NilObjectException(QStringLiteral("DisplayHistory.CreateRecord: no sensor"));
    CheckRamp("red", redLast, redRamp);
    CheckRamp("green", grnLast, grnRamp);
    CheckRamp("blue", bluLast, bluRamp);
    CheckRamp("white", whiLast, whiRamp);

    // Files hold one form of date and time whatever the writer's locale.
    const QString moment = l10n::FileDateTime(QDateTime::currentDateTime());
    const QString date = moment.section(QLatin1Char('T'), 0, 0);
    const QString time = moment.section(QLatin1Char('T'), 1);

    bool flag = false;
    const QString displayName = DeviceSupport::GetMonitorNameNEW(gamma->GetMonitorHandle(), flag);
    // The same cleaned text as in the file name.
    const QString computerName = RecordFileName::Clean(Utils::GetComputerName(), kMaxNameBytes);

    QDomElement root = document.createElement(QStringLiteral("DisplayHistory"));
    root.setAttribute(QStringLiteral("DisplayName"), XmlText(displayName));
    document.appendChild(root);
    QDomElement record = document.createElement(QStringLiteral("Record"));
    record.setAttribute(QStringLiteral("DateTime"), moment);
    if (!run.isEmpty())
        record.setAttribute(QStringLiteral("Run"), XmlText(run));
    root.appendChild(record);

    const auto field = [&gamma](const char* key) {
        return DisplayInfo::GetValue(gamma, QLatin1String(key), QString());
    };
    QString sensorVersion, sensorSerial;
    sensor->GetDeviceInformation(sensorVersion, sensorSerial);
    Globals::gSensorSerial = sensorSerial;

    AddText(document, record, QStringLiteral("Version"), QStringLiteral("3"));
    AddText(document, record, QStringLiteral("DateCreated"), date);
    AddText(document, record, QStringLiteral("TimeCreated"), time);
    AddText(document, record, QStringLiteral("SerialNumber"), field("SerialNumber"));
    AddText(document, record, QStringLiteral("Manufacturer"), field("Manufacturer"));
    AddText(document, record, QStringLiteral("ModelName"), field("ModelName"));
    AddText(document, record, QStringLiteral("DisplayName"), field("DisplayName"));
    AddText(document, record, QStringLiteral("ComputerName"), computerName);
    AddText(document, record, QStringLiteral("DisplayType"), field("DisplayType"));
    AddText(document, record, QStringLiteral("DisplayTechnology"), field("DisplayTechnology"));
    AddText(document, record, QStringLiteral("BacklightTechnology"), field("BacklightTechnology"));
    AddText(document, record, QStringLiteral("ApplicationID"), Utils::GetApplicationName(false));
    AddText(document, record, QStringLiteral("ApplicationVersion"), Utils::GetApplicationVersion());
    AddText(document, record, QStringLiteral("Platform"), Decimal(Globals::gPlatform));
    AddText(document, record, QStringLiteral("Process"), Decimal(process));
    AddText(document, record, QStringLiteral("VisualOrMeasured"), Decimal(gamma->mLuminanceMode));
    AddText(document, record, QStringLiteral("SensorType"), Decimal(sensor->GetSensorType()));
    AddText(document, record, QStringLiteral("SensorVersion"), sensorVersion);
    AddText(document, record, QStringLiteral("SensorSerialNumber"), sensorSerial);
    AddText(document, record, QStringLiteral("Black"), XYZ2Str(black));
    AddText(document, record, QStringLiteral("White"), XYZ2Str(white));
    AddText(document, record, QStringLiteral("Red"), XYZ2Str(red));
    AddText(document, record, QStringLiteral("Green"), XYZ2Str(green));
    AddText(document, record, QStringLiteral("Blue"), XYZ2Str(blue));
    AddText(document, record, QStringLiteral("RedCount"), Decimal(redLast + 1));
    AddText(document, record, QStringLiteral("GrnCount"), Decimal(grnLast + 1));
    AddText(document, record, QStringLiteral("BluCount"), Decimal(bluLast + 1));
    AddText(document, record, QStringLiteral("WhiCount"), Decimal(whiLast + 1));
    WriteRamp(document, record, QStringLiteral("RedRamp"), redLast, redRamp);
    WriteRamp(document, record, QStringLiteral("GrnRamp"), grnLast, grnRamp);
    WriteRamp(document, record, QStringLiteral("BluRamp"), bluLast, bluRamp);
    WriteRamp(document, record, QStringLiteral("WhiRamp"), whiLast, whiRamp);
}

namespace {

// One record that waits to be added: the new document's text before it (the start of a new file) and the record.
struct WaitingRecord {
    QByteArray head;
    QByteArray record;
};

// Adds the records to the history file at path, in order, in one write; the file's lock is held by the caller.
// sayReadOnly is set when the file is read-only and that is to be said now (files::WriteStore).
AppendResult AppendAll(const QString& path, const QList<WaitingRecord>& records, bool& sayReadOnly) {
    QByteArray old;
    if (QFileInfo::exists(path)) {
        int number = 0;
        std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxHistoryFileSize, nullptr, &number);
        if (!bytes)
            return number == EFBIG ? AppendResult::TooLarge : AppendResult::ReadFailed;
        old = std::move(*bytes);
    }

    qsizetype end = old.size();
    while (end > 0 && IsBlank(old.at(end - 1)))
        --end;
    // The new file is the old bytes up to the end tag (or a fresh start), the records and the end tag.
    QByteArray text;
    AppendResult result = AppendResult::Appended;
    if (end == 0) {
        // A new file, or one that holds nothing (a file created by a run that ended before writing).
        text = kDeclaration + '\n' + records.first().head + '\n';
        result = AppendResult::Created;
    } else if (end < kEndTagLength || QByteArrayView(old).sliced(end - kEndTagLength, kEndTagLength) != kEndTag) {
        return AppendResult::NotAHistoryFile;
    } else {
        text = old.first(end - kEndTagLength);
    }
    for (const WaitingRecord& waiting : records)
        text += waiting.record + '\n';
    text += kEndTag;

    switch (files::WriteStore(path, text)) {
    case files::StoreWrite::Written:
        return result;
    case files::StoreWrite::ReadOnly:
        sayReadOnly = true;
        return AppendResult::ReadOnly;
    case files::StoreWrite::StillReadOnly:
        return AppendResult::ReadOnly;
    case files::StoreWrite::Failed:
        break;
    }
    return AppendResult::WriteFailed;
}

// Whether the records of a write with this outcome wait for the next one: the file could not be replaced (made
// read-only, its folder takes no new file, the disk is full), so the same records may go once that has changed.
bool RecordsWait(AppendResult result) {
    return result == AppendResult::ReadOnly || result == AppendResult::WriteFailed;
}

// The records of one history file that wait while another process keeps its lock, or until the file can be written.
struct HistoryWrites {
    explicit HistoryWrites(const QString& file) : path(file) {}

    void WriteMerged() {
        QList<WaitingRecord> records;
        std::swap(records, waiting);
        sayReadOnly = false;
        result = AppendAll(path, records, sayReadOnly);
        // Records the file did not take stay, in their order, for the next append.
        if (RecordsWait(result))
            waiting = records + waiting;
        else if (result == AppendResult::Created || result == AppendResult::Appended)
            failureSaid = false;
        // A failed write is said once until a write of the file goes through again.
        if (result == AppendResult::WriteFailed) {
            sayFailure = !failureSaid;
            failureSaid = true;
        }
        // A record that waited is told of here: its run has moved on.
        if (!asked && Said()) {
            const QString error = AppendErrorText(result, path);
            if (!error.isEmpty())
                framework::ShowMessageBox(error);
        }
    }

    // Whether the last write's outcome is to be said: a read-only file or a failed write is said once.
    bool Said() const {
        if (result == AppendResult::ReadOnly)
            return sayReadOnly;
        if (result == AppendResult::WriteFailed)
            return sayFailure;
        return true;
    }

    const QString path;
    QList<WaitingRecord> waiting;
    AppendResult result = AppendResult::Appended; // the last write's outcome
    bool sayReadOnly = false;                     // the last write met a read-only file not said before
    bool sayFailure = false;                      // the last write failed, not said since the file was last written
    bool failureSaid = false;                     // a failed write was said and no write has gone through since
    bool asked = false;                           // set while a caller waits for the write's outcome
    files::LockedWrite write{[this] { WriteMerged(); }};
};

std::map<QString, std::unique_ptr<HistoryWrites>>& AllWrites() {
    static auto* all = new std::map<QString, std::unique_ptr<HistoryWrites>>;
    return *all;
}

// The writes of each history file. Never destroyed: what waits is written as the application object goes
// (files::LockedWrite::FinishAll).
HistoryWrites& WritesOf(const QString& path) {
    std::unique_ptr<HistoryWrites>& writes = AllWrites()[path];
    if (!writes)
        writes = std::make_unique<HistoryWrites>(path);
    return *writes;
}

} // namespace

AppendResult AppendRecord(const QString& path, const QDomDocument& document) {
    // The new document as text: the root's start tag, the record, the end tag.
    const QByteArray text = CompactText(document);
    const qsizetype recordStart = text.indexOf("<Record");
    if (document.documentElement().tagName() != QLatin1String("DisplayHistory") || recordStart < 0 ||
        !text.endsWith(kEndTag))
        return AppendResult::BadDocument;

    // A record another program appends meanwhile is read before this one is added, and kept; while that program
    // keeps the file's lock, this record waits and is added as soon as the lock frees.
    HistoryWrites& writes = WritesOf(path);
    writes.waiting.append({text.left(recordStart), text.mid(recordStart, text.size() - recordStart - kEndTagLength)});
    writes.asked = true;
    const bool ran = writes.write.Run(path);
    writes.asked = false;
    return ran ? writes.result : AppendResult::Waiting;
}

QString AppendErrorText(AppendResult result, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    switch (result) {
    case AppendResult::Created:
    case AppendResult::Appended:
    case AppendResult::Waiting:
        return {};
    case AppendResult::NotAHistoryFile:
        return kNotAHistoryFile().arg(shown);
    case AppendResult::TooLarge:
        return kFileTooLarge().arg(shown);
    case AppendResult::ReadFailed:
        return kCannotRead().arg(shown);
    case AppendResult::ReadOnly:
        return kReadOnly().arg(shown);
    case AppendResult::WriteFailed:
        return kWriteWaits().arg(shown);
    case AppendResult::BadDocument:
        break;
    }
    return kCannotWrite().arg(shown);
}

bool WriteFile(const Lutrix* display, Probex* sensor, int64_t process, const XYZColor& black, const XYZColor& white,
               const XYZColor& red, const XYZColor& green, const XYZColor& blue, int64_t redLast,
               const std::vector<XYZColor>& redRamp, int64_t grnLast, const std::vector<XYZColor>& grnRamp,
               int64_t bluLast, const std::vector<XYZColor>& bluRamp, int64_t whiLast,
               const std::vector<XYZColor>& whiRamp, const QString& run) {
    // The whole record is built before anything touches the disk.
    QDomDocument document;
    CreateRecord(document, display, sensor, process, black, white, red, green, blue, redLast, redRamp, grnLast, grnRamp,
                 bluLast, bluRamp, whiLast, whiRamp, run);

    const QDir folder = HistoryFolder();
    const QString path = folder.filePath(HistoryFileName(display));
    // A folder that cannot be made fails the write, and the record waits as for a folder that takes no file.
    QDir().mkpath(folder.path());
    const AppendResult result = AppendRecord(path, document);
    if (RecordsWait(result) && !WritesOf(path).Said())
        return false;
    const QString error = AppendErrorText(result, path);
    if (!error.isEmpty()) {
        framework::ShowMessageBox(error);
        return false;
    }
    return true;
}

int WriteWaiting() {
    int lost = 0;
    for (auto& [path, writes] : AllWrites()) {
        if (writes->waiting.isEmpty())
            continue;
        // The last try: under the file's lock when it can be had, else without it, as a write that waited for the
        // lock goes at quit. Its outcome is said here, once for the file.
        writes->asked = true;
        if (!writes->write.Run(path))
            writes->write.Finish();
        writes->asked = false;
        const qsizetype left = writes->waiting.size();
        if (left == 0)
            continue;
        writes->waiting.clear();
        lost += static_cast<int>(left);
        framework::ShowMessageBox(kLostAtQuit().arg(QDir::toNativeSeparators(path), QString::number(left)),
                                  framework::MessageIcon::Error);
    }
    return lost;
}

} // namespace DisplayHistory
