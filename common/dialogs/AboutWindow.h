#pragma once

#include <QColor>
#include <QDialog>
#include <QString>

class QLabel;

// What both programs' About windows share: the splash window's picture and its two notice lines, the version line
// of the widget toolkit in use, shown only when the Control key is held as the window opens, and a mouse press
// anywhere in it that closes it. Each program's About names, titles and places its window and opens it.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    // The version line until it shows: its placeholder text, whether the picture shows through it, its colour.
    struct VersionLine {
        QString placeholder;
        bool transparent = true;
        QColor color;
    };

    AboutWindow(QWidget* parent, const VersionLine& version);

    // Closes the window; answers false.
    bool Event_MouseDown(int x, int y);

    QLabel* m_Copyright = nullptr;
    QLabel* m_LSTAR = nullptr;
    QLabel* MBS_Version = nullptr;

protected:
    // Drops the layout's background for the picture (with the shared title), shows the notice lines and, when the
    // Control key is down, the version line.
    void OpenParts(bool controlKeyDown);
    void mousePressEvent(QMouseEvent* event) override;
};
