#pragma once

#include "analyzer/windows/testwindows/TestWindows.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <array>

class QPainter;

// The patch window: covers the display under test, black until a test gives it a colour. Colours are the
// display's own device RGB, drawn without colour management. It draws one of five things, by the first that
// applies: a 3 x 3 checkerboard, one cell of a grid, the uniformity results, the colour-accuracy patch (patchcolor,
// while the colour-accuracy test runs), or the whole window in patchcolorNS. Grids are anchored at the lower-left
// corner in whole-pixel cells, so a size not divisible by the cell count leaves a black strip at the top and the
// right. Painting only draws: it never waits nor lets other events run.
class wndPatch : public QWidget, public TestWindows::SingleInstance<wndPatch> {
    Q_OBJECT
public:
    wndPatch();

    // Repaints (at once when now) and tells the program's shown-hook what the window shows.
    static void Refresh(bool now = true);

    // Draws the window's content into the rectangle (the window's painting, also for tests).
    void Draw(QPainter& painter, const QRect& area) const;
    // Where the centre of a cell of the patchline x patchline grid lies, relative to the window (0..1 each).
    QPointF RelativeCellCentre(int cell) const;
    // The colour the window shows now (for the sensor): patchcolor in the colour-accuracy mode, else patchcolorNS.
    QColor ShownColour() const;
    // The colour-accuracy mode: set while the colour-accuracy test (6) runs.
    bool AccuracyMode() const;

    QColor patchcolorNS{0, 0, 0};
    QColor patchcolor{0, 0, 0}; // the colour-accuracy test's patch
    int IREStep = 0;            // the uniformity test's grey-level index; kept for it, not drawn
    // Corners and centre in the patch colour, the four other cells black when its red exceeds half, else white.
    bool checkboard = false;
    // Black but for the cell patchnumber of the grid (numbered row by row from the top left).
    bool uniformity = false;
    // Per cell of the 3 x 3 grid: its measured luminance, its difference from the centre and the brightness level.
    bool showuniformityresult = false;
    int patchline = 3;
    int patchnumber = 0;
    std::array<double, 9> measuredluminance{};
    std::array<double, 9> differencepercentage{};
    int IREpercentage = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Shown (again), the window keeps the progress window above it.
    void showEvent(QShowEvent* event) override;
    // Escape cancels the running test as its Cancel does (the patch window has the keyboard once the user clicked
    // it): TestWindows::CancelRun.
    void keyPressEvent(QKeyEvent* event) override;
    // Closed by the window system (its close command, Alt+F4), the window is the test's Cancel too: a test never
    // goes on to take its readings over whatever the closed window leaves on the screen.
    void closeEvent(QCloseEvent* event) override;
};
