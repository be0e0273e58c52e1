#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class CopyPasteTextField;
class HelpPushButton;

// The profile save control of the profile-name page: the name field and the Save button. Saving writes the current
// display's profile under the typed name with its private uncorrected-readings tag, makes it the display's profile,
// and stamps the display's record with the calibration dates; OnSave is raised after a successful save only.
//
// A typed name is cleaned before it reaches the profile writer: characters above code 127 are removed (the user is
// told), then the characters a file name cannot hold; a name that is empty or starts with "." is refused with the
// alert sound and nothing is written.
class ProfileSaveControl : public QWidget {
    Q_OBJECT
public:
    explicit ProfileSaveControl(QWidget* parent = nullptr);

    // What cleaning made of a typed name: the name to save under (empty when refused) and whether characters above
    // 127 were removed (some, or all of them).
    struct CleanedName {
        QString name;
        bool someRemoved = false;
        bool allRemoved = false;
        bool refused = false;
    };
    static CleanedName CleanName(const QString& typed);
    // The default name: the record's user display name (its profile name for a one-click calibration that asks for
    // a name), valid as a file name and without a trailing ".icc" or ".icm".
    static QString DefaultName();

    void OnSetActive();
    bool OnKillActive();
    void OnSaveButton();

    CopyPasteTextField* m_ProfileName = nullptr;
    HelpPushButton* SaveButton = nullptr;
    int64_t Untitled = 0;

signals:
    void OnSave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
