#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>

class HelpPopupMenu;
class MultimonitorWizardPage;
class QCheckBox;

// The display chooser of the target pages: a menu of the displays by their user names and a check box that
// includes the current display in the calibration. Picking a row makes that display current at once and tells the
// owner page; leaving the page commits the choice by moving the main window onto the chosen display, after the
// user agreed unless it is the first display of the list.
class SelectMonitorControl : public QWidget {
    Q_OBJECT
public:
    explicit SelectMonitorControl(QWidget* parent = nullptr);

    // Shows and fills the menu, selects the current display, remembers that row, and sets the check box.
    void OnSetActive();
    // Hides the menu and commits a changed choice. False when the user declined the move: the remembered display is
    // current again and the page stays.
    bool OnKillActive();
    bool IsMonitorChanged() const;
    // Selects the row of the current display.
    void SetToCurrentDisplay();
    // The row text of a display: its user name, with " - " and the additional text when it was never calibrated.
    QString RowText(int64_t index) const;

    MultimonitorWizardPage* m_ownerPage = nullptr;
    QString m_additionalText;
    HelpPopupMenu* mMenu = nullptr;
    QCheckBox* mCheck = nullptr;

    // Asked before the main window moves to another display than the first: true to move. Tests answer it.
    static bool ConfirmMove(const QString& displayName);

private:
    void Menu_Change(int index);
    void MakeCurrent(int64_t index);

    int64_t mFirstRow = -1;
};
