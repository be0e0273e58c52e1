#pragma once

#include "calibrator/tools/SettingsWindow.h"

#include <QString>

#include <cstdint>

// The make-and-model page's "Other" manufacturer: one name field. OK with a name (a blank counts) gives 1; OK on an
// empty field ends the dialog as Cancel does, with 2.
class ManufDialog : public SettingsWindow {
    Q_OBJECT
public:
    explicit ManufDialog(QWidget* parent = nullptr);

    // Shows the name and runs the window until a button hides it; the window stays, hidden, for GetValue.
    int64_t DoModal(const QString& name);
    // The field's text exactly as typed.
    QString GetValue() const;
    void SetValue(const QString& name);

    void PB_OK1_Action();
    void PB_Cancel1_Action();

    using ShowHook = DialogHook<ManufDialog>::Function;
    static ShowHook SetShowHook(ShowHook hook) { return DialogHook<ManufDialog>::Set(std::move(hook)); }

    int64_t mMsg = 0;
    QLabel* Canvas1 = nullptr;
    QLabel* lblManuf = nullptr;
    CopyPasteTextField* m_Value = nullptr;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;

protected:
    void Event_Open() override;
};
