#include "common/records/MonitorList.h"

#include "common/network/HTTPSock.h"
#include "common/network/NetworkSettings.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorListCipher.h"
#include "common/records/MonitorListUpdater.h"
#include "common/records/RecordServices.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/XmlFront.h"
#include "platform/framework/MessageBox.h"
#include "platform/framework/Resources.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cerrno>
#include <memory>

namespace MonitorList {

namespace {

const QString kCompany = QStringLiteral("Corvane");
const QString kFolder = QStringLiteral("Common");

QMutex gDiagnosticMutex;
DiagnosticHook gDiagnosticHook;

QMutex gUpdaterMutex;
std::unique_ptr<MonitorListUpdater> gUpdater;

bool Same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The leading decimal number of a text (an optional sign, then digits), 0 when it has none.
int64_t LeadingInteger(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const qlonglong value = match.captured(1).toLongLong(&ok);
    return ok ? value : 0;
}

// An element's value: its first child node when that is a text node, else the empty text.
QString ValueOf(const QDomElement& element) {
    const QDomNode first = element.firstChild();
    return first.isText() ? first.toText().data() : QString();
}

class LookupFailure {
public:
    enum Kind { NilObject, Other };
    explicit LookupFailure(Kind kind) : mKind(kind) {}
    Kind mKind;
};

} // namespace

// ---- Hooks and files

DiagnosticHook SetDiagnosticHook(DiagnosticHook hook) {
    QMutexLocker lock(&gDiagnosticMutex);
    std::swap(gDiagnosticHook, hook);
    return hook;
}

void DebugMsgBox(const QString& text) {
    DiagnosticHook hook;
    {
        QMutexLocker lock(&gDiagnosticMutex);
        hook = gDiagnosticHook;
    }
    if (hook)
        hook(text);
}

QDir ListFolder() { return PreferencesUtils::GetFolderItemForPreferencesFolder(kCompany, kFolder); }

QFileInfo ListFile() { return QFileInfo(ListFolder(), QStringLiteral("spectrum")); }

QString ShippedListPath() { return framework::ResourcesFolder() + QStringLiteral("/monitorlist/spectrum"); }

bool InstallShippedList() {
    const QFileInfo target = ListFile();
    if (target.exists())
        return false;
    QString error;
    const std::optional<QByteArray> bytes = files::ReadCapped(ShippedListPath(), kMaxListFileSize, &error);
    if (!bytes) {
        DebugMsgBox(QStringLiteral("MonitorList.InstallShippedList - cannot read ") + error);
        return false;
    }
    // Deciphering waits for the first look-up (which says so when the list cannot be read): a start that only
    // copies the program's own list does not load the cipher. What cannot hold a list is not copied.
    if (bytes->size() <= MonitorListCipher::kIvSize) {
        DebugMsgBox(QStringLiteral("MonitorList.InstallShippedList - not a list: ") + ShippedListPath());
        return false;
    }
    if (!files::WriteAtomic(target.absoluteFilePath(), *bytes, &error)) {
        DebugMsgBox(QStringLiteral("MonitorList.InstallShippedList - cannot write ") + error);
        return false;
    }
    return true;
}

bool IsReadableList(const QByteArray& fileBytes, QString* why) {
    if (fileBytes.size() <= MonitorListCipher::kIvSize || fileBytes.size() > kMaxListFileSize)
        return false;
    QByteArray plain;
    if (!MonitorListCipher::Decrypt(fileBytes, MonitorListCipher::Key(), plain, why))
        return false;
    QDomDocument document;
    return files::ParseXml(plain, document) && !document.documentElement().isNull();
}

// ---- Identification

int64_t GetMonitorVIDPID(uint32_t displayId, QString& vendor, QString& product) {
    int64_t result = 1;
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    for (const display::ActiveDisplay& d : displays) {
        if (d.id == displayId) {
            vendor = Hex4(d.vendorNumber);
            product = Hex4(d.productNumber);
            result = 0;
        }
    }
    return result;
}

QString Hex4(int64_t value) {
    QString text = QString::number(qulonglong(value), 16).toUpper();
    while (text.size() < 4)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString StatCheck(const QFileInfo& file) {
    QString result;
    QString readError;
    int number = 0;
    const std::optional<QByteArray> bytes =
        files::ReadCapped(file.absoluteFilePath(), kMaxListFileSize, &readError, &number);
    if (!bytes) {
        if (number == EFBIG)
            DebugMsgBox(
                QStringLiteral("MonitorList.StatCheck - the file is larger than %1 bytes").arg(kMaxListFileSize));
        else
            DebugMsgBox(QStringLiteral("MonitorList.StatCheck - ") + readError);
        return result;
    }
    QByteArray plain;
    QString error;
    if (!MonitorListCipher::Decrypt(*bytes, MonitorListCipher::Key(), plain, &error)) {
        // Cipher text is never handed on as if it were the list.
        DebugMsgBox(QStringLiteral("MonitorList.StatCheck - ") + error + QStringLiteral(" (") +
                    QString::fromLatin1(MonitorListCipher::kKeyVariable) + QLatin1Char(')'));
        return result;
    }
    result = QString::fromUtf8(plain);
    return result;
}

QHash<QString, QString> LoadVIDbyDevID(const QDomElement& table) {
    QHash<QString, QString> pairs;
    for (QDomElement child = table.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QDomNode first = child.firstChild();
        if (!first.isText())
            continue;
        const QStringList parts = first.toText().data().split(QLatin1Char('/'));
        if (parts.size() < 2 || parts[0].isEmpty() || parts[1].isEmpty())
            continue;
        pairs.insert(parts[0].toUpper(), parts[1]);
    }
    return pairs;
}

int64_t Lookup(const QString& deviceId, QString vid, QString pid, QString& make, QString& model) {
    make.clear();
    model.clear();
    const QFileInfo file = ListFile();
    if (!file.exists())
        return -1;
    const QString text = StatCheck(file);
    if (text.isEmpty())
        return -1;
    try {
        QXmlStreamReader::Error refused = QXmlStreamReader::NoError;
        QDomDocument document;
        if (!files::ParseXml(text.toUtf8(), document, nullptr, files::kMaxXmlDepth, &refused)) {
            RecordServices::DisplayError(QStringLiteral("XML Exception"), int64_t(refused),
                                         QStringLiteral("MonitorList"), QStringLiteral("Lookup"), false, 6);
            return -1;
        }
        std::unique_ptr<QHash<QString, QString>> table;
        const QDomElement root = document.documentElement();
        for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
            if (Same(child.tagName(), QStringLiteral("VIDbyDevID"))) {
                table = std::make_unique<QHash<QString, QString>>(LoadVIDbyDevID(child));
                continue;
            }
            if (!Same(child.tagName(), QStringLiteral("Display")))
                continue;
            if (!deviceId.isEmpty() && vid.isEmpty() && pid.isEmpty()) {
                if (!table)
                    throw LookupFailure(LookupFailure::NilObject);
                const auto it = table->constFind(deviceId.left(3).toUpper());
                if (it == table->constEnd())
                    throw LookupFailure(LookupFailure::Other);
                vid = *it;
                pid = deviceId.mid(3);
            }
            bool vidMatched = false, pidMatched = false;
            QString entryMake, entryModel, entryType, entryMode, entryMacId;
            for (QDomElement field = child.firstChildElement(); !field.isNull(); field = field.nextSiblingElement()) {
                const QString name = field.tagName();
                const QString value = ValueOf(field);
                if (Same(name, QStringLiteral("VID"))) {
                    if (!Same(value, vid))
                        break;
                    vidMatched = true;
                } else if (Same(name, QStringLiteral("PID"))) {
                    if (!Same(value, pid))
                        break;
                    pidMatched = true;
                } else if (Same(name, QStringLiteral("MacID"))) {
                    entryMacId = value;
                } else if (Same(name, QStringLiteral("Type"))) {
                    entryType = value;
                } else if (Same(name, QStringLiteral("Make"))) {
                    entryMake = value;
                } else if (Same(name, QStringLiteral("Model"))) {
                    entryModel = value;
                } else if (Same(name, QStringLiteral("SensorMode"))) {
                    entryMode = value;
                }
            }
            if (!(vidMatched && pidMatched))
                continue;
            const QString where = deviceId + QStringLiteral(") (") + vid + QLatin1Char('/') + pid + QLatin1Char(')');
            if (entryMake.isEmpty())
                DebugMsgBox(QStringLiteral("MonitorList.Lookup - Make key missing. (") + where);
            if (entryModel.isEmpty())
                DebugMsgBox(QStringLiteral("MonitorList.Lookup - Model key missing. (") + where);
            if (entryType.isEmpty())
                DebugMsgBox(QStringLiteral("MonitorList.Lookup - Type key missing. (") + where);
            if (entryMode.isEmpty())
                DebugMsgBox(QStringLiteral("MonitorList.Lookup - SensorMode key missing. (") + where);
            make = entryMake;
            model = entryModel;
            return LeadingInteger(entryMode);
        }
    } catch (const LookupFailure& failure) {
        make.clear();
        model.clear();
        if (failure.mKind == LookupFailure::NilObject)
            RecordServices::DisplayError(QStringLiteral("NilObject Exception"), 99, QStringLiteral("MonitorList"),
                                         QStringLiteral("Lookup"), false, 6);
        else
            DebugMsgBox(QStringLiteral("MonitorList.Lookup - uncaught exception"));
        return -1;
    } catch (const std::exception&) {
        make.clear();
        model.clear();
        DebugMsgBox(QStringLiteral("MonitorList.Lookup - uncaught exception"));
        return -1;
    }
    return -1;
}

int64_t LookupMakeModelByVIDPID(const QString& vid, const QString& pid, QString& make, QString& model) {
    return Lookup(QString(), vid, pid, make, model);
}

int64_t LookupVIDPID(const QString& vid, const QString& pid) {
    QString make, model;
    return Lookup(QString(), vid, pid, make, model);
}

int64_t GetMonitorMakeModel(uint32_t displayId, QString& make, QString& model) {
    QString vendor, product;
    const int64_t found = GetMonitorVIDPID(displayId, vendor, product);
    if (found != 0) {
        RecordServices::DisplayError(QStringLiteral("GetMonitorVIDPID failed"), found, QStringLiteral("MonitorList"),
                                     QStringLiteral("GetMonitorMakeModel"), false, 6);
        return -1;
    }
    return LookupMakeModelByVIDPID(vendor, product, make, model);
}

int64_t SensorMode(const Lutrix* gamma) {
    return LookupVIDPID(DisplayInfo::GetValue(gamma, QStringLiteral("VID"), QString()),
                        DisplayInfo::GetValue(gamma, QStringLiteral("PID"), QString()));
}

void GamutBacklightOfSensorMode(int64_t mode, int64_t& gamut, int64_t& backlight) {
    switch (mode) {
    case 3:
        gamut = 1, backlight = 1;
        break;
    case 4:
        gamut = 2, backlight = 1;
        break;
    case 5:
        gamut = 1, backlight = 2;
        break;
    case 6:
        gamut = 2, backlight = 3;
        break;
    default:
        gamut = -1, backlight = -1;
        break;
    }
}

void GetGamutBacklight(const Lutrix* gamma, int64_t& gamut, int64_t& backlight) {
    gamut = LeadingInteger(DisplayInfo::GetValue(gamma, QStringLiteral("Gamut"), QStringLiteral("-1")));
    backlight = LeadingInteger(DisplayInfo::GetValue(gamma, QStringLiteral("Backlight"), QStringLiteral("-1")));
    if (gamut >= 1 && backlight >= 1)
        return;
    GamutBacklightOfSensorMode(SensorMode(gamma), gamut, backlight);
}

// ---- Currency check and download

QString LocalDigest(bool& exists) {
    const QFileInfo file = ListFile();
    exists = file.exists();
    if (!exists)
        return QString();
    QString error;
    const std::optional<QByteArray> bytes = files::ReadCapped(file.absoluteFilePath(), kMaxListFileSize, &error);
    // The digest of what was read: nothing, when the file could not be read.
    if (!bytes)
        DebugMsgBox(QStringLiteral("MonitorList.LocalIsCurrent-BinaryStream.ReadError  ") + error);
    return QString::fromLatin1(QCryptographicHash::hash(bytes.value_or(QByteArray()), QCryptographicHash::Md5).toHex());
}

namespace {

// The published list's digest in an announcement; empty when it names none.
QString AnnouncedDigest(const QString& announcement) {
    const QString published = announcement.section(QLatin1Char('-'), 0, 0).trimmed();
    static const QRegularExpression digestForm(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return digestForm.match(published).hasMatch() ? published : QString();
}

} // namespace

bool LocalIsCurrent() {
    bool exists = false;
    const QString local = LocalDigest(exists);
    if (!exists)
        return false;
    HTTPSock socket;
    socket.SetMaxBodySize(kMaxAnnouncementBytes);
    const QUrl address = network::NetworkSettings::Address(network::NetworkSettings::UpdateServer(),
                                                           network::NetworkSettings::MonitorListVersionPath());
    const QString reply = socket.Get(address.toString(QUrl::FullyEncoded), 5);
    if (socket.GetStatus() != 200) {
        DebugMsgBox(QStringLiteral("MonitorList.LocalIsCurrent-HTTPSock.Get Failed ") +
                    QString::number(socket.GetStatus()));
        return true;
    }
    const QString published = AnnouncedDigest(reply);
    if (published.isEmpty()) {
        // A reply that names no digest says nothing about the local list.
        DebugMsgBox(QStringLiteral("MonitorList.LocalIsCurrent-unexpected reply"));
        return true;
    }
    return published.toUpper() == local.toUpper();
}

bool NewVersionAvailable() { return !LocalIsCurrent(); }

bool AnnouncedIsNew(int64_t status, const QString& announcement) {
    if (status != 200) {
        DebugMsgBox(QStringLiteral("MonitorList.AnnouncedIsNew-announcement Failed ") + QString::number(status));
        return false;
    }
    const QString published = AnnouncedDigest(announcement);
    if (published.isEmpty()) {
        DebugMsgBox(QStringLiteral("MonitorList.AnnouncedIsNew-unexpected reply"));
        return false;
    }
    bool exists = false;
    const QString local = LocalDigest(exists);
    return !exists || published.toUpper() != local.toUpper();
}

void DownloadNewVersion(std::function<void(bool replaced)> whenDone, const QString& announcement) {
    QMutexLocker lock(&gUpdaterMutex);
    if (gUpdater && gUpdater->isRunning())
        return;
    gUpdater = std::make_unique<MonitorListUpdater>(std::move(whenDone), announcement);
    gUpdater->start();
}

bool FinishDownload(bool abort, unsigned long waitMs) {
    QMutexLocker lock(&gUpdaterMutex);
    if (!gUpdater)
        return true;
    if (abort)
        gUpdater->Abort();
    if (!gUpdater->wait(QDeadlineTimer(qint64(waitMs))))
        return false;
    gUpdater.reset();
    return true;
}

} // namespace MonitorList
