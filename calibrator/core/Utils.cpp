/*
 * Supplies naming, number reading, cursor and luminance text helpers as free functions. The names
 * of the application and its preferences folders all come from one call on the executable's
 * display name, so they change together. The cursor functions share two flags: CursorHide checks
 * both before touching Qt's override cursor, and CursorShow acts only after a hide.
 */
#include "calibrator/core/Utils.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/prefs/PreferencesUtils.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>

// The version text of this build; the build may pass its own.
#ifndef TAMSIN_VERSION
#define TAMSIN_VERSION "1.0.0"
#endif

namespace Utils {

bool mCursorHidden = false;
bool mCursorLockedOn = false;

namespace {

// Reads with the C locale, so the decimal mark is a full stop whatever the user's language; text
// that is no number gives 0.
double ToDouble(const QString& field) { return QLocale::c().toDouble(field.trimmed()); }

} // namespace

QString GetApplicationName(bool removeBlanks) {
    return ApplicationNameFromDisplayName(PreferencesUtils::ExecutableDisplayName(), removeBlanks);
}

QString GetApplicationNameForPrefsFolder() { return GetApplicationName(false); }

QString GetApplicationNameForRavelPrefsFolder() { return GetApplicationNameForPrefsFolder(); }

QString GetApplicationVersion() {
    const QString set = QCoreApplication::applicationVersion();
    return set.isEmpty() ? QStringLiteral(TAMSIN_VERSION) : set;
}

QString GetComputerName() { return GetComputerNameMacintosh(); }

QString GetComputerNameMacintosh() {
    // Room for the longest name, its terminator and one spare byte, which gethostname is not
    // given.
    std::array<char, HOST_NAME_MAX + 2> buffer{};
    if (gethostname(buffer.data(), buffer.size() - 1) != 0)
        return QStringLiteral("-computerName-");
    buffer.back() = '\0'; // a truncated name need not be terminated
    return QString::fromLocal8Bit(buffer.data());
}

int64_t SScanfDouble_(const QString& text, const QString& pattern, double& value) {
    Q_UNUSED(pattern);
    // Empty fields are kept: "L  5" with two blanks splits into "L", "" and "5", so value becomes
    // 0 and the answer is still 1.
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.size() < 2)
        return 0;
    value = ToDouble(fields[1]);
    return 1;
}

int64_t SScanfDouble2_(const QString& text, const QString& pattern, double& first, double& second) {
    Q_UNUSED(pattern);
    const QStringList fields = text.split(QLatin1Char(' '));
    if (fields.size() < 4)
        return 0;
    first = ToDouble(fields[1]);
    second = ToDouble(fields[3]);
    return 2;
}

// A name made only of these characters ends up empty.
void ValidateFileName(QString& name) {
    for (const QChar c : {QChar(u'\\'), QChar(u'/'), QChar(u':'), QChar(u'*'), QChar(u'?'), QChar(u'"'), QChar(u'<'),
                          QChar(u'>'), QChar(u'|')})
        name.remove(c);
}

void CursorHide(bool releaseLock) {
    if (releaseLock)
        mCursorLockedOn = false;
    if (mCursorHidden || mCursorLockedOn)
        return;
    mCursorHidden = true;
    // The override cursor needs a GUI application; without one only the flags change.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

void CursorShow(bool lockShown) {
    if (!mCursorHidden)
        return;
    mCursorHidden = false;
    // Removes the one override that CursorHide pushed; Qt keeps these on a stack, so the calls
    // must stay paired, which mCursorHidden ensures.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    mCursorLockedOn = lockShown;
}

double CurLumUnits(double luminance) { return luminance; }

QString LuminanceText(double luminance, int minDecimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(luminance, 'f', QLocale::FloatingPointShortest);
    if (minDecimals <= 0 || !std::isfinite(luminance))
        return text;
    const QString mark = locale.decimalPoint();
    qsizetype at = text.indexOf(mark);
    if (at < 0) {
        text += mark;
        at = text.size() - mark.size();
    }
    // With 150.5, a full stop as mark and minDecimals 3, at is 3 and decimals is 5 - 3 - 1 = 1, so
    // two zeros are added: "150.500".
    const qsizetype decimals = text.size() - at - mark.size();
    if (decimals < minDecimals)
        text += QString(minDecimals - decimals, locale.zeroDigit().at(0));
    return text;
}

bool IsUntitledTargetName(const QString& name) {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("fr"),    QStringLiteral("de"),
                                       QStringLiteral("it"), QStringLiteral("es"),    QStringLiteral("ja"),
                                       QStringLiteral("ko"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW"),
                                       QStringLiteral("ru")};
    for (const QString& language : languages) {
        const QString untitled = Tolva3_10_Strings::IDS_UntitledTarget(language);
        // Drops the four characters of ".tgt"; min keeps chopped() within the length of a shorter
        // text.
        if (untitled.chopped(std::min<qsizetype>(4, untitled.size())).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void DebugMsgBox(const QString& text) { Q_UNUSED(text); }

} // namespace Utils
