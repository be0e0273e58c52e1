#pragma once

#include "calibrator/tools/SettingsWindow.h"

#include <QString>

#include <cstdint>

class QGroupBox;

// The modal dialog that renames a display: the old name, and an editable field holding it.
class RenameDisplay : public SettingsWindow {
    Q_OBJECT
public:
    // Shows the name twice (unchanged, and in the field), runs the window until OK or Cancel and hands back the
    // field's text whichever button ended it. 1 for OK with a name that is not blank; 2 for Cancel, for OK on an
    // empty or blank name and for any other ending, so that no caller stores a display without a name.
    static int64_t DoModal(QString& name);

    using ShowHook = DialogHook<RenameDisplay>::Function;
    static ShowHook SetShowHook(ShowHook hook) { return DialogHook<RenameDisplay>::Set(std::move(hook)); }

    explicit RenameDisplay(QWidget* parent = nullptr);

    void m_OK_Action();
    void m_Cancel_Action();

    int64_t m_Msg = 0;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* m_Title1 = nullptr;
    QLabel* m_Title2 = nullptr;
    QLabel* m_OldName = nullptr;
    CopyPasteTextField* m_NewName = nullptr;
    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;
    QLabel* ScreenTitle = nullptr;

protected:
    void Event_Open() override;
};
