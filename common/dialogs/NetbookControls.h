#pragma once

#include "common/dialogs/HackWindow.h"

#include <QPointer>

class QPushButton;

// The small floating palette with the wizard's Back and Next buttons for screens too small to show the main
// window's own buttons. Its buttons push the main window's buttons of the same names ("NextButton",
// "BackButton", "HelpButton") as a click would. It opens at its stored position ("netbook_left", "netbook_top"; 100 for
// a value below 1), stores the position at every close, and a close while the application runs switches the palette off
// ("netbook_controls" False).
class NetbookControls : public HackWindow {
    Q_OBJECT
public:
    explicit NetbookControls(QWidget* mainWindow, QWidget* parent = nullptr);

    QPushButton* NextButton() const { return mNextButton; }
    QPushButton* BackButton() const { return mBackButton; }
    QPushButton* HelpButton() const { return mHelpButton; }

    void NextButton_Action();
    void BackButton_Action();
    void HelpButton_Action();

protected:
    void Event_Open() override;
    virtual void Event_Close();
    virtual bool Event_KeyDown(const QString& key);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    // Pushes the main window's button of that name, whatever its state, as a click would.
    void PushMainButton(const QString& name);

    QPointer<QWidget> mMainWindow;
    QPushButton* mNextButton = nullptr;
    QPushButton* mBackButton = nullptr;
    QPushButton* mHelpButton = nullptr;
};
