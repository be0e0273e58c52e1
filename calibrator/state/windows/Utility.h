#pragma once

#include <QDialog>
#include <QFileInfo>

#include <functional>
#include <optional>

class QLabel;
class QPainter;
class QPushButton;
class QWidget;

// The maintenance window, opened when the Control key is held at start: it shows the application's folder, the
// preferences folder and the two profile folders in the desktop's file browser, and puts the preferences file or
// the display records out of use by renaming them with a time stamp. Nothing is deleted.
class Utility : public QDialog {
    Q_OBJECT
public:
    // Runs the window modally (or hands it to the test hook); returns once it is hidden or closed.
    static void ShowModal(Utility& window);
    // Tests press the buttons instead of the user (an empty function removes the hook).
    using ShowHook = std::function<void(Utility& window)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit Utility(QWidget* parent = nullptr);

    void Event_Open();
    void Event_Paint(QPainter& g);
    void Event_Close();

    void m_OpenAppFolder_Action();
    void m_OpenPrefFolder_Action();
    void m_OpenColorFolder_Action();
    void m_DoneButton_Action();
    void m_DeletePrefs_Action();
    void m_DeleteDisplayInfo_Action();

    QLabel* ScreenTitle = nullptr;
    QPushButton* m_OpenAppFolder = nullptr;
    QLabel* StaticText2 = nullptr;
    QLabel* m_Status = nullptr;
    QPushButton* m_OpenPrefFolder = nullptr;
    QLabel* StaticText3 = nullptr;
    QPushButton* m_OpenColorFolder = nullptr;
    QLabel* StaticText4 = nullptr;
    QPushButton* m_DoneButton = nullptr;
    QPushButton* m_DeletePrefs = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QPushButton* m_DeleteDisplayInfo = nullptr;
    QLabel* m_Info = nullptr;
    QLabel* StaticText7 = nullptr;
    QWidget* Canvas1 = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Busy();
    // Shows a folder in the file browser; 0 when the desktop took the request, 1 otherwise.
    int ShowFolder(const QString& path);
    // Renames the item to "<name> <yyyy-MM-dd HH:mm:ss>" with the characters file names may not hold removed.
    void RenameOutOfUse(const std::optional<QFileInfo>& item);

    bool mOpened = false;
};

namespace App {

// When the Control key is held down right now, sounds the alert and runs the maintenance window modally.
void CheckStartupKey();

} // namespace App
