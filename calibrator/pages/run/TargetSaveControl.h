#pragma once

#include "calibrator/wizard/PageContext.h"

#include <QString>
#include <QWidget>

class CopyPasteTextField;
class HelpPushButton;

// The target save control of the save-target page: the name field and the Save button. Saving writes the current
// display's calibration target as "<name>.tgt" in the "Targets" folder of the application's preferences folder,
// remembers the file in the preference "otherTarget" and raises OnSave. A failed write shows the error and changes
// nothing: no OnSave, "otherTarget" keeps its value. A name that is empty, blank or starts with "." is refused with
// the alert sound.
class TargetSaveControl : public QWidget {
    Q_OBJECT
public:
    // The context is the page's: the control saves for the display it reads.
    explicit TargetSaveControl(const PageContext& context, QWidget* parent = nullptr);

    // Proposes the default name when the field is empty, and focuses the field.
    void OnSetActive();
    // Enables the main window's Next button; leaving is never refused.
    bool OnKillActive();
    void SaveButton_Action();

    void m_ProfileName_TextChange();

    // The default name: the translated common-target name, valid as a file name and without ".tgt" or ".crv".
    static QString DefaultName();
    // Where a name is saved: "<name>.tgt" in the "Targets" folder (created when missing).
    static QString TargetPath(const QString& name);

    CopyPasteTextField* m_ProfileName = nullptr;
    HelpPushButton* SaveButton = nullptr;

signals:
    void OnSave();

protected:
    void changeEvent(QEvent* event) override;

private:
    PageContext mContext;
};
