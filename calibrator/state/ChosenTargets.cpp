#include "calibrator/state/ChosenTargets.h"

#include "calibrator/core/Utils.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/RecordFileName.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/CappedRead.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"
#include "plugins/lutrix/TargetFile.h"

#include <QDir>
#include <QFileInfo>

namespace ChosenTargets {

namespace {

QDir Folder() {
    return QDir(PreferencesUtils::GetFolderItemForDataFolder(Utils::GetApplicationNameForPrefsFolder())
                    .filePath(QStringLiteral("ChosenTargets")));
}

// The display's file; "" for a display that has neither a UUID nor a name.
QString PathOf(const Lutrix& display) {
    QString key;
    display.GetDeviceUUIDString(key);
    if (key.trimmed().isEmpty())
        display.GetMonitorName(key);
    key = RecordFileName::Clean(key, RecordFileName::kMaxDisplayNameBytes).trimmed();
    return key.isEmpty() ? QString() : Folder().filePath(key + QStringLiteral(".tgt"));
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
        if (path.isEmpty())
            continue;
        QString why;
        if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
            why = QFileInfo(path).absolutePath() + QStringLiteral(": the folder cannot be made");
        } else if (files::WriteStore(path, d->ChosenTargetDocument(), &why) != files::StoreWrite::Failed) {
            continue;
        }
        QString name;
        d->GetMonitorName(name);
        framework::ShowMessageBox(QStringLiteral("The target chosen for the display \"%1\" could not be kept for "
                                                 "the next start (%2).")
                                      .arg(name, why));
    }
}

void TakeBack(const LutrixTracker& displays) {
    for (std::shared_ptr<Lutrix> d = displays.GetFirstGammaObject(); d; d = displays.GetNextGammaObject(d)) {
        const QString path = PathOf(*d);
        const QFileInfo file(path);
        if (path.isEmpty() || !file.isFile() || ProfileIsNewer(*d, file))
            continue;
        if (const std::optional<QByteArray> bytes = files::ReadCapped(path, lutrix::kMaxTargetFileBytes))
            d->TakeChosenTarget(*bytes);
    }
}

} // namespace ChosenTargets
