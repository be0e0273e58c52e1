/*
 * Shows error messages and the welcome page, and reads the program mode from the preferences.
 * DisplayStrError only fixes the placement and passes on to DisplayError, which fills the dialog,
 * positions it and then shows it. Reaching a preference without a store throws NilObjectException.
 */
#include "calibrator/core/UtilsErrorDialog.h"

#include "calibrator/core/App.h"
#include "calibrator/core/DisplayErrorDial.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/core/WelcomeTamsin.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/prefs/XmlPreferences.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

#include <QLabel>
#include <QPushButton>

namespace Utils {

QString ErrorPlace(const QString& where) {
    // "core/App.cpp" gives "App.cpp"; a trailing slash gives an empty text.
    const qsizetype slash = where.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? where : where.mid(slash + 1);
}

QString ErrorCodeText(int64_t code) {
    // The hexadecimal part shows the 64-bit two's complement: 255 gives "255 (0xFF)", -1 gives "-1
    // (0xFFFFFFFFFFFFFFFF)".
    return QString::number(code) + QStringLiteral(" (0x") + QString::number(static_cast<quint64>(code), 16).toUpper() +
           QLatin1Char(')');
}

void DisplayError(const QString& message, int64_t code, const QString& where, const QString& name, bool,
                  int64_t placement) {
    DisplayErrorDial dialog;
    dialog.mErrorCode = code;
    dialog.msg->setText(message);
    // Code 0 marks a plain message, shown without place, code or help button.
    if (code != 0) {
        dialog.where->setText(ErrorPlace(where) + QLatin1Char(' ') + name);
        dialog.what->setText(ErrorCodeText(code));
    } else {
        dialog.where->clear();
        dialog.what->clear();
        dialog.PB_HELP->setVisible(false);
    }
    const uint32_t display = Globals::gGamma ? Globals::gGamma->GetMonitorHandle() : 0;
    // The texts set above change the size needed, so the dialog is sized before it is positioned.
    dialog.adjustSize();
    PositionWindowOnThisDevice(&dialog, display, placement);
    dialog.ShowModal();
}

void DisplayStrError(const QString& message, int64_t code, const QString& where, const QString& name, bool flag) {
    DisplayError(message, code, where, name, flag, ePlacement::SecondaryWindow);
}

void DisplayWelcomeWagon(const QString& page) {
    if (!App::fHelpFolder)
        return;
    const QDir language(App::fHelpFolder->filePath(Kestra_21_Strings::kLanguage()));
    const QFileInfo item(language.filePath(page));
    // Tested before the preference store, so a missing page ends quietly even where no store
    // exists.
    if (!item.exists() || item.isDir())
        return;
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("Utils.DisplayWelcomeWagon: no preference store"));
    if (Globals::gNewPrefs->GetValueBoolean(QStringLiteral("dontShowAgain_FirstTimeVideo")))
        return;
    WelcomeTamsin::DoModal(item);
}

int64_t AppFlavor() {
    if (!Globals::gNewPrefs)
        throw framework::NilObjectException(QStringLiteral("Utils.AppFlavor: no preference store"));
    return Globals::gNewPrefs->GetValueInteger(QStringLiteral("programMode"));
}

} // namespace Utils
