#pragma once

#include "calibrator/tools/SettingsWindow.h"

#include <QString>

#include <cstdint>

// The profile name a plug-in asks the user for: the icon, the prompt and one name field.
class ProfileName : public SettingsWindow {
    Q_OBJECT
public:
    // Builds a new window with the name in its field, runs it until OK (1) or Cancel (2) and hands back the field's
    // text whichever button ended it; any other ending counts as Cancel.
    static int64_t DoModal(QString& name);

    using ShowHook = DialogHook<ProfileName>::Function;
    static ShowHook SetShowHook(ShowHook hook) { return DialogHook<ProfileName>::Set(std::move(hook)); }

    explicit ProfileName(QWidget* parent = nullptr);

    void m_OK_Action();
    void m_Cancel_Action();

    int64_t m_Msg = 0;
    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;
    QLabel* m_Message = nullptr;
    QLabel* Canvas1 = nullptr;
    CopyPasteTextField* m_Name = nullptr;

protected:
    void Event_Open() override;
};
