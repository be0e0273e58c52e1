#include "calibrator/state/ChosenTargets.h"

#include "calibrator/core/Utils.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/RecordFileName.h"
#include "platform/display/DisplayServices.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixErrors.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/TargetFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace ChosenTargets {

namespace {

QDir Folder() {
    return QDir(PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder())
                    .filePath(QStringLiteral("ChosenTargets")));
}

// The key the display's target is kept under: its UUID, or its name when it has none.
QString KeyOf(const Lutrix& display) {
    QString key;
    display.GetDeviceUUIDString(key);
    if (key.trimmed().isEmpty())
        display.GetMonitorName(key);
    return key;
}

// The file name of a key as it was always made: the key cleaned for a file name; "" when nothing is left.
QString PlainName(const QString& key) {
    const QString cleaned = RecordFileName::Clean(key, RecordFileName::kMaxDisplayNameBytes).trimmed();
    return cleaned.isEmpty() ? QString() : cleaned + QStringLiteral(".tgt");
}

// The end a name is given when cleaning would change its key: "~" and 16 hexadecimal digits of the key's digest.
const QRegularExpression& DigestEnd() {
    static const QRegularExpression end(QStringLiteral("~[0-9a-f]{16}$"));
    return end;
}

// The file name of a key: the plain name when cleaning leaves the key as it is (such names are the keys themselves,
// so no two keys share one); otherwise what cleaning leaves, "~" and the start of the key's digest, so that keys
// that clean to one name ("CV/241", "CV241") or to nothing keep files of their own. "" only for an empty key.
QString FileName(const QString& key) {
    if (key.isEmpty())
        return QString();
    const QString plain = PlainName(key);
    if (plain == key + QStringLiteral(".tgt") && !DigestEnd().match(key).hasMatch())
        return plain;
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    return RecordFileName::Clean(key, RecordFileName::kMaxDisplayNameBytes).trimmed() + QLatin1Char('~') + digest +
           QStringLiteral(".tgt");
}

// The display's file; "" for a display that has neither a UUID nor a name.
QString PathOf(const Lutrix& display) {
    const QString name = FileName(KeyOf(display));
    return name.isEmpty() ? QString() : Folder().filePath(name);
}

// The files a display's target may have been kept in before, best first: the plain name of a key that now has a
// name of its own (when no other display's key leads to that name as well), and for a display that shares its
// identity with another display the file kept under that identity before the displays were told apart (both
// displays showed that target then).
QStringList EarlierPathsOf(const Lutrix& display, const LutrixTracker& displays) {
    QStringList paths;
    const QString key = KeyOf(display);
    const QString plain = PlainName(key);
    if (!plain.isEmpty() && plain != FileName(key)) {
        bool shared = false;
        for (std::shared_ptr<Lutrix> d = displays.GetFirstGammaObject(); d; d = displays.GetNextGammaObject(d)) {
            const QString other = KeyOf(*d);
            if (d.get() != &display && (PlainName(other) == plain || FileName(other) == plain))
                shared = true;
        }
        if (!shared)
            paths << Folder().filePath(plain);
    }
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(display.GetMonitorHandle());
    if (active && active->sharedIdentity) {
        const QString name = FileName(active->identity);
        if (!name.isEmpty())
            paths << Folder().filePath(name);
    }
    return paths;
}

// Whether the display's profile was written after the file: a calibration made since, whose target stands.
bool ProfileIsNewer(const Lutrix& display, const QFileInfo& file) {
    QString profile;
    display.GetProfilePath(profile);
    if (display.HasBeenCalibrated() != 1 || profile.isEmpty())
        return false;
    const QFileInfo info(profile);
    return info.isFile() && info.lastModified() > file.lastModified();
}

// The number in the C locale, without trailing zeros after at most the given decimals.
QString Short(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// The untitled name, with its ".tgt" or without.
bool IsUntitled(const QString& name) {
    return Utils::IsUntitledTargetName(name.endsWith(QStringLiteral(".tgt"), Qt::CaseInsensitive) ? name.chopped(4)
                                                                                                  : name);
}

} // namespace

QString NameInRecord(const Lutrix& display) {
    const QString name = display.GetTargetName();
    if (!name.trimmed().isEmpty() && !IsUntitled(name))
        return name;
    const QString native = QStringLiteral("Native");
    const double gamma = display.GetTargetGamma();
    QString text;
    if (gamma == -1.0) {
        text = display.GetCurveName();
        if (text.endsWith(QStringLiteral(".crv"), Qt::CaseInsensitive))
            text.chop(4);
    } else {
        text = gamma == 0.0 ? native : Short(gamma, 2);
    }
    const int64_t kelvin = display.GetTargetKelvin();
    text += QLatin1Char('-');
    if (kelvin == -1) {
        text += native;
    } else if (kelvin < 0) {
        text += QStringLiteral("D%1").arg(-kelvin, 2, 10, QLatin1Char('0'));
    } else if (kelvin == 0) {
        XYZColor white{};
        display.GetTargetWhitePoint(white);
        const double sum = white.X + white.Y + white.Z;
        text +=
            sum > 0.0 ? QStringLiteral("x%1 y%2").arg(white.X / sum, 0, 'f', 4).arg(white.Y / sum, 0, 'f', 4) : native;
    } else {
        text += QString::number(kelvin);
    }
    const double luminance = display.GetTargetWhiteLuminance();
    if (display.mLuminanceMode == lutrix::LuminanceMode::Measured && luminance > 0.0)
        text += QLatin1Char(' ') + Short(luminance, 1);
    return text;
}

void Keep(const LutrixTracker& displays) {
    for (std::shared_ptr<Lutrix> d = displays.GetFirstGammaObject(); d; d = displays.GetNextGammaObject(d)) {
        const QString path = PathOf(*d);
        QString name;
        d->GetMonitorName(name);
        QString why;
        if (path.isEmpty()) {
            why = QStringLiteral("the display has neither an identity nor a name to keep it under");
        } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            why = QFileInfo(path).absolutePath() + QStringLiteral(": the folder cannot be made");
        } else {
            switch (files::WriteStore(path, d->ChosenTargetDocument(), &why)) {
            case files::StoreWrite::Written:
            case files::StoreWrite::StillReadOnly:
                continue;
            case files::StoreWrite::ReadOnly:
                // Said once, as every store says it, until the file may be written again.
                framework::ShowMessageBox(
                    QStringLiteral("The chosen-target file \"%1\" is read-only, so it is left as it is. The target "
                                   "chosen for the display \"%2\" is not kept for the next start.")
                        .arg(path, name));
                continue;
            case files::StoreWrite::Failed:
                break;
            }
        }
        framework::ShowMessageBox(QStringLiteral("The target chosen for the display \"%1\" could not be kept for "
                                                 "the next start (%2).")
                                      .arg(name, why));
    }
}

void TakeBack(const LutrixTracker& displays) {
    for (std::shared_ptr<Lutrix> d = displays.GetFirstGammaObject(); d; d = displays.GetNextGammaObject(d)) {
        QString path = PathOf(*d);
        if (path.isEmpty())
            continue;
        if (!QFileInfo(path).isFile()) {
            path.clear();
            for (const QString& earlier : EarlierPathsOf(*d, displays))
                if (QFileInfo(earlier).isFile()) {
                    path = earlier;
                    break;
                }
        }
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || ProfileIsNewer(*d, file))
            continue;
        const std::optional<QByteArray> bytes = files::ReadCapped(path, lutrix::kMaxTargetFileBytes);
        if (!bytes)
            continue;
        // A target the target windows could not have set is refused, and the display's target stays as it is.
        LutrixTarget target;
        lutrix::DisplayModes modes;
        QString problem;
        if (lutrix::ReadChosenTargetDocument(*bytes, target, modes, &problem) != lutrix::kSuccess) {
            QString name;
            d->GetMonitorName(name);
            framework::ShowMessageBox(
                QStringLiteral("The target kept for the display \"%1\" in \"%2\" is not taken back: %3. The "
                               "display keeps the target it has.")
                    .arg(name, path,
                         problem.isEmpty() ? QStringLiteral("the file cannot be read as a target") : problem));
            continue;
        }
        d->TakeChosenTarget(*bytes);
    }
}

} // namespace ChosenTargets
