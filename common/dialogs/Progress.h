#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// The download progress window: a bar and a line "Update <percent> / 100" for one HTTP transfer, and a Cancel
// button that ends the transfer. The socket that downloads creates it (it shows at once), binds itself with
// SetSocket, reports with SetValue and closes the window when the transfer has ended.
class Progress : public QWidget {
    Q_OBJECT
public:
    // How the window ends the transfer: the socket's close operation.
    using Socket = std::function<void()>;

    explicit Progress(QWidget* parent = nullptr);

    void SetSocket(Socket socket);
    // A transfer of unknown or zero length shows 0 %.
    void SetValue(int64_t received, int64_t total);
    // The percentage SetValue shows: floor(received / total * 100), 0 when total is 0 or less.
    static int64_t Percentage(int64_t received, int64_t total);

    QProgressBar* m_Progress = nullptr;
    QLabel* m_Status = nullptr;
    QPushButton* m_Cancel = nullptr;

    void m_Cancel_Action();

protected:
    virtual void Event_Open();
    virtual void Event_Paint(QPainter& g);
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Layout();
    void CreateControls();

    Socket mSock;
};
