/*
 * Draws a vertical list of steps, each with a caption and, depending on its state, a picture.
 * Steps are kept in the order they were first added and found again by their caption in lower
 * case. Layout turns the visible steps into positions, colours and wrapping widths, and paintEvent
 * walks the same list beside that result, so both must skip the same steps. Positions are worked
 * out again at every paint and therefore follow the current size, font and pictures.
 */
#include "analyzer/windows/controls/StautsBarCanvas.h"

#include "common/controls/ControlPictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// An empty name or "System" in any case keeps the base family, and a size of 0 or less keeps the
// base size. Bold is set either way, so a bold base font does not carry over.
QFont StepFont(const StatusBar& step, const QFont& base) {
    QFont font = base;
    if (!step.FontName.isEmpty() && step.FontName.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(step.FontName);
    if (step.FontSize > 0)
        font.setPointSize(int(step.FontSize));
    font.setBold(step.FontBold);
    return font;
}

} // namespace

StautsBarCanvas::StautsBarCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StautsBarCanvas"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void StautsBarCanvas::AddStatusBars(const QList<StatusBar>& steps) {
    for (const StatusBar& step : steps) {
        const QString key = step.Caption.toLower();
        auto it = std::find_if(mSteps.begin(), mSteps.end(), [&](const auto& entry) { return entry.first == key; });
        // A known caption is replaced in its place, so updating a step does not move it: "Scan"
        // and "scan" are the same step, and the later one wins.
        if (it != mSteps.end())
            it->second = step;
        else
            mSteps.emplace_back(key, step);
    }
    repaint();
}

void StautsBarCanvas::Clear() { mSteps.clear(); }

bool StautsBarCanvas::OverMe(int x, int y) const { return x >= 0 && x <= width() && y >= 0 && y <= height(); }

void StautsBarCanvas::SetPictureComplete(const QImage& picture) {
    mComplete = picture;
    update();
}

void StautsBarCanvas::SetPictureCurrent(const QImage& picture) {
    mCurrent = picture;
    update();
}

void StautsBarCanvas::SetPictureIncomplete(const QImage& picture) {
    mIncomplete = picture;
    update();
}

void StautsBarCanvas::SetPictureMask(const QImage& picture) {
    mMask = picture;
    update();
}

// Each setter asks for a deferred update, which Qt can merge into one paint. The background
// picture is left as it was.
void StautsBarCanvas::UseProgramPictures() {
    SetPictureComplete(ControlPictures::Load(QStringLiteral("ProgressBarCompletedTask")));
    SetPictureCurrent(ControlPictures::Load(QStringLiteral("ProgressBarCurrentTask")));
    SetPictureIncomplete(ControlPictures::Load(QStringLiteral("ProgressBarIncompleteTask")));
}

void StautsBarCanvas::SetProgressBarState(int state) {
    mState = state;
    repaint();
}

QList<StatusBar> StautsBarCanvas::Steps() const {
    QList<StatusBar> steps;
    for (const auto& entry : mSteps)
        steps << entry.second;
    return steps;
}

// The current-step picture sets the measure for the list, whichever pictures are drawn: its width
// is where captions start and half its height is the gap between steps. Without it the result is
// empty. The placements point at the canvas's own images, so they must not be kept after it is
// gone.
std::vector<StautsBarCanvas::Placed> StautsBarCanvas::Layout() const {
    std::vector<Placed> placed;
    if (mCurrent.isNull())
        return placed;
    const int origin = mCurrent.width();
    int y = 0;
    QColor colour = Qt::black;
    for (const auto& entry : mSteps) {
        const StatusBar& step = entry.second;
        if (!step.visible)
            continue;
        const QFontMetricsF metrics(StepFont(step, font()));
        const int th = int(metrics.height());
        // y becomes the caption's baseline, one line below the running position. With a line
        // height of 15 and a current picture 20 high, the first baseline is 15 and y moves on to
        // 25; the second is 40 with its picture at 25.
        y = int(metrics.height() + y);
        const int offsetX = int(step.CaptionOffsetX);
        // With an indent, the picture is set from the distance between indent and caption column,
        // less 7: offset 30 and column 20 give 3.
        const int pictureLeft = offsetX <= 0 ? 0 : int(std::abs(offsetX - origin) - 7);
        Placed p;
        p.caption = step.Caption;
        int captionOrigin = origin;
        switch (step.ProgressBarState) {
        case 0:
            p.picture = &mIncomplete;
            colour = step.ForeColor;
            break;
        case 1:
            p.picture = &mCurrent;
            colour = step.ForeColorCurrent;
            break;
        case 2:
            p.picture = &mComplete;
            colour = step.ForeColor;
            break;
        // States 3 and 4 have no picture, so the caption starts near the left edge instead of
        // beside one.
        case 3:
            colour = step.ForeColor;
            captionOrigin = 4;
            break;
        case 4:
            colour = step.ForeColorCurrent;
            captionOrigin = 4;
            break;
        default:
            break; // the colour stays as the step before set it
        }
        // A picture that was not set counts as none, so painting needs to test the pointer alone.
        if (p.picture && p.picture->isNull())
            p.picture = nullptr;
        p.pictureAt = QPoint(pictureLeft, y - th);
        p.captionAt = QPoint(captionOrigin + offsetX, y + int(step.CaptionOffsetY));
        p.colour = colour;
        p.wrapWidth = width() - 10;
        p.wraps = metrics.horizontalAdvance(step.Caption) > width();
        placed.push_back(p);
        y = int(y + mCurrent.height() / 2.0);
        if (p.wraps)
            y += 10;
    }
    return placed;
}

void StautsBarCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Drawn first, at its own size, so that pictures and captions lie over it.
    if (!mMask.isNull())
        painter.drawImage(0, 0, mMask);
    const std::vector<Placed> placed = Layout();
    size_t index = 0;
    for (const auto& entry : mSteps) {
        if (!entry.second.visible)
            continue;
        // Layout gives no placements without a current picture; the loop then ends and the
        // background stands alone.
        if (index >= placed.size())
            break;
        const Placed& p = placed[index++];
        if (p.picture)
            painter.drawImage(p.pictureAt, *p.picture);
        const QFont font = StepFont(entry.second, this->font());
        painter.setFont(font);
        painter.setPen(p.colour);
        const QFontMetricsF metrics(font);
        const double textWidth = metrics.horizontalAdvance(p.caption);
        if (CondenseText && textWidth > p.wrapWidth && p.wrapWidth > 0) {
            // One line, compressed sideways to the width.
            painter.save();
            painter.translate(p.captionAt);
            // Moving to the caption's origin before scaling keeps that point fixed. A caption 400
            // wide with 200 available is scaled by 0.5 sideways and keeps its height.
            painter.scale(p.wrapWidth / textWidth, 1.0);
            painter.drawText(QPointF(0, 0), p.caption);
            painter.restore();
            continue;
        }
        // Wrapped at the width; the first line's baseline at the caption's origin.
        QTextLayout layout(p.caption, font);
        layout.beginLayout();
        double lineTop = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A canvas 10 pixels wide or less gives a wrap width of 0 or below, so at least 1 is
            // used.
            line.setLineWidth(std::max(p.wrapWidth, 1));
            line.setPosition(QPointF(0, lineTop));
            lineTop += line.height();
        }
        layout.endLayout();
        // The layout is placed by its top edge, while captionAt holds a baseline; taking off the
        // ascent puts the first line where the condensed form would be.
        layout.draw(&painter, QPointF(p.captionAt.x(), p.captionAt.y() - metrics.ascent()));
    }
}

void StautsBarCanvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!mOpened) {
        // Set before the signal, so a slot that hides and shows the canvas again does not raise
        // Open a second time.
        mOpened = true;
        emit Open();
    }
}
