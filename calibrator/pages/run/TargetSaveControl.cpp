#include "calibrator/pages/run/TargetSaveControl.h"

#include "calibrator/core/Utils.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/pages/run/SaveNameField.h"
#include "calibrator/state/Globals.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardServices.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPushButton.h"
#include "common/dialogs/TeenyWindow.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/prefs/XmlPreferences.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>
#include <QEvent>

TargetSaveControl::TargetSaveControl(const PageContext& context, QWidget* parent) : QWidget(parent), mContext(context) {
    setObjectName(QStringLiteral("TargetSaveControl1"));
    SaveNameField::CreateControls(this, 126, m_ProfileName, SaveButton);
    connect(SaveButton, &QPushButton::clicked, this, &TargetSaveControl::SaveButton_Action);
    connect(m_ProfileName, &QLineEdit::textChanged, this, &TargetSaveControl::m_ProfileName_TextChange);
}

void TargetSaveControl::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SaveButton->setEnabled(isEnabled());
    QWidget::changeEvent(event);
}

void TargetSaveControl::m_ProfileName_TextChange() {
    SaveNameField::FilterField(m_ProfileName, SaveNameField::FileNameCharacters(), true);
}

QString TargetSaveControl::DefaultName() {
    QString name = Tolva3_10_Strings::IDS_ConsonaTargetName();
    Utils::ValidateFileName(name);
    Popups::RemoveSuffix(name);
    return name;
}

QString TargetSaveControl::TargetPath(const QString& name) {
    QDir folder = PreferencesUtils::GetFolderItemForPreferencesFolder(QStringLiteral("Corvane"),
                                                                      Utils::GetApplicationNameForPrefsFolder());
    folder.mkpath(QStringLiteral("Targets"));
    QString path = QDir(folder.absoluteFilePath(QStringLiteral("Targets"))).absoluteFilePath(name + ".tgt");
    path.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return path;
}

void TargetSaveControl::OnSetActive() {
    SaveButton->setEnabled(isEnabled());
    const QString name = DefaultName();
    if (m_ProfileName->text().isEmpty())
        m_ProfileName->setText(name);
    m_ProfileName->setFocus();
}

bool TargetSaveControl::OnKillActive() {
    if (AppDialog* main = PageControls::MainWindow(this))
        main->NextButton()->setEnabled(true);
    return true;
}

void TargetSaveControl::SaveButton_Action() {
    // A hidden file (".tgt" for an empty name) would be listed by no target menu.
    const QString name = SaveNameField::TakeName(m_ProfileName, m_ProfileName->text());
    if (name.isEmpty())
        return;
    const QString path = TargetPath(name);
    CLumoraTarget target;
    target.SetFSSpec(path, 1);
    const int64_t rc = mContext.Display()->SaveTargetFile(target);
    if (rc != 0) {
        // Nothing was saved: the page stays unsaved and the remembered target stays the one that exists.
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetWrite(), rc, QStringLiteral("App-SaveTarget"), QString(),
                            false, 6);
        return;
    }
    {
        TeenyWindow window;
        window.show();
        window.close();
    }
    Globals::gNewPrefs->SetValue(PrefKeys::kOtherTarget, path, true);
    emit OnSave();
}
