#pragma once

#include "common/controls/StatusBar.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QWidget>

#include <utility>
#include <vector>

// The analysis program's step bar: the steps of a workflow as a vertical list, each a small state picture and the
// step's caption to its right in the step's own font and colour. Every paint walks the stored steps from the top:
// a step's picture starts where the one before ended, its caption's baseline one text height lower, and the next
// step follows half a current-step picture lower (10 pixels more after a caption wider than the canvas). A
// positive CaptionOffsetX indents the caption by the offset and the picture to |offset - picture width| - 7.
//
// States: 0 to do, 1 current, 2 done (with their pictures), 3 and 4 text only (4 in the current colour, caption at
// 4 + offset). The width of PictureCurrent is the caption origin and its height the advance, so it is set before
// the first paint; without it nothing is drawn.
class StautsBarCanvas : public QWidget {
    Q_OBJECT
public:
    explicit StautsBarCanvas(QWidget* parent = nullptr);

    // When a caption is wider than the canvas - 10: condensed onto one line (true) instead of wrapped.
    bool CondenseText = false;

    // Stores the steps in order under their lower-cased captions (a step under an equal caption takes the earlier
    // one's place), keeps the others, and repaints at once.
    void AddStatusBars(const QList<StatusBar>& steps);
    // Empties the list; shown at the next paint.
    void Clear();
    // The point (canvas coordinates) lies on the canvas, edges included.
    bool OverMe(int x, int y) const;

    const QImage& PictureComplete() const { return mComplete; }
    const QImage& PictureCurrent() const { return mCurrent; }
    const QImage& PictureIncomplete() const { return mIncomplete; }
    const QImage& PictureMask() const { return mMask; }
    // Each stores the picture and invalidates the canvas (the mask is drawn under the steps).
    void SetPictureComplete(const QImage& picture);
    void SetPictureCurrent(const QImage& picture);
    void SetPictureIncomplete(const QImage& picture);
    void SetPictureMask(const QImage& picture);
    // The program's three step pictures ("ProgressBarCompletedTask", "ProgressBarCurrentTask",
    // "ProgressBarIncompleteTask"), as the window that holds the bar sets them when it builds its controls.
    void UseProgramPictures();
    // A stored value (painting uses each step's own state); setting it repaints at once.
    int ProgressBarState() const { return mState; }
    void SetProgressBarState(int state);

    // The stored steps in their order.
    QList<StatusBar> Steps() const;

    // Where one paint puts a visible step: its picture (none for states without one), its caption's baseline
    // origin, its colour and the width its caption is wrapped (or condensed) to.
    struct Placed {
        QString caption;
        const QImage* picture = nullptr;
        QPoint pictureAt;
        QPoint captionAt;
        QColor colour;
        int wrapWidth = 0;
        bool wraps = false; // the caption is wider than the canvas
    };
    std::vector<Placed> Layout() const;

signals:
    void Open();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<std::pair<QString, StatusBar>> mSteps;
    QImage mComplete, mCurrent, mIncomplete, mMask;
    int mState = 0;
    bool mOpened = false;
};
