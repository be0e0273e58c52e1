/*
 * Takes a profile name from the user and saves the current display's profile under it. The Save
 * button and the Return key both end in OnSaveButton, which cleans the text, writes the profile,
 * stamps the display's record and then raises OnSave. Every failure returns before the record is
 * touched. The page calls OnSetActive on entry to prepare the field and OnKillActive on leaving;
 * both work on the shared Globals::gGamma, which must be set by then.
 */
#include "calibrator/pages/ProfileSaveControl.h"

#include "calibrator/core/App.h"
#include "calibrator/core/AppSiblingUtility.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "calibrator/pages/CAL_ProfileName.h"
#include "calibrator/pages/TGT_VeriloSummary.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/icc/ICCSupport.h"
#include "common/records/DisplayInfo.h"
#include "platform/framework/Clock.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixModule.h"

#include <QKeyEvent>

#include <algorithm>

ProfileSaveControl::ProfileSaveControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ProfileSaveControl1"));
    resize(503, 60);
    m_ProfileName = new CopyPasteTextField(this);
    m_ProfileName->setObjectName(QStringLiteral("m_ProfileName"));
    m_ProfileName->setGeometry(0, 18, 380, 24);
    SaveButton = new HelpPushButton(Tolva3_10_Strings::IDS_ProfileSave(), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    SaveButton->setGeometry(396, 17, 100, 26);
    connect(SaveButton, &QPushButton::clicked, this, &ProfileSaveControl::OnSaveButton);
    // Return in the name field saves, as the Save button does, and goes no further (the main window would take
    // it for Next once the save has enabled Next).
    m_ProfileName->installEventFilter(this);
}

bool ProfileSaveControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ProfileName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (SaveButton->isEnabled())
                OnSaveButton();
            // Return is swallowed even while Save is disabled, so it cannot reach the main window
            // in that state either.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ProfileSaveControl::CleanedName ProfileSaveControl::CleanName(const QString& typed) {
    CleanedName cleaned;
    QString name;
    for (const QChar c : typed)
        if (c.unicode() <= 127)
            name.append(c);
    // Both flags are set before ValidateFileName runs, so they report only characters above 127:
    // "Büro" becomes "Bro" with someRemoved, while a name entirely in Chinese sets allRemoved and
    // ends up refused.
    cleaned.someRemoved = name.size() != typed.size() && !name.isEmpty();
    cleaned.allRemoved = !typed.isEmpty() && name.isEmpty();
    Utils::ValidateFileName(name);
    // Control characters cannot stand in a file name either; blanks around the name are dropped.
    name.erase(std::remove_if(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20 || c == QChar(0x7F); }),
               name.end());
    // Trimming comes before the test for a leading ".", so " .name" is refused as well.
    name = name.trimmed();
    cleaned.refused = name.isEmpty() || name.startsWith(QLatin1Char('.'));
    cleaned.name = cleaned.refused ? QString() : name;
    return cleaned;
}

QString ProfileSaveControl::DefaultName() {
    // "ProfileName" is read only if both conditions hold; a one-click calibration that does not
    // ask for a name uses the display's user name.
    const bool askedName = WizardServices::Current().isOneClickCalibration() && App::fOneClickCalibrationPromptForName;
    QString name =
        DisplayInfo::GetValue(Globals::gGamma.get(),
                              askedName ? QStringLiteral("ProfileName") : QStringLiteral("DisplayNameUser"), QString());
    Utils::ValidateFileName(name);
    // One suffix is removed, whatever its case: "Desk.ICC" gives "Desk".
    if (name.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
        name.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

void ProfileSaveControl::OnSetActive() {
    SaveButton->setEnabled(isEnabled());
    // The default is filled in only while this display has no saved profile, so coming back to the
    // page after a save keeps the name in the field.
    if (!CAL_ProfileName::IsProfileSaved(Globals::gGamma->GetMonitorHandle()))
        m_ProfileName->setText(DefaultName());
    if (isEnabled())
        m_ProfileName->setFocus();
}

bool ProfileSaveControl::OnKillActive() {
    // Leaves Next enabled for the page that follows. In a window that is not an AppDialog there is
    // no such button to set, and leaving is never refused.
    if (auto* main = qobject_cast<AppDialog*>(window()))
        main->NextButton()->setEnabled(true);
    return true;
}

void ProfileSaveControl::OnSaveButton() {
    const QString typed = m_ProfileName->text();
    const CleanedName cleaned = CleanName(typed);
    // This is only a notice: if anything usable is left of the name, the save goes on with it.
    if (cleaned.someRemoved || cleaned.allRemoved) {
        Utils::DisplayError(cleaned.someRemoved ? Kestra_21_Strings::kErrBadProfileNameChars1()
                                                : Kestra_21_Strings::kErrBadProfileNameChars2(),
                            0, QString(), QString(), false, 6);
    }
    // Shows the user the name really used. For a refused name the field becomes empty, because the
    // cleaned name is then empty.
    if (cleaned.name != typed)
        m_ProfileName->setText(cleaned.name);
    if (cleaned.refused) {
        App::DoBeep();
        return;
    }
    Lutrix& display = *Globals::gGamma;
    // The first 8 bytes of the tag data are left out of the text handed to the writer; data of 8
    // bytes or fewer gives an empty text.
    const QByteArray tag = ICCSupport::QV02_Write1(display);
    const double gamma = display.GetTargetGamma();
    const int64_t rc = SaveProfileToDisk(Globals::gGamma, cleaned.name, QString::fromUtf8(tag.mid(8)),
                                         gamma != -1 && gamma != 0 ? 1 : 0, true);
    if (rc != 0) {
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrProfileCreation(), rc, QStringLiteral("ProfileSaveControl"),
                            QStringLiteral("SaveProfile"), false, 6);
        return;
    }
    if (display.GetMonitorType() != 2)
        App::DoUpdateUtilityInfoFile();
    // Read once, so all the dates stamped by this save are identical.
    const QString now = framework::Now().toString(QLatin1String(TGT_VeriloSummary::kSqlDateTime));
    DisplayInfo::SetValue(&display, QStringLiteral("LastCalibrated"), now);
    DisplayInfo::SetValue(&display, QStringLiteral("LastVerilo"), now);
    if (Globals::gVediRezibration) {
        // Cleared only here, past the error return, so a failed save keeps the mode for the next
        // try.
        Globals::gVediRezibration = false;
        DisplayInfo::SetValue(&display, QStringLiteral("CalibrationMode"), QStringLiteral("VediREZ"));
        DisplayInfo::SetValue(&display, QStringLiteral("LastVediREZ"), now);
    }
    DisplayInfo::UpdateRecord(&display);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(), &display);
    // Raised last, when the record with the new dates has been passed on for writing.
    emit OnSave();
}
