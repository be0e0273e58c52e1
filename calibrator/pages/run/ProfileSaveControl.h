#pragma once

#include "calibrator/wizard/PageContext.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class CopyPasteTextField;
class HelpPushButton;
class Lutrix;

// The profile save control of the profile-name page: the name field and the Save button. Saving writes the current
// display's profile under the typed name with its private uncorrected-readings tag, makes it the display's profile,
// stamps the display's record with the calibration dates and raises OnSave; a refused or failed save raises
// nothing and leaves the record as it was. A tuning saved in the display's former profile is carried over to the
// new one (a tuning that cannot follow is reported and the new profile stays untuned).
//
// The field drops the characters a file name cannot hold as they are typed or pasted (one alert sound per distinct
// character). Save drops characters above code 127 (the user is told), then saves under the name a file can carry
// (SaveNameField::TakeName, shown in the field); an empty or blank name is refused with the alert sound, one of
// dots alone also in words.
class ProfileSaveControl : public QWidget {
    Q_OBJECT
public:
    // The context is the page's: the control saves for the display it reads.
    explicit ProfileSaveControl(const PageContext& context, QWidget* parent = nullptr);

    // The default name: the display record's user display name (its profile name for a one-click calibration that
    // asks for a name), valid as a file name and without a trailing ".icc" or ".icm".
    static QString DefaultName(const Lutrix* display);

    // Proposes the default name while the display's profile is not saved, and focuses the field when enabled.
    void OnSetActive();
    // Enables the main window's Next button; leaving is never refused.
    bool OnKillActive();
    // The whole save sequence (the Save button, Return in the field).
    void OnSaveButton();
    // Writes the profile through the display-correction plug-in; 0 = written and assigned.
    int64_t SaveProfile(const QString& name);
    // The name Save would take from the field (without its refusals: the default name, else the display's, when the
    // field gives none), and the bytes SaveProfile would write under it; 0, or the plug-in's code.
    QString NameToKeep() const;
    int64_t ProfileBytes(const QString& name, QByteArray& bytes) const;

    void m_ProfileName_TextChange();

    // The usage report sent after a save when the user agreed to share information: the program's own
    // (ShareInfoLocal::SendUsageReport) unless another is set. Returns the previous sender.
    using UsageReportSender = std::function<void(Lutrix& display)>;
    static UsageReportSender SetUsageReportSender(UsageReportSender sender);

    CopyPasteTextField* m_ProfileName = nullptr;
    HelpPushButton* SaveButton = nullptr;

signals:
    void OnSave();

protected:
    void changeEvent(QEvent* event) override;

private:
    PageContext mContext;
};
