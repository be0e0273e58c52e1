/*
 * Supplies button captions, rendering-intent names, error texts and choice lists that are not tied
 * to one screen, each through a single l10n::Lookup call. Most results can be shown as they are,
 * but the animation lists pack several entries into one string that the caller must split. The
 * order of those entries is part of the contract, since an index is the only link between an entry
 * and its meaning.
 */
#include "calibrator/texts/Kestra_21_Strings.h"

#include "platform/l10n/Localization.h"

namespace Kestra_21_Strings {

QString kSaveAs(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kSaveAs"), QStringLiteral(u"Save As..."), language);
}

QString kOK(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kOK"), QStringLiteral(u"OK"), language);
}

QString kCancel(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kCancel"), QStringLiteral(u"Cancel"), language);
}

QString kHelp(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kHelp"), QStringLiteral(u"Help"), language);
}

QString kProfilingLocationThisUser(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kProfilingLocationThisUser"),
                        QStringLiteral(u"This user only"), language);
}

QString kProfilingLocationAllUsers(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kProfilingLocationAllUsers"), QStringLiteral(u"All users"),
                        language);
}

QString kReset(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kReset"), QStringLiteral(u"Reset"), language);
}

QString kSaturation(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kSaturation"), QStringLiteral(u"Saturation"), language);
}

QString kRelativeColorimetric(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kRelativeColorimetric"),
                        QStringLiteral(u"Relative Colorimetric"), language);
}

QString kAbsoluteColorimetric(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kAbsoluteColorimetric"),
                        QStringLiteral(u"Absolute Colorimetric"), language);
}

QString kRenderingIntent(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kRenderingIntent"), QStringLiteral(u"Rendering Intent:"),
                        language);
}

QString kPerceptual(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kPerceptual"), QStringLiteral(u"Perceptual"), language);
}

QString kStageReleaseLong(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kStageReleaseLong"), QStringLiteral(u"Release"), language);
}

// The result is a code and not a caption: a language with no entry for this key yields "ENU", so a
// translation has to store its own code here and not a translated word.
QString kLanguage(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kLanguage"), QStringLiteral(u"ENU"), language);
}

// For an entry of which nothing is left after filtering, so the user has to type a new name;
// kErrBadProfileNameChars1 is for an entry that keeps some characters. The curly apostrophe is not
// ASCII, so the source must be read as UTF-8.
QString kErrBadProfileNameChars2(const QString& language) {
    return l10n::Lookup(
        QStringLiteral("Kestra_21_Strings.kErrBadProfileNameChars2"),
        QStringLiteral(
            u"All of the characters in your entry were removed, because they are double-byte and can’t be used in a "
            u"profile name. Please enter a new profile name consisting only of single-byte characters, and try again."),
        language);
}

QString kErrBadProfileNameChars1(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kErrBadProfileNameChars1"),
                        QStringLiteral(u"Some characters from your entry were removed, because they are double-byte "
                                       u"and can’t be used in a profile name."),
                        language);
}

// Ten entries parted by line feeds, from Grow at index 0 to None at index 9. The literal is split
// inside "Slide Right", so the space that ends the first piece belongs to that entry. A
// translation must keep the number and order of entries.
QString kAnimationStyles(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kAnimationStyles"),
                        QStringLiteral(u"Grow\nReveal\nWindow Shade\nSlide Up\nSlide Down\nSlide Left\nSlide "
                                       u"Right\nRoll Horizontal\nRoll Vertical\nNone"),
                        language);
}

// Index 0 is On and index 1 is Off, the reverse of a plain cast from bool.
QString kAnimationStylesWindows(const QString& language) {
    return l10n::Lookup(QStringLiteral("Kestra_21_Strings.kAnimationStylesWindows"), QStringLiteral(u"On\nOff"),
                        language);
}

} // namespace Kestra_21_Strings
