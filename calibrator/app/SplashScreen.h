#pragma once

#include <QDialog>

#include <memory>

class QLabel;

// The window shown while the program starts: the product picture, the application's name and version in the title
// bar, and the two notice lines. Nothing in it reacts to the user; only start-up closes it.
class SplashScreen : public QDialog {
public:
    // Builds the window and its labels and runs Event_Open.
    explicit SplashScreen(QWidget* parent = nullptr);

    // Drops the layout's background for the picture (drawn when the window is first painted), sets the title,
    // centres the window on the main screen with its top at a quarter of the free height, colours the labels and
    // shows both notice lines.
    void Event_Open();

    // Start-up's splash: shows a new splash window, has it drawn, and keeps it up for 120 ticks (2 s), serving
    // events every 250 ms, the last pause cut to what is left; the caller closes it by dropping it.
    static std::unique_ptr<SplashScreen> ShowForStartUp();

    QLabel* m_Copyright = nullptr;
    QLabel* m_LSTAR = nullptr;

protected:
    // A press or key reaches nothing: there is no close button, and Escape does not close it.
    void keyPressEvent(QKeyEvent* event) override;
};
