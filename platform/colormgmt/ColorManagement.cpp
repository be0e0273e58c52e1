#include "platform/colormgmt/ColorManagement.h"

#include "platform/colormgmt/Colord.h"
#include "platform/colormgmt/X11ProfileProperty.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/files/LockedWrite.h"
#include "platform/framework/MessageBox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace colormgmt {
namespace {

// No profile, tag block or assignment file we read is allowed to be larger than this.
constexpr qint64 kMaxProfileBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxAssignmentFileBytes = 4 * 1024 * 1024;

void SwallowLcmsMessage(cmsContext, cmsUInt32Number, const char*) {}

void InstallLcmsErrorHandler() {
    static std::once_flag once;
    std::call_once(once, [] { cmsSetLogErrorHandler(SwallowLcmsMessage); });
}

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

ProfileHandle OpenProfile(const QByteArray& bytes) {
    InstallLcmsErrorHandler();
    if (bytes.isEmpty())
        return ProfileHandle();
    return ProfileHandle(cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size())));
}

QString EnvFolder(const char* variable, const QString& fallbackBelowHome) {
    const QString value = qEnvironmentVariable(variable);
    // A relative value is invalid by the base-directory convention and is ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackBelowHome);
}

// ---- Assignment file -------------------------------------------------------------------------------------------

using Assignments = std::map<QString, QString>; // display uuid -> absolute profile path

struct AssignmentRead {
    Assignments assignments;
    bool malformed = false; // the file exists but could not be understood
};

AssignmentRead ReadAssignmentFile(const QString& path) {
    AssignmentRead result;
    if (!QFileInfo::exists(path))
        return result;
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxAssignmentFileBytes);
    QJsonParseError error{};
    const QJsonDocument document = bytes ? QJsonDocument::fromJson(*bytes, &error) : QJsonDocument();
    if (!bytes || error.error != QJsonParseError::NoError || !document.isObject()) {
        result.malformed = true;
        return result;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Only absolute paths are written; anything else would depend on the folder the program runs in.
        if (!it.value().isString() || it.key().isEmpty() || !QDir::isAbsolutePath(it.value().toString())) {
            result.malformed = true;
            result.assignments.clear();
            return result;
        }
        result.assignments[it.key()] = it.value().toString();
    }
    return result;
}

// Writes the assignments to the file at path; one the user made read-only is left as it is (files::WriteStore).
files::StoreWrite WriteAssignments(const QString& path, const Assignments& assignments, bool replacesMalformed) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return files::StoreWrite::Failed;
    // Keep what could not be read, so that nothing is lost without a trace; without that copy nothing is replaced.
    // Each damaged file is kept: an earlier copy moves to its dated name. A read-only file is not replaced at all.
    if (replacesMalformed && !files::IsReadOnly(path) && !files::KeepCopy(path, path + QStringLiteral(".bad")))
        return files::StoreWrite::Failed;
    QJsonObject object;
    for (const auto& [uuid, profile] : assignments)
        object.insert(uuid, profile);
    return files::WriteStore(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// Lays changes over assignments: a display key with a profile path is assigned that profile, one with "" has none.
void LayOver(const Assignments& changes, Assignments& assignments) {
    for (const auto& [key, profile] : changes) {
        if (profile.isEmpty())
            assignments.erase(key);
        else
            assignments[key] = profile;
    }
}

// The changes of one assignment file that wait while another process keeps its lock, laid over every read of the
// file until they are written, merged with what the file then holds.
struct AssignmentWrites {
    explicit AssignmentWrites(const QString& file) : path(file) {}

    void WriteMerged() {
        AssignmentRead read = ReadAssignmentFile(path);
        LayOver(changes, read.assignments);
        const files::StoreWrite outcome = WriteAssignments(path, read.assignments, read.malformed);
        // Changes a file that cannot be written did not take stay laid over it, and go with the next write; a caller
        // that waits for this write is told, a write that waited goes to the log. A file the user made read-only
        // stays as it is while the assignments hold in this process, which is said once.
        written = outcome != files::StoreWrite::Failed;
        if (outcome == files::StoreWrite::Written)
            changes.clear();
        else if (outcome == files::StoreWrite::ReadOnly)
            framework::ShowMessageBox(
                QStringLiteral("The profile assignment file \"%1\" is read-only, so it is left as it is. The profiles "
                               "assigned to displays now hold until the program quits.")
                    .arg(path));
        else if (!written && !asked)
            qWarning("%s could not be written", qUtf8Printable(path));
    }

    const QString path;
    Assignments changes; // display key -> profile path, "" for an assignment removed
    bool written = true; // the last write's outcome
    bool asked = false;  // set while a caller waits for the write's outcome
    files::LockedWrite write{[this] { WriteMerged(); }};
};

// The writes of each assignment file this process uses. Never destroyed: what waits is written as the application
// object goes (files::LockedWrite::FinishAll).
std::map<QString, std::unique_ptr<AssignmentWrites>>& AllAssignmentWrites() {
    static auto* all = new std::map<QString, std::unique_ptr<AssignmentWrites>>;
    return *all;
}

AssignmentWrites& WritesOf(const QString& path) {
    std::unique_ptr<AssignmentWrites>& writes = AllAssignmentWrites()[path];
    if (!writes)
        writes = std::make_unique<AssignmentWrites>(path);
    return *writes;
}

// The assignments as this process holds them: the file's, with the changes that wait laid over them.
AssignmentRead ReadAssignments() {
    const QString path = AssignmentFile();
    AssignmentRead read = ReadAssignmentFile(path);
    const auto it = AllAssignmentWrites().find(path);
    if (it != AllAssignmentWrites().end())
        LayOver(it->second->changes, read.assignments);
    return read;
}

// Makes the display's assignment profile ("" for none) and writes it: at once under the file's lock, or as soon as
// another process lets go of it. False only when the file was written and failed; the change is taken back then. A
// file the user made read-only is no failure: the change holds in this process, the file stays as it is.
bool ChangeAssignment(const QString& key, const QString& profile) {
    AssignmentWrites& writes = WritesOf(AssignmentFile());
    const auto earlier = writes.changes.find(key);
    const std::optional<QString> earlierChange =
        earlier != writes.changes.end() ? std::optional<QString>(earlier->second) : std::nullopt;
    writes.changes[key] = profile;
    writes.asked = true;
    const bool ran = writes.write.Run(writes.path);
    writes.asked = false;
    if (!ran || writes.written)
        return true;
    if (earlierChange)
        writes.changes[key] = *earlierChange;
    else
        writes.changes.erase(key);
    return false;
}

// The key under which a display's assignment is kept: its uuid, which stays the same from run to run (with the
// connector in it when another connected display reports the same identity, so that neither loads the other's).
QString DisplayKey(const display::ActiveDisplay& active) {
    if (!active.uuid.isEmpty())
        return active.uuid;
    return QStringLiteral("display-%1").arg(active.id);
}

bool PublishesToX11() { return display::DisplayServices::BackendName() == QLatin1String("X11"); }

bool FileHasBytes(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != bytes.size())
        return false;
    const std::optional<QByteArray> content = files::ReadCapped(path, kMaxProfileBytes);
    return content && *content == bytes;
}

// A profile in the user, local or system folders whose bytes are exactly these; "" when there is none.
QString FindProfileWithBytes(const QByteArray& bytes) {
    for (Domain domain : {Domain::User, Domain::Local, Domain::System}) {
        QDirIterator it(ProfileFolder(domain), QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString candidate = it.next();
            if (FileHasBytes(candidate, bytes))
                return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return QString();
}

thread_local AssignmentError tLastFailure;

bool Fail(AssignmentFailure failure, const QString& message) {
    tLastFailure = {failure, message};
    qWarning("%s", qUtf8Printable(message));
    return false;
}

bool FailColord(const colord::Outcome& outcome) {
    switch (outcome.status) {
    case colord::Status::DeviceNotFound:
        return Fail(AssignmentFailure::DeviceNotFound, outcome.message);
    case colord::Status::NotAuthorised:
        return Fail(AssignmentFailure::NotAuthorised, outcome.message);
    case colord::Status::Gone:
    case colord::Status::NotRunning:
        return Fail(AssignmentFailure::ColordGone, outcome.message);
    case colord::Status::Ok:
    case colord::Status::Failed:
        break;
    }
    return Fail(AssignmentFailure::ColordFailed, outcome.message);
}

// True when the file lies in one of the profile folders, where the desktop looks for profiles itself.
bool InProfileFolder(const QString& canonical) {
    for (Domain domain : {Domain::User, Domain::Local, Domain::System}) {
        const QString folder = QFileInfo(ProfileFolder(domain)).canonicalFilePath();
        if (!folder.isEmpty() && canonical.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

// The file colord is given: the file itself when it lies in a profile folder, else a copy in the user's profile
// folder under its own name (or, when another file has that name, the name with the start of the bytes' digest
// added), so that the desktop finds it again at the next login. "" when no copy could be written.
QString ImportIntoUserFolder(const QString& canonical, const QByteArray& bytes) {
    if (InProfileFolder(canonical))
        return canonical;
    const QString folder = EnsureUserProfileFolder();
    if (folder.isEmpty())
        return QString();
    const QFileInfo source(canonical);
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8));
    const QString suffix = source.suffix().isEmpty() ? QStringLiteral("icc") : source.suffix();
    for (const QString& name :
         {source.fileName(), source.completeBaseName() + QLatin1Char('-') + digest + QLatin1Char('.') + suffix}) {
        const QString target = folder + QLatin1Char('/') + name;
        if (FileHasBytes(target, bytes))
            return QFileInfo(target).canonicalFilePath();
        if (!QFileInfo::exists(target))
            return files::WriteNew(target, bytes) ? QFileInfo(target).canonicalFilePath() : QString();
    }
    return QString();
}

// The file of the default profile of the display's colord device; nothing when colord does not run, has no
// device for the display or gives it no profile with a file.
std::optional<QString> ColordDefaultProfile(const display::ActiveDisplay& active) {
    if (!colord::ManagesDisplays())
        return std::nullopt;
    colord::Session session;
    QString device;
    QStringList profiles;
    QString file;
    if (!session.FindDevice(active, device).Ok() || !session.DeviceProfiles(device, profiles).Ok() ||
        profiles.isEmpty() || !session.ProfileFilename(profiles.first(), file).Ok())
        return std::nullopt;
    const QString canonical = QFileInfo(file).canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return std::nullopt;
    return canonical;
}

} // namespace

QString ProfileFolder(Domain domain) {
    switch (domain) {
    case Domain::User:
        return EnvFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/icc");
    case Domain::Local:
        return QStringLiteral("/usr/local/share/color/icc");
    case Domain::System:
        return QStringLiteral("/usr/share/color/icc");
    }
    return QString();
}

QString EnsureUserProfileFolder() {
    const QString folder = ProfileFolder(Domain::User);
    return QDir().mkpath(folder) ? folder : QString();
}

QString AssignmentFile() {
    return EnvFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) +
           QStringLiteral("/tamsin-colormgmt/assignments.json");
}

QString StoredAssignment(const QString& key) {
    const Assignments assignments = ReadAssignments().assignments;
    const auto it = assignments.find(key);
    return it != assignments.end() ? it->second : QString();
}

QString AssignedProfilePath(uint32_t displayId) {
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(displayId);
    if (!active)
        return QString();
    if (const std::optional<QString> fromColord = ColordDefaultProfile(*active))
        return *fromColord;
    const Assignments assignments = ReadAssignments().assignments;
    const auto it = assignments.find(DisplayKey(*active));
    QString stored = it != assignments.end() ? it->second : QString();
    if (!stored.isEmpty() && !QFileInfo(stored).isFile())
        stored.clear();

    if (PublishesToX11()) {
        const int index = display::DisplayServices::IndexOf(displayId);
        const std::optional<QByteArray> published = x11::ReadProfileProperty(index, kMaxProfileBytes);
        // Without a published profile (another session, or no X server) the stored assignment stands.
        if (published && !published->isEmpty()) {
            if (!stored.isEmpty() && FileHasBytes(stored, *published))
                return stored;
            // Another program published a profile: name it by the file that holds the same bytes.
            return FindProfileWithBytes(*published);
        }
    }
    return stored;
}

std::optional<QByteArray> ReadProfileFile(const QString& path) {
    std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxProfileBytes);
    if (!bytes || !OpenProfile(*bytes))
        return std::nullopt;
    return bytes;
}

bool AssignProfile(uint32_t displayId, const QString& path) {
    tLastFailure = {};
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(displayId);
    if (!active)
        return Fail(AssignmentFailure::NoDisplay, QStringLiteral("no active display has the id %1").arg(displayId));
    const QFileInfo info(path);
    const std::optional<QByteArray> bytes =
        !path.isEmpty() && info.isFile() ? ReadProfileFile(info.absoluteFilePath()) : std::nullopt;
    QString assigned = bytes ? info.canonicalFilePath() : QString();
    if (assigned.isEmpty())
        return Fail(AssignmentFailure::NotAProfile, QStringLiteral("%1 is no ICC profile file").arg(path));

    // colord first: when it refuses, nothing of ours has changed yet.
    std::optional<colord::Session> session;
    colord::Undo undo;
    if (colord::ManagesDisplays()) {
        session.emplace();
        if (session->Connection().Ok()) {
            assigned = ImportIntoUserFolder(assigned, *bytes);
            if (assigned.isEmpty())
                return Fail(AssignmentFailure::NotWritten,
                            QStringLiteral("%1 could not be copied into the user's profile folder").arg(path));
            QString device;
            colord::Outcome outcome = session->FindDevice(*active, device);
            if (outcome.Ok())
                outcome = session->MakeDefault(device, assigned, *bytes, undo);
            if (!outcome.Ok())
                return FailColord(outcome);
        } else if (session->Connection().status == colord::Status::Gone) {
            return FailColord(session->Connection());
        } else {
            session.reset();
        }
    }
    auto revertColord = [&] {
        if (session)
            session->Revert(undo);
    };

    // Another program may change the file meanwhile: its change is read before this one is made, and kept. The
    // folder is made first, so that two programs making the first assignments take turns too.
    QDir().mkpath(QFileInfo(AssignmentFile()).absolutePath());
    const QString key = DisplayKey(*active);
    const Assignments before = ReadAssignments().assignments;
    const auto held = before.find(key);
    const QString previous = held != before.end() ? held->second : QString();
    if (!ChangeAssignment(key, assigned)) {
        revertColord();
        return Fail(AssignmentFailure::NotWritten, QStringLiteral("%1 could not be written").arg(AssignmentFile()));
    }

    if (PublishesToX11()) {
        const int index = display::DisplayServices::IndexOf(displayId);
        if (!x11::WriteProfileProperty(index, *bytes)) {
            // The desktop did not take the profile: leave the stored assignment as it was.
            ChangeAssignment(key, previous);
            revertColord();
            return Fail(AssignmentFailure::NotPublished,
                        QStringLiteral("the X server did not take %1").arg(x11::ProfilePropertyName(index)));
        }
    }
    return true;
}

bool ClearAssignment(uint32_t displayId) {
    tLastFailure = {};
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(displayId);
    if (!active)
        return Fail(AssignmentFailure::NoDisplay, QStringLiteral("no active display has the id %1").arg(displayId));
    const QString key = DisplayKey(*active);
    const AssignmentRead read = ReadAssignments();
    const auto it = read.assignments.find(key);
    // Only the profile we assigned leaves colord's device; a default the desktop chose stays.
    if (it != read.assignments.end() && colord::ManagesDisplays()) {
        colord::Session session;
        if (session.Connection().status != colord::Status::NotRunning) {
            QString device;
            colord::Outcome outcome = session.FindDevice(*active, device);
            if (outcome.Ok())
                outcome = session.RemoveFile(device, it->second);
            if (!outcome.Ok() && outcome.status != colord::Status::DeviceNotFound)
                return FailColord(outcome);
        }
    }
    if ((it != read.assignments.end() || read.malformed) && !ChangeAssignment(key, QString()))
        return Fail(AssignmentFailure::NotWritten, QStringLiteral("%1 could not be written").arg(AssignmentFile()));
    if (PublishesToX11())
        x11::DeleteProfileProperty(display::DisplayServices::IndexOf(displayId));
    return true;
}

AssignmentError LastAssignmentFailure() { return tLastFailure; }

std::optional<QByteArray> ReadRawTag(const QByteArray& profile, const char signature[4]) {
    const ProfileHandle handle = OpenProfile(profile);
    if (!handle)
        return std::nullopt;
    const auto tag =
        static_cast<cmsTagSignature>((static_cast<uint32_t>(static_cast<unsigned char>(signature[0])) << 24) |
                                     (static_cast<uint32_t>(static_cast<unsigned char>(signature[1])) << 16) |
                                     (static_cast<uint32_t>(static_cast<unsigned char>(signature[2])) << 8) |
                                     static_cast<uint32_t>(static_cast<unsigned char>(signature[3])));
    if (!cmsIsTag(handle.get(), tag))
        return std::nullopt;
    const cmsUInt32Number size = cmsReadRawTag(handle.get(), tag, nullptr, 0);
    if (size == 0 || size > static_cast<cmsUInt32Number>(kMaxProfileBytes))
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    const cmsUInt32Number read = cmsReadRawTag(handle.get(), tag, bytes.data(), size);
    if (read == 0 || read > size)
        return std::nullopt;
    bytes.truncate(static_cast<qsizetype>(read));
    return bytes;
}

std::optional<QByteArray> ReadRawTagFromFile(const QString& path, const char signature[4]) {
    const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxProfileBytes);
    if (!bytes)
        return std::nullopt;
    return ReadRawTag(*bytes, signature);
}

namespace {

uint32_t ReadU32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

double ReadS15Fixed16(const unsigned char* p) { return static_cast<int32_t>(ReadU32(p)) / 65536.0; }

constexpr size_t kVcgtHeaderBytes = 12; // "vcgt", 4 reserved, gamma type
constexpr size_t kFormulaSamples = 256;

VcgtStatus DecodeTable(const unsigned char* data, size_t size, VideoCardGamma& out) {
    if (size < 6)
        return VcgtStatus::Malformed;
    const uint16_t channels = ReadU16(data);
    const uint16_t entryCount = ReadU16(data + 2);
    const uint16_t entrySize = ReadU16(data + 4);
    if ((channels != 1 && channels != 3) || (entrySize != 1 && entrySize != 2))
        return VcgtStatus::UnsupportedForm;
    if (entryCount < 2)
        return VcgtStatus::Malformed;
    const size_t needed = size_t{channels} * entryCount * entrySize;
    if (size - 6 < needed)
        return VcgtStatus::Malformed;

    const unsigned char* p = data + 6;
    const double scale = entrySize == 1 ? 255.0 : 65535.0;
    std::vector<double> tables[3];
    for (uint16_t c = 0; c < channels; ++c) {
        tables[c].resize(entryCount);
        for (uint16_t i = 0; i < entryCount; ++i, p += entrySize)
            tables[c][i] = (entrySize == 1 ? *p : ReadU16(p)) / scale;
    }
    if (channels == 1) {
        tables[1] = tables[0];
        tables[2] = tables[0];
    }
    out.red = std::move(tables[0]);
    out.green = std::move(tables[1]);
    out.blue = std::move(tables[2]);
    out.entrySize = entrySize;
    return VcgtStatus::Ok;
}

VcgtStatus DecodeFormula(const unsigned char* data, size_t size, VideoCardGamma& out) {
    if (size < 36)
        return VcgtStatus::Malformed;
    std::vector<double>* tables[3] = {&out.red, &out.green, &out.blue};
    std::vector<double> sampled[3];
    for (int c = 0; c < 3; ++c) {
        const double gamma = ReadS15Fixed16(data + c * 12);
        const double low = ReadS15Fixed16(data + c * 12 + 4);
        const double high = ReadS15Fixed16(data + c * 12 + 8);
        if (!(gamma > 0.0))
            return VcgtStatus::Malformed;
        sampled[c].resize(kFormulaSamples);
        for (size_t i = 0; i < kFormulaSamples; ++i) {
            const double x = static_cast<double>(i) / (kFormulaSamples - 1);
            sampled[c][i] = std::clamp(low + (high - low) * std::pow(x, gamma), 0.0, 1.0);
        }
    }
    for (int c = 0; c < 3; ++c)
        *tables[c] = std::move(sampled[c]);
    out.entrySize = 0;
    return VcgtStatus::Ok;
}

} // namespace

VcgtStatus DecodeVcgt(const QByteArray& rawTag, VideoCardGamma& out) {
    const auto* data = reinterpret_cast<const unsigned char*>(rawTag.constData());
    const size_t size = static_cast<size_t>(rawTag.size());
    if (size < kVcgtHeaderBytes || std::memcmp(data, "vcgt", 4) != 0)
        return VcgtStatus::Malformed;
    const uint32_t gammaType = ReadU32(data + 8);
    switch (gammaType) {
    case 0:
        return DecodeTable(data + kVcgtHeaderBytes, size - kVcgtHeaderBytes, out);
    case 1:
        return DecodeFormula(data + kVcgtHeaderBytes, size - kVcgtHeaderBytes, out);
    default:
        return VcgtStatus::UnsupportedForm;
    }
}

VcgtStatus ReadVcgtFromFile(const QString& path, VideoCardGamma& out) {
    const std::optional<QByteArray> bytes = ReadProfileFile(path);
    if (!bytes)
        return VcgtStatus::Malformed;
    const std::optional<QByteArray> tag = ReadRawTag(*bytes, "vcgt");
    if (!tag)
        return VcgtStatus::NoTag;
    return DecodeVcgt(*tag, out);
}

std::vector<double> Resample(const std::vector<double>& table, size_t count) {
    std::vector<double> result;
    if (table.empty() || count == 0)
        return result;
    result.resize(count);
    if (table.size() == 1 || count == 1) {
        std::fill(result.begin(), result.end(), table.front());
        return result;
    }
    const double step = static_cast<double>(table.size() - 1) / static_cast<double>(count - 1);
    for (size_t i = 0; i < count; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t lower = std::min(static_cast<size_t>(position), table.size() - 2);
        const double fraction = position - static_cast<double>(lower);
        result[i] = table[lower] + (table[lower + 1] - table[lower]) * fraction;
    }
    return result;
}

} // namespace colormgmt
