#include "common/network/ShareInfo.h"

#include "common/network/NetworkSettings.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"
#include "common/records/MonitorList.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace ShareInfo {

namespace {

Program gProgram;

// The pending error and the name of the report last written.
bool mWasError = false;
int64_t mErrorCode = 0;
QString mErrorMessage;
QString mErrorWhere;
QString mExceptionType;
QString mErrorStack;
QString mErrorRawStack;
QString mXmlFilename;

// No report comes near this; os-release neither.
constexpr qint64 kMaxSmallFileBytes = 64 * 1024;

QString ReportFolderPath() {
    return PreferencesUtils::UserPreferencesFolder() + QStringLiteral("/Corvane/") + gProgram.prefsFolderName +
           QStringLiteral("/ShareInfo");
}

// Names of one character are left alone: they would only blot out letters of the messages. Longest first, so that
// a full host name goes before its short form.
QStringList Names(const QStringList& names) {
    QStringList kept;
    for (const QString& name : names)
        if (name.trimmed().size() > 1 && !kept.contains(name.trimmed(), Qt::CaseInsensitive))
            kept << name.trimmed();
    std::sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return kept;
}

// The login, from the user database and the environment.
QStringList LoginNames() {
    QStringList names{qEnvironmentVariable("USER"), qEnvironmentVariable("LOGNAME")};
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        names << QString::fromLocal8Bit(entry->pw_name);
    return Names(names);
}

// The computer's host name: full, short (up to its first ".") and the short name's first part before a "-" or "_"
// ("alice" of "alice-laptop.local"), the part that most often names the owner. That part counts from three
// characters on and with a letter in it: one of one or two characters ("pc") or of digits alone stands as a word in
// ordinary messages and figures and names nobody, so withholding it would only blot out their words; the later parts
// ("laptop", "box") are left for the same reason. Like every name, it is replaced only where it stands as a word.
QStringList HostNames() {
    QStringList names;
    for (const QString& host : {QSysInfo::machineHostName(), qEnvironmentVariable("HOSTNAME")}) {
        const QString shortName = host.trimmed().section(QLatin1Char('.'), 0, 0);
        names << host << shortName;
        const QString first = shortName.section(QRegularExpression(QStringLiteral("[-_]")), 0, 0);
        if (first.size() >= 3 && first.contains(QRegularExpression(QStringLiteral("\\p{L}"))))
            names << first;
    }
    return Names(names);
}

// The home folder in its spellings: as the environment gives it, resolved, and as the user database has it, and
// /home/<login> for each of the user's login names (another home than the current one may still hold the user's files).
QStringList HomeFolders() {
    QStringList homes{QDir::homePath(), QDir(QDir::homePath()).canonicalPath()};
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        homes << QString::fromLocal8Bit(entry->pw_dir);
    for (const QString& login : LoginNames())
        if (!login.contains(QLatin1Char('/')))
            homes << QStringLiteral("/home/") + login;
    QStringList kept;
    for (QString home : homes) {
        while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
            home.chop(1);
        if (home.size() > 1 && !kept.contains(home, Qt::CaseInsensitive))
            kept << home;
    }
    std::sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return kept;
}

bool IsOneOf(QChar c, QStringView set) { return set.contains(c); }

// The length of the path separator at i: "/", "\\" (as other systems write paths and JSON escapes "/" as "\\/") or
// the percent-encoded "%2F"; 0 when there is none.
qsizetype SeparatorAt(QStringView text, qsizetype i) {
    if (i < text.size() && (text[i] == QLatin1Char('/') || text[i] == QLatin1Char('\\')))
        return 1;
    if (i + 2 < text.size() && text[i] == QLatin1Char('%') && text[i + 1] == QLatin1Char('2') &&
        (text[i + 2] == QLatin1Char('F') || text[i + 2] == QLatin1Char('f')))
        return 3;
    return 0;
}

bool EndsWithSeparator(QStringView text, qsizetype end) {
    return (end >= 1 && (text[end - 1] == QLatin1Char('/') || text[end - 1] == QLatin1Char('\\'))) ||
           (end >= 3 && text.mid(end - 3, 3).compare(u"%2F", Qt::CaseInsensitive) == 0);
}

// Where the run of separators starting at i ends (i itself when there is none); a "." between two separators names
// the same folder and belongs to the run ("/home/./<login>").
qsizetype SkipSeparators(QStringView text, qsizetype i) {
    for (;;) {
        if (const qsizetype length = SeparatorAt(text, i)) {
            i += length;
        } else if (i < text.size() && text[i] == QLatin1Char('.') && EndsWithSeparator(text, i) &&
                   SeparatorAt(text, i + 1)) {
            ++i;
        } else {
            return i;
        }
    }
}

// A character that continues a word or a file name: a path that such a character comes before is part of a longer
// one, and a name that such a character follows is a longer name.
bool IsNameCharacter(QChar c) { return c.isLetterOrNumber() || IsOneOf(c, u"_-.~"); }

// Where the home folder's path starts at i ends, its separators any number of "/" or "%2F" and its names in any case;
// -1 when no home path starts there.
qsizetype HomeEnd(QStringView text, qsizetype i, const QStringList& parts) {
    for (const QString& part : parts) {
        const qsizetype after = SkipSeparators(text, i);
        if (after == i || text.mid(after, part.size()).compare(part, Qt::CaseInsensitive) != 0)
            return -1;
        i = after + part.size();
    }
    return i < text.size() && IsNameCharacter(text[i]) ? -1 : i;
}

// Where one name of a path, starting at from, stops: at a separator, a line end, a quote, a bracket or bar, or a
// ":", ";" or "," followed by a blank or the end (as messages put them after a path).
qsizetype NameStop(QStringView text, qsizetype from) {
    qsizetype stop = from;
    while (stop < text.size()) {
        const QChar c = text[stop];
        if (SeparatorAt(text, stop) || IsOneOf(c, u"\n\r\"'<>()[]{}|"))
            break;
        if (IsOneOf(c, u":;,") && (stop + 1 == text.size() || text[stop + 1].isSpace()))
            break;
        ++stop;
    }
    return stop;
}

// Where the path whose names start at from ends, name by name: a name holding a file's extension that a blank, a
// closing mark or the end follows ends the path right after that extension; a name a separator follows goes on to
// the next one unless a blank ends it; a last name without an extension ends at its first blank unless a closing mark
// ends it, so that the message's words after a path stay. extension receives the file's extension with its dot, or
// nothing.
qsizetype PathEnd(QStringView text, qsizetype from, QString& extension) {
    static const QRegularExpression fileExtension(
        QStringLiteral("\\.[A-Za-z0-9]{1,8}(?=$|[\\s)\\]}|>\"':;,!?]|\\.(?:$|\\s))"));
    extension.clear();
    for (qsizetype start = from;;) {
        const qsizetype stop = NameStop(text, start);
        const QStringView name = text.mid(start, stop - start);
        const bool separatorFollows = SeparatorAt(text, stop) > 0;
        QRegularExpressionMatchIterator matches = fileExtension.globalMatch(name.toString());
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            // A dot that ends a folder's name is no file's extension.
            if (separatorFollows && match.capturedEnd() == name.size())
                break;
            extension = match.captured();
            return start + match.capturedEnd();
        }
        static const QRegularExpression space(QStringLiteral("\\s"));
        const qsizetype blank = name.toString().indexOf(space);
        if (separatorFollows && (name.isEmpty() || !name.back().isSpace())) {
            start = SkipSeparators(text, stop);
            continue;
        }
        const bool closed = stop < text.size() && !separatorFollows;
        return blank < 0 || closed ? stop : start + blank;
    }
}

// The rest of a path under the home folder, from the separator or end at end on, written "~/…" and its file's
// extension, or "~" for the folder itself; returns where the path ends.
qsizetype AppendHidden(QString& result, QStringView text, qsizetype end) {
    if (!SeparatorAt(text, end)) {
        result += QLatin1Char('~');
        return end;
    }
    QString extension;
    const qsizetype done = PathEnd(text, SkipSeparators(text, end), extension);
    result += QStringLiteral("~/\u2026") + extension;
    return done;
}

// Whether a path starting at i begins there: nothing but a word is glued to it ("Saved/home/…"), not the folders of
// a longer path ("/media/home/…").
bool PathStartsAt(QStringView text, qsizetype i) {
    while (i > 0 && IsNameCharacter(text[i - 1]) && !EndsWithSeparator(text, i))
        --i;
    return !EndsWithSeparator(text, i);
}

// Every path under home written "~/…" and its file's extension; home alone becomes "~". The home folder counts where
// a run of separators starts it and it starts a path (PathStartsAt), and ends at a separator or where no name
// character follows.
QString HidePathsUnder(const QString& text, const QString& home) {
    const QStringList parts = home.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return text;
    QString result;
    qsizetype done = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!SeparatorAt(text, at) || !PathStartsAt(text, at))
            continue;
        // A URL's "//" after its scheme ("file:///home/...") stays.
        const qsizetype start =
            at > 0 && text[at - 1] == QLatin1Char(':') && QStringView(text).mid(at, 2) == u"//" ? at + 2 : at;
        const qsizetype end = HomeEnd(text, start, parts);
        if (end < 0)
            continue;
        result += QStringView(text).mid(done, start - done);
        done = AppendHidden(result, text, end);
        at = done - 1;
    }
    return result + text.mid(done);
}

// Every path written from the home folder's short forms "~" and "~<login>" as HidePathsUnder writes it. "~" and a
// name of another user ("~guest/…") stay.
QString HideTildePaths(const QString& text, const QStringList& logins) {
    QString result;
    qsizetype done = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != QLatin1Char('~'))
            continue;
        qsizetype end = at + 1;
        for (const QString& login : logins) {
            const qsizetype after = end + login.size();
            if (QStringView(text).mid(end, login.size()).compare(login, Qt::CaseInsensitive) == 0 &&
                (after == text.size() || !IsNameCharacter(text[after]))) {
                end = after;
                break;
            }
        }
        if (end == at + 1 && !SeparatorAt(text, end))
            continue;
        result += QStringView(text).mid(done, at - done);
        done = AppendHidden(result, text, end);
        at = done - 1;
    }
    return result + text.mid(done);
}

// The words the report being built withholds (see Withhold).
QStringList gWithheld;

// Every name of names, wherever it stands as a word of its own (letters and digits around it make a longer word; a
// "_" or "." joins words), written as placeholder.
void ReplaceWords(QString& text, const QStringList& names, const QString& placeholder) {
    for (const QString& name : names) {
        const QRegularExpression word(QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(name) +
                                          QStringLiteral("(?![\\p{L}\\p{N}])"),
                                      QRegularExpression::CaseInsensitiveOption);
        text.replace(word, placeholder);
    }
}

} // namespace

Program SetProgram(Program program) {
    std::swap(gProgram, program);
    return program;
}

void Withhold(const QString& word) {
    const QString trimmed = word.trimmed();
    if (trimmed.size() <= 1 || gWithheld.contains(trimmed, Qt::CaseInsensitive))
        return;
    // A text that already went through WithoutPersonalData holds the word in that form, which is withheld too (but
    // for a word that is the login or host name alone: those have their own mark).
    QStringList words{trimmed};
    const QString scrubbed = WithoutPersonalData(trimmed);
    if (scrubbed != trimmed && scrubbed != QLatin1String("(user)") && scrubbed != QLatin1String("(host)"))
        words << scrubbed;
    // Longest first, so that a longer word goes before a shorter one it holds.
    gWithheld = Names(gWithheld + words);
}

QString WithoutPersonalData(const QString& text) {
    QString result = text;
    for (const QString& home : HomeFolders())
        result = HidePathsUnder(result, home);
    result = HideTildePaths(result, LoginNames());
    // The host and login names wherever they stand as a word of their own, in a path or in a sentence.
    ReplaceWords(result, HostNames(), QStringLiteral("(host)"));
    ReplaceWords(result, LoginNames(), QStringLiteral("(user)"));
    return result;
}

namespace {

// The text without the words the report withholds and without personal data. The words go first, whole: a name
// that holds the login ("Acme proof for <login>") would otherwise leave with only the login taken out.
QString WithoutWithheld(const QString& text) {
    QString result = text;
    ReplaceWords(result, gWithheld, QStringLiteral("(withheld)"));
    return WithoutPersonalData(result);
}

// Every text of the document passed through WithoutWithheld, also those of nodes copied in from other documents.
void HidePersonalData(QDomNode node) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isCharacterData()) {
            QDomCharacterData data = child.toCharacterData();
            data.setData(WithoutWithheld(data.data()));
        } else {
            const QDomNamedNodeMap attributes = child.attributes();
            for (int i = 0; i < attributes.count(); ++i) {
                QDomAttr attribute = attributes.item(i).toAttr();
                attribute.setValue(WithoutWithheld(attribute.value()));
            }
            HidePersonalData(child);
        }
    }
}

} // namespace

void AddTextElement(QDomDocument& document, QDomNode& parent, const QString& name, const QString& text) {
    QDomElement element = document.createElement(name);
    element.appendChild(document.createTextNode(WithoutWithheld(text)));
    parent.appendChild(element);
}

QDomElement AddElement(QDomDocument& document, QDomNode& parent, const QString& name) {
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    return element;
}

void AppendXML(QDomDocument& document, const QDomNode& node) {
    document.documentElement().appendChild(document.importNode(node, true));
}

QString VersionNumbers(const QString& version) {
    static const QRegularExpression number(QStringLiteral("^\\d+"));
    const QStringList fields = version.trimmed().split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch match = number.match(fields.value(i));
        numbers << (match.hasMatch() ? QString::number(match.captured().toLongLong()) : QStringLiteral("0"));
        if (!match.hasMatch() || match.capturedLength() != fields.value(i).size()) {
            // Anything after the first non-number field is no version number.
            for (++i; i < 3; ++i)
                numbers << QStringLiteral("0");
        }
    }
    return numbers.join(QLatin1Char('.'));
}

QString GetOSVersion(const QString& osReleasePath) {
    const QStringList paths =
        osReleasePath.isEmpty() ? QStringList{QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}
                                : QStringList{osReleasePath};
    for (const QString& path : paths) {
        const std::optional<QByteArray> bytes = files::ReadCapped(path, kMaxSmallFileBytes);
        if (!bytes)
            continue;
        QHash<QString, QString> values;
        for (const QString& line : QString::fromUtf8(*bytes).split(QLatin1Char('\n'))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals <= 0 || line.startsWith(QLatin1Char('#')))
                continue;
            QString value = line.mid(equals + 1).trimmed();
            if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            values.insert(line.left(equals).trimmed(), value);
        }
        if (!values.value(QStringLiteral("PRETTY_NAME")).isEmpty())
            return values.value(QStringLiteral("PRETTY_NAME"));
        const QString named =
            (values.value(QStringLiteral("NAME")) + QLatin1Char(' ') + values.value(QStringLiteral("VERSION_ID")))
                .trimmed();
        if (!named.isEmpty())
            return named;
    }
    return (QStringLiteral("Linux ") + QSysInfo::kernelVersion()).trimmed();
}

bool GetAdministratorStatus() {
    if (geteuid() == 0)
        return true;
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> groups(size_t(std::max(count, 0)) + 1);
    const int got = getgroups(count, groups.data());
    groups.resize(size_t(std::max(got, 0)));
    groups.push_back(getegid());
    for (const gid_t id : groups) {
        if (const group* entry = getgrgid(id); entry && entry->gr_name) {
            const QLatin1String name(entry->gr_name);
            if (name == QLatin1String("sudo") || name == QLatin1String("wheel"))
                return true;
        }
    }
    return false;
}

QString DefMonitorType(const Lutrix& display) {
    using lutrix::MonitorType;
    switch (display.GetMonitorType()) {
    case MonitorType::LCD:
        return QStringLiteral("LCD");
    case MonitorType::CRT:
        return QStringLiteral("CRT");
    case MonitorType::Projector:
        return QStringLiteral("Projector");
    case MonitorType::Laptop:
        return QStringLiteral("Laptop");
    default:
        return QStringLiteral("Unknown (") + QString::number(lutrix::Number(display.GetMonitorType())) +
               QLatin1Char(')');
    }
}

QString CreateUniqueName(const QString& extension, const QDateTime& now) {
    const QDate d = now.date();
    const QTime t = now.time();
    return QStringLiteral("%1.%2.%3-%4.%5.%6.%7")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(extension);
}

void AddApplication(QDomDocument& document, QDomElement& parent) {
    QDomElement application = AddElement(document, parent, QStringLiteral("Application"));
    AddTextElement(document, application, QStringLiteral("Name"), gProgram.name);
    AddTextElement(document, application, QStringLiteral("Version"), VersionNumbers(gProgram.version));
    AddTextElement(document, application, QStringLiteral("Language"), gProgram.language);
}

void AddOS(QDomDocument& document, QDomElement& parent, Lutrix* display) {
    QDomElement os = AddElement(document, parent, QStringLiteral("OperatingSystem"));
    AddTextElement(document, os, QStringLiteral("Platform"), QStringLiteral("Linux"));
    AddTextElement(document, os, QStringLiteral("Version"), GetOSVersion());
    AddTextElement(document, os, QStringLiteral("IsAdministrator"),
                   GetAdministratorStatus() ? QStringLiteral("True") : QStringLiteral("False"));
    // The network hardware address identifies the computer: the receiver keeps its field, the report never fills it.
    AddTextElement(document, os, QStringLiteral("MAC"), QString());
    QString profile;
    if (display)
        display->GetProfilePath(profile);
    AddTextElement(document, os, QStringLiteral("ProfilePath"), profile);
    AddTextElement(document, os, QStringLiteral("MacModel"), display::DisplayServices::MachineModel());
}

QDomElement AddMonitor(QDomDocument& document, QDomElement& parent, Lutrix& display) {
    QDomElement monitor = AddElement(document, parent, QStringLiteral("Monitor"));
    const auto field = [&](const char* element, const char* key) {
        AddTextElement(document, monitor, QLatin1String(element),
                       DisplayInfo::GetValue(&display, QLatin1String(key), QString()));
    };
    field("SystemName", "DisplayName");
    // The name the user gave the display, the profile's name the user typed and the sensor's serial may name a
    // person, a client or one user's instrument: no text of the report holds them.
    for (const char* key : {"DisplayNameUser", "ProfileName", "SensorSN"})
        Withhold(DisplayInfo::GetValue(&display, QLatin1String(key), QString()));
    // The receiver keeps the field of the display's own name, empty.
    AddTextElement(document, monitor, QStringLiteral("UserName"), QString());
    field("Manufacturer", "Manufacturer");
    field("Model", "Model");
    AddTextElement(document, monitor, QStringLiteral("Type"), DefMonitorType(display));
    for (const char* key :
         {"ResolutionHorizontal", "ResolutionVertical", "ColorDepth", "Gamut", "Backlight", "Key", "VID", "PID"})
        field(key, key);
    AddTextElement(document, monitor, QStringLiteral("MonitorList"),
                   QString::number(MonitorList::SensorMode(&display)));
    return monitor;
}

std::vector<Lutrix*> ReportedDisplays(Lutrix* display, const LutrixTracker* tracker) {
    if (display)
        return {display};
    std::vector<Lutrix*> displays;
    if (!tracker)
        return displays;
    DisplayInfo::UpdateGammaObjects(tracker);
    for (std::shared_ptr<Lutrix> each = tracker->GetFirstGammaObject(); each; each = tracker->GetNextGammaObject(each))
        displays.push_back(each.get());
    return displays;
}

void AddHardware(QDomDocument& document, QDomElement& parent, const Lutrix* current, const LutrixTracker* tracker) {
    const auto record = [current](const char* key) {
        return current ? DisplayInfo::GetValue(current, QLatin1String(key), QString()) : QString();
    };
    const QString version = record("SensorVersion");
    Withhold(record("SensorSN"));
    QDomElement hardware = AddElement(document, parent, QStringLiteral("Hardware"));
    AddTextElement(document, hardware, QStringLiteral("NumberOfMonitors"),
                   QString::number(tracker ? tracker->GetCount() : 0));
    // The sensor's serial tells one user's instrument from all others: the receiver keeps the field, empty.
    AddTextElement(document, hardware, QStringLiteral("SensorSerialNumber"), QString());
    AddTextElement(document, hardware, QStringLiteral("SensorVersion"), version);
    AddTextElement(document, hardware, QStringLiteral("SensorMode"), record("SensorMode"));
}

void AddError(QDomDocument& document, QDomElement& parent) {
    QDomElement error = AddElement(document, parent, QStringLiteral("Error"));
    AddTextElement(document, error, QStringLiteral("Where"), mErrorWhere);
    AddTextElement(document, error, QStringLiteral("Date"), QString::number(UnixTime()));
    AddTextElement(document, error, QStringLiteral("Code"), QString::number(mErrorCode));
    AddTextElement(document, error, QStringLiteral("Message"), mErrorMessage);
    AddTextElement(document, error, QStringLiteral("ExceptionType"), mExceptionType);
    AddTextElement(document, error, QStringLiteral("Stack"), mErrorStack);
    AddTextElement(document, error, QStringLiteral("RawStack"), mErrorRawStack);
}

QDomDocument CreateRecord(Lutrix* display, const QDomDocument* extra) {
    if (!gProgram.writeType || !gProgram.createRecord)
        throw std::logic_error("ShareInfo: no section writer installed");
    gWithheld.clear();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Report"));
    document.appendChild(root);
    gProgram.writeType(document, mWasError);
    AddTextElement(document, root, QStringLiteral("Version"), QStringLiteral("1.0"));
    AddTextElement(document, root, QStringLiteral("DateUnix"), QString::number(UnixTime()));
    AddTextElement(document, root, QStringLiteral("DateText"),
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    AddApplication(document, root);
    AddOS(document, root, display);
    gProgram.createRecord(document, root, display, extra);
    if (mWasError) {
        AddError(document, root);
        mWasError = false;
    }
    HidePersonalData(document);
    return document;
}

void WriteFile(Lutrix* display, const QString& name, const QDomDocument* extra) {
    // Whatever fails, no report is found until a write succeeds: an older report is never sent for this one.
    mXmlFilename.clear();
    try {
        const QDomDocument document = CreateRecord(display, extra);
        const QByteArray text = document.toByteArray(2);
        if (text.isEmpty())
            return;
        if (!QDir().mkpath(ReportFolderPath()))
            return;
        if (!files::WriteAtomic(ReportFolderPath() + QLatin1Char('/') + name + QStringLiteral(".xml"), text))
            return;
        mXmlFilename = name;
    } catch (...) {
        // DebugBuild: ShareInfo.WriteFile-UnhandledException; nothing is reported to the caller.
    }
}

std::optional<QFileInfo> FindXML() {
    if (mXmlFilename.isEmpty())
        return std::nullopt;
    const QFileInfo file(ReportFolderPath() + QLatin1Char('/') + mXmlFilename + QStringLiteral(".xml"));
    if (!file.exists())
        return std::nullopt;
    return file;
}

void SetError(int64_t code, const QString& message, const QString& where, const QString& exceptionType,
              const QStringList& stack, const QStringList& rawStack) {
    mWasError = true;
    mErrorWhere = where;
    mExceptionType = exceptionType;
    mErrorMessage = message;
    mErrorCode = code;
    mErrorStack = stack.isEmpty() ? QStringLiteral("-NoStackDump-") : stack.join(QLatin1Char('\n'));
    mErrorRawStack = rawStack.isEmpty() ? QStringLiteral("-NoRawStackDump-") : rawStack.join(QLatin1Char('\n'));
}

QString SendReport(Lutrix* display, const QString& name, bool error, const QDomDocument* extra) {
    WriteFile(display, name, extra);
    return SendXML(FindXML(), error);
}

} // namespace ShareInfo
