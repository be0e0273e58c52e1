#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"

#include "common/prefs/PreferencesUtils.h"
#include "common/records/RecordFileName.h"
#include "common/records/RecordServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/LockedWrite.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/RuntimeException.h"
#include "platform/l10n/LocaleForms.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <memory>
#include <vector>

namespace DisplayInfo {

int64_t numRecords = 0;

namespace {

const QString kCompany = QStringLiteral("Corvane");

struct Slot {
    std::unique_ptr<DisplayRecord> record;
    QString file; // the file the record was read from or last written to
};

std::array<Slot, kRecordSlots>& Table() {
    static std::array<Slot, kRecordSlots> table;
    return table;
}

QString KindOf(const std::exception& error) {
    if (const auto* runtime = dynamic_cast<const framework::RuntimeException*>(&error))
        return runtime->ClassName();
    return QStringLiteral("UnknownException");
}

// Characters that XML 1.0 cannot carry (most control characters, lone surrogates, U+FFFE/U+FFFF) are left out
// of written files, so that a display name from a display never makes its record unreadable.
QString XmlSafe(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            kept += c;
            kept += text.at(++i);
        } else if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF)) {
            kept += c;
        }
    }
    return kept;
}

// A key can be written only as an element name; other keys live in memory only.
bool IsElementName(const QString& key) {
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9._-]*$"));
    return name.match(key).hasMatch() && !key.startsWith(QStringLiteral("xml"), Qt::CaseInsensitive);
}

// The document a record file holds: 0, or the parser's error code for what a record file never holds (a DTD, entity
// references, nesting deeper than the XML front allows, malformed XML).
int64_t ParseRecordText(const QByteArray& bytes, QDomDocument& document) {
    QXmlStreamReader::Error code = QXmlStreamReader::NoError;
    if (!files::ParseXml(bytes, document, nullptr, files::kMaxXmlDepth, &code))
        return static_cast<int64_t>(code);
    return 0;
}

// The record a file holds, read without messages; nothing when it cannot be read. dateTime, when given, gets the
// moment the file's record carries ("" when none).
std::optional<DisplayRecord> RecordInFile(const QString& path, QString* dateTime = nullptr) {
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxRecordFileSize);
    QDomDocument document;
    if (!bytes || ParseRecordText(*bytes, document) != 0)
        return std::nullopt;
    DisplayRecord record;
    ReadFields(record, document.documentElement());
    if (dateTime)
        *dateTime = document.documentElement()
                        .firstChildElement(QStringLiteral("Record"))
                        .attribute(QStringLiteral("DateTime"));
    return record;
}

// The record's moment says when the display was last calibrated or checked: a write moves it only when it stores a
// new moment of a completed calibration or check, and keeps the file's otherwise.
QString MomentToWrite(const DisplayRecord& record, const std::optional<DisplayRecord>& stored,
                      const QString& storedMoment) {
    if (!stored || storedMoment.isEmpty())
        return {};
    for (const char* key : {"LastCalibrated", "LastVerilo", "LastVediREZ"})
        if (record.Value(QLatin1String(key)) != stored->Value(QLatin1String(key)))
            return {};
    return storedMoment;
}

// The UUID of the record a file holds, "" when it holds none or cannot be read.
QString UuidInFile(const QString& path) {
    const std::optional<DisplayRecord> record = RecordInFile(path);
    return record ? record->Value(QStringLiteral("UUID")) : QString();
}

// The declaration and the elements, with nothing between them.
QByteArray Serialized(const QDomDocument& document) {
    QString elements;
    QTextStream stream(&elements);
    document.documentElement().save(stream, -1);
    stream.flush();
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + elements.toUtf8();
}

void ShowLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    framework::ShowMessageBox(text);
}

// The failed write of each record file last told, so that a write that keeps failing (a full disk) is told once
// until it changes or the file is written again.
QHash<QString, QString>& ShownWriteFailures() {
    static QHash<QString, QString> shown;
    return shown;
}

// Moves an unreadable record file out of the way: its final ".xml" becomes ".BAD", replacing an earlier file of
// that name. A regular file is renamed; for a link the ".BAD" file is a copy of the bytes it leads to and the link
// goes, so that the record written next cannot change what was kept. A file that has gone meanwhile is left alone.
void KeepAsBad(const QDir& folder, const QString& name) {
    const QFileInfo info(folder.filePath(name));
    if (!info.exists() && !info.isSymLink())
        return;
    const QString badPath = folder.filePath(name.left(name.size() - 4) + QStringLiteral(".BAD"));
    if (info.isSymLink() && files::CopyAside(info.filePath(), badPath)) {
        QFile::remove(info.filePath());
        return;
    }
    QFile::remove(badPath);
    QFile::rename(info.filePath(), badPath);
}

// Tells a failed write of a record file in words, then the failure's code lines; once until it changes or the file is
// written again.
void ReportWriteFailure(const std::exception& error, int stage, const QString& reachedPath, const QString& fileName,
                        bool opened) {
    QString fileError = QStringLiteral("0");
    if (const auto* io = dynamic_cast<const framework::IOException*>(&error))
        fileError = QString::number(io->ErrorNumber());
    QStringList lines{QStringLiteral("DisplayInfo.WriteRecord")};
    if (reachedPath.isEmpty()) {
        lines << QStringLiteral("outfile=NIL");
    } else {
        const QFileInfo info(reachedPath);
        lines << QStringLiteral("outfile err=") + fileError
              << QStringLiteral("outfile IsWriteable=") +
                     (info.isWritable() ? QStringLiteral("True") : QStringLiteral("False"))
              << QStringLiteral("outfile AbsolutePath=") + info.absoluteFilePath();
    }
    lines << (opened ? QStringLiteral("txtOut err=") + fileError : QStringLiteral("txtOut=NIL"));
    lines << QStringLiteral("what=") + KindOf(error) << QStringLiteral("where=") + QString::number(stage)
          << QStringLiteral("name=") + fileName;
    const auto* runtime = dynamic_cast<const framework::RuntimeException*>(&error);
    QString why = runtime ? runtime->Message() : QString::fromUtf8(error.what());
    if (why.startsWith(reachedPath + QStringLiteral(": ")))
        why = why.mid(reachedPath.size() + 2);
    const QString text = PreferencesUtils::FailureMessage(
        QStringLiteral("The display record \"%1\" could not be written: it %2. What the program knows of the "
                       "display lasts until it quits unless a later save succeeds.")
            .arg(reachedPath.isEmpty() ? fileName : reachedPath, why),
        lines);
    QString& shown = ShownWriteFailures()[reachedPath];
    if (shown != text) {
        shown = text;
        framework::ShowMessageBox(text);
    }
}

// Writes the record to its file at path, whole and atomically; the file's lock is held by the caller. What another
// process wrote meanwhile into the fields this one has not changed is taken into the record first, and kept. True
// when written; a failure is told.
bool StoreRecord(const QString& path, const QString& fileName, DisplayRecord& record, const QString& displayName) {
    int stage = QFileInfo::exists(path) ? 10 : 9;
    try {
        QString storedMoment;
        const std::optional<DisplayRecord> stored =
            QFileInfo(path).isFile() ? RecordInFile(path, &storedMoment) : std::nullopt;
        if (stored)
            record.TakeUnchanged(*stored);
        stage = 14;
        const QByteArray text = RecordFileText(record, displayName, MomentToWrite(record, stored, storedMoment));
        if (text.isEmpty())
            return false;
        stage = 16;
        QString why;
        int number = 0;
        switch (files::WriteStore(path, text, &why, &number)) {
        case files::StoreWrite::Written:
            ShownWriteFailures().remove(path);
            return true;
        case files::StoreWrite::ReadOnly:
            // A file the user made read-only stays as it is: the record lives on in memory, and that is said once.
            throw framework::IOException(why + QStringLiteral(", so it is not replaced"), number);
        case files::StoreWrite::StillReadOnly:
            return false;
        case files::StoreWrite::Failed:
            throw framework::IOException(why, number);
        }
        return false;
    } catch (const std::exception& error) {
        ReportWriteFailure(error, stage, path, fileName, true);
        return false;
    }
}

// The write of one record file: while another process keeps the file's lock, the record as it was to be written (its
// changed fields marked) waits here, is laid over the file when the folder is read again, and is written, merged, as
// soon as the lock frees.
struct RecordWrites {
    explicit RecordWrites(const QString& file) : path(file) {}

    const QString path;
    QString fileName;
    QString displayName;
    DisplayRecord record;
    bool written = false; // the last write's outcome
    files::LockedWrite write{[this] { written = StoreRecord(path, fileName, record, displayName); }};
};

// The writes of each record file. Never destroyed: what waits is written as the application object goes
// (files::LockedWrite::FinishAll).
std::map<QString, std::unique_ptr<RecordWrites>>& AllRecordWrites() {
    static auto* all = new std::map<QString, std::unique_ptr<RecordWrites>>;
    return *all;
}

// The record that waits to be written to the file at path, nullptr when none does.
const DisplayRecord* WaitingRecordOf(const QString& path) {
    const auto it = AllRecordWrites().find(path);
    return it != AllRecordWrites().end() && it->second->write.Waiting() ? &it->second->record : nullptr;
}

} // namespace

// ---- Table

DisplayRecord* RecordAt(int64_t slot) {
    if (slot < 0 || slot >= kRecordSlots)
        return nullptr;
    return Table()[static_cast<size_t>(slot)].record.get();
}

DisplayRecord* RecordOf(const Lutrix* gamma) {
    if (!gamma || gamma->mDI_Index < 0 || gamma->mDI_Index >= numRecords)
        return nullptr;
    return RecordAt(gamma->mDI_Index);
}

void ClearTable() {
    for (Slot& slot : Table()) {
        slot.record.reset();
        slot.file.clear();
    }
    numRecords = 0;
}

QString RecordFileOf(int64_t slot) {
    if (slot < 0 || slot >= kRecordSlots)
        return {};
    return Table()[static_cast<size_t>(slot)].file;
}

int64_t detail::AddRecord(std::unique_ptr<DisplayRecord> record) {
    if (numRecords >= kRecordSlots)
        return -1;
    Slot& slot = Table()[static_cast<size_t>(numRecords)];
    slot.record = std::move(record);
    slot.file.clear();
    return numRecords++;
}

// ---- Fields

QString GetValue(const Lutrix* gamma, const QString& key, const QString& defaultValue) {
    const DisplayRecord* record = RecordOf(gamma);
    return record ? record->Value(key, defaultValue) : defaultValue;
}

void SetValue(const Lutrix* gamma, const QString& key, const QString& value) {
    DisplayRecord* record = RecordOf(gamma);
    if (!record) {
        framework::ShowMessageBox(QStringLiteral("DisplayInfo.SetValue( ") + key + QStringLiteral(", ") + value +
                                  QStringLiteral(" ) gamma.mDI_Index equals -1"));
        return;
    }
    record->SetValue(key, value);
}

void SetAll(const QString& key, const QString& value) {
    const std::shared_ptr<LutrixTracker> tracker = RecordServices::DisplayList();
    if (!tracker)
        return;
    for (std::shared_ptr<Lutrix> g = tracker->GetFirstGammaObject(); g; g = tracker->GetNextGammaObject(g)) {
        SetValue(g.get(), key, value);
        WriteRecord(kCompany, RecordServices::ApplicationNameForPrefsFolder(), g.get());
    }
}

QString GetSequence(const QString& name) {
    static const QRegularExpression number(QStringLiteral("^\\+?(\\d+\\.?\\d*|\\.\\d+)([eE]\\+?\\d+)?$"));
    const QString last = name.split(QLatin1Char('-')).last();
    return number.match(last).hasMatch() ? last : QString();
}

// ---- The whole set

void UpdateGammaObjects(const LutrixTracker* tracker) {
    ReadDatabase(kCompany, RecordServices::ApplicationNameForPrefsFolder());
    detail::BindDisplays(tracker);
}

void WriteDatabase(const QString& company, const QString& applicationFolder) {
    const std::shared_ptr<LutrixTracker> tracker = RecordServices::DisplayList();
    UpdateGammaObjects(tracker.get());
    if (!tracker)
        return;
    for (std::shared_ptr<Lutrix> g = tracker->GetFirstGammaObject(); g; g = tracker->GetNextGammaObject(g)) {
        UpdateRecord(g.get());
        WriteRecord(company, applicationFolder, g.get());
    }
}

void ReadDatabase(const QString& company, const QString& applicationFolder) {
    numRecords = 0;
    const QDir folder = RecordFolder(company, applicationFolder);
    if (folder.path().isEmpty()) {
        framework::ShowMessageBox(
            QStringLiteral("DisplayInfo.ReadDatabase - there was an issue opening the database ") + RecordFolderName());
        return;
    }
    if (!folder.exists())
        return;

    // The most recently written records first: when the folder holds more than the table takes, the records of
    // the displays in use are the ones read.
    QFileInfoList items = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    std::stable_sort(items.begin(), items.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        return ta != tb ? ta > tb : a.fileName() < b.fileName();
    });

    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        if (name.size() < 4 || !name.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
            continue;
        auto record = std::make_unique<DisplayRecord>();
        if (ReadRecord(item, *record) == 0) {
            if (numRecords >= kMaxDisplayInfoRecords) {
                framework::ShowMessageBox(
                    QStringLiteral("DisplayInfo.ReadDatabase - numRecords >= kMaxDisplayInfoRecords ") +
                    RecordFolderName());
                return;
            }
            Slot& slot = Table()[static_cast<size_t>(numRecords)];
            record->ForgetChanges();
            // A record that waits to be written is newer than its file in the fields it changed.
            if (const DisplayRecord* waiting = WaitingRecordOf(folder.filePath(name))) {
                auto newer = std::make_unique<DisplayRecord>(*waiting);
                newer->TakeUnchanged(*record);
                record = std::move(newer);
            }
            slot.record = std::move(record);
            slot.file = name;
            ++numRecords;
        } else {
            KeepAsBad(folder, name);
        }
    }
}

int64_t ReadRecord(const QFileInfo& file, DisplayRecord& record) {
    int stage = 0;
    const QString name = file.fileName();
    if (!file.exists() || !file.isFile()) {
        framework::ShowMessageBox(
            QStringLiteral("DisplayInfo.ReadRecord - there was an issue parsing the XML file (1) ") + name);
        return 9;
    }
    int64_t errorCode = 0;
    QString kind = QStringLiteral("XmlException");
    try {
        stage = 1;
        QDomDocument document;
        stage = 2;
        int readError = 0;
        const std::optional<QByteArray> bytes =
            files::ReadCapped(file.absoluteFilePath(), kMaxRecordFileSize, nullptr, &readError);
        if (!bytes && readError == EFBIG) {
            errorCode = static_cast<int64_t>(QXmlStreamReader::CustomError);
        } else if (!bytes) {
            kind = QStringLiteral("IOException");
        } else {
            errorCode = ParseRecordText(*bytes, document);
            if (errorCode == 0) {
                stage = 3;
                ReadFields(record, document.documentElement());
                return 0;
            }
        }
    } catch (const std::exception& error) {
        kind = KindOf(error);
    }
    ShowLines({QStringLiteral("DisplayInfo.ReadRecord"), QStringLiteral("err=") + QString::number(errorCode),
               QStringLiteral("what=") + kind, QStringLiteral("where=") + QString::number(stage),
               QStringLiteral("name=") + name});
    // An error that is not the parser's (code 0) keeps the record as far as it was filled.
    return errorCode;
}

void ReadFields(DisplayRecord& record, const QDomNode& node) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.hasChildNodes())
            ReadFields(record, child);
        if (child.isText()) {
            const QString text = child.toText().data();
            if (!text.isEmpty())
                record.SetValue(node.nodeName(), text);
        }
    }
}

int64_t WriteFields(const DisplayRecord& record, QDomDocument& document, const QString& displayName,
                    const QString& moment) {
    int stage = 0;
    try {
        const QString written = moment.isEmpty() ? l10n::FileDateTime(QDateTime::currentDateTime()) : moment;
        stage = 1;
        QDomElement root = document.createElement(QStringLiteral("DisplayInformation"));
        root.setAttribute(QStringLiteral("DisplayName"), XmlSafe(displayName));
        document.appendChild(root);
        stage = 2;
        QDomElement recordElement = document.createElement(QStringLiteral("Record"));
        recordElement.setAttribute(QStringLiteral("DateTime"), XmlSafe(written));
        root.appendChild(recordElement);
        for (qsizetype i = 0; i < record.Count(); ++i) {
            stage = static_cast<int>(i) + 3;
            const auto& [key, value] = record.Fields().at(i);
            if (!IsElementName(key))
                continue;
            QDomElement field = document.createElement(key);
            field.appendChild(document.createTextNode(XmlSafe(value)));
            recordElement.appendChild(field);
        }
    } catch (const std::exception& error) {
        ShowLines({QStringLiteral("DisplayInfo.WriteFields"), QStringLiteral("err1=0"), QStringLiteral("err2=0"),
                   QStringLiteral("what=") + KindOf(error), QStringLiteral("where=") + QString::number(stage)});
        return 1;
    }
    return 0;
}

QByteArray RecordFileText(const DisplayRecord& record, const QString& displayName, const QString& moment) {
    QDomDocument document;
    if (WriteFields(record, document, displayName, moment) != 0)
        return {};
    return Serialized(document);
}

void WriteRecord(const QString& company, const QString& applicationFolder, const Lutrix* gamma) {
    DisplayRecord* record = RecordOf(gamma);
    if (!record) {
        framework::ShowMessageBox(QStringLiteral("DisplayInfo.WriteRecord--gamma.mDI_Index equals -1"));
        return;
    }
    Slot& slot = Table()[static_cast<size_t>(gamma->mDI_Index)];
    int stage = 1;
    QString fileName;
    QString reachedPath;
    try {
        stage = 2;
        const QString displayName = RecordServices::MonitorName(gamma->GetMonitorHandle());
        stage = 4;
        const QDir folder = RecordFolder(company, applicationFolder);
        stage = 5;
        reachedPath = folder.absolutePath();
        if (!folder.exists()) {
            stage = 6;
            if (!QDir().mkpath(folder.absolutePath()))
                throw framework::IOException(QStringLiteral("its folder cannot be made"));
        }
        stage = 7;
        const QString computer = RecordServices::ComputerName();
        stage = 8;
        if (!slot.file.isEmpty()) {
            fileName = slot.file;
        } else {
            fileName = RecordFileName::For(computer, displayName);
            const QString uuid = record->Value(QStringLiteral("UUID"));
            const QString holder = UuidInFile(folder.filePath(fileName));
            if (!uuid.isEmpty() && !holder.isEmpty() && holder.compare(uuid, Qt::CaseInsensitive) != 0)
                fileName = RecordFileName::ForOwner(computer, displayName, uuid);
        }
        reachedPath = folder.filePath(fileName);
        // Writers of one record take turns; while another process keeps the file's lock, the record waits for it.
        std::unique_ptr<RecordWrites>& writes = AllRecordWrites()[reachedPath];
        if (!writes)
            writes = std::make_unique<RecordWrites>(reachedPath);
        writes->fileName = fileName;
        writes->displayName = displayName;
        writes->record = *record;
        if (!writes->write.Run(reachedPath)) {
            slot.file = fileName;
            return;
        }
        // What the file held meanwhile is the record's now too.
        *record = writes->record;
        if (writes->written) {
            record->ForgetChanges();
            slot.file = fileName;
        }
    } catch (const std::exception& error) {
        ReportWriteFailure(error, stage, reachedPath, fileName, false);
    }
}

// ---- Folders

QString RecordFolderName() { return QStringLiteral("DisplayInformation"); }

QDir RecordFolder(const QString&, const QString& applicationFolder) {
    return QDir(PreferencesUtils::GetFolderItemForDataFolder(applicationFolder).filePath(RecordFolderName()));
}

QDir GetRecordFolder() { return RecordFolder(kCompany, RecordServices::ApplicationNameForPrefsFolder()); }

} // namespace DisplayInfo
