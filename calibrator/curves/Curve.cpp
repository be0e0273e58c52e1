/*
 * Feeds a display's 11-point curves to the chart, writes edits of its target back, and lays the
 * window out around a square chart. A redraw goes from DrawChosen, which empties the chart,
 * through SetGraphs_ to one AddCurve per shown kind and channel, so CreateChartControls must have
 * run before anything is drawn. Event_Open takes the copy that Reset and ResetCorrection write
 * back, and closeEvent drops it. Resizing works from the geometries that Anchor and
 * CreateChartControls recorded in form size, which keeps rounding or repeated resizes from
 * shifting the controls.
 */
#include "calibrator/curves/Curve.h"

#include "calibrator/core/DeviceSupport.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/framework/KeyText.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/ShownTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

#include <algorithm>

namespace {

// The channels a selector names.
std::vector<int64_t> Channels(int64_t selector) {
    // Selector 2 gives {1}, the green channel. 0 and anything outside 1 to 3 give all three
    // channels, including the -1 a combo box reports when it has no selection.
    if (selector >= 1 && selector <= 3)
        return {selector - 1};
    return {0, 1, 2};
}

// The name and colour of each kind's series per channel.
struct Series {
    // A function rather than a text, so the name is fetched at each drawing and not fixed when the
    // static table is built.
    QString (*name)(const QString&);
    QRgb colour;
};

// Rows follow Kind and columns are channels 0 to 2. Neither index is checked, so a new kind needs
// its own row here.
const Series& SeriesOf(Curve::Kind kind, int64_t channel) {
    namespace T = Tolva3_10_Strings;
    static const Series table[4][3] = {
        {{T::IDS_RedTarget, 0xFF0000}, {T::IDS_GrnTarget, 0x00FF00}, {T::IDS_BluTarget, 0x0000FF}},
        {{T::IDS_RedUncalibrated, 0x000000}, {T::IDS_GrnUncalibrated, 0x000000}, {T::IDS_BluUncalibrated, 0x000000}},
        {{T::IDS_RedCalibrated, 0x000000}, {T::IDS_GrnCalibrated, 0x000000}, {T::IDS_BluCalibrated, 0x000000}},
        {{T::IDS_RedCorrection, 0xFF0000}, {T::IDS_GrnCorrection, 0x00FF00}, {T::IDS_BluCorrection, 0x0000FF}}};
    return table[kind][channel];
}

} // namespace

// mDisplay binds to the caller's shared_ptr itself, not to a copy. A temporary passed here would
// leave Display() dangling.
Curve::Curve(const std::shared_ptr<Lutrix>& display, QWidget* parent) : HackWindow(parent), mDisplay(display) {}

int64_t Curve::GetLumScale(const Lutrix& gamma, double& scale) {
    int64_t r = 0, g = 0, b = 0;
    const int64_t err = DeviceSupport::GetWhitepointLUT(gamma.GetMonitorHandle(), r, g, b);
    if (err != 0)
        return err;
    // One scale for all three channels keeps their ratios to each other. White ends of 204, 190
    // and 180 give 204 / 255 = 0.8.
    const int64_t m = std::max({r, g, b});
    scale = m == 255 ? 1.0 : double(m) / 255.0;
    return 0;
}

// A curve that cannot be read is still added and indexed, only hidden, so the index arrays get an
// entry for each requested series.
void Curve::AddCurve(const Lutrix& gamma, Kind kind, int64_t channel, double scale) {
    std::vector<double> values(kPoints, 0.0);
    bool visible = false;
    switch (kind) {
    case kTarget:
        visible = gamma.GetTarget(channel, kPoints, values.data());
        break;
    case kUncalibrated:
        visible = gamma.GetUncalibrated(channel, kPoints, values.data());
        break;
    case kCalibrated:
        visible = gamma.GetCalibrated(channel, kPoints, values.data());
        break;
    case kCorrection:
        visible = gamma.GetCorrection(channel, kPoints, values.data());
        break;
    }
    // Only a gamma of exactly 0 hides the target; the -1 that AdjustPoint sets for an edited
    // target leaves it visible.
    if (kind == kTarget && gamma.GetTargetGamma() == 0.0)
        visible = false;
    const Series& series = SeriesOf(kind, channel);
    auto set = std::make_shared<DataSet>(series.name(QString()), QColor::fromRgb(series.colour));
    // Both axes are spread to 0 to 255: point 5 of 0 to 10 lies at x = 127.5, and a value of 0.5
    // with scale 0.8 is drawn at 0.5 * 255 * 0.8 = 102.
    for (int64_t i = 0; i < kPoints; ++i)
        set->addValue(double(i) / double(kPoints - 1) * 255.0, values[size_t(i)] * 255.0 * scale);
    GraphCanvas& chart = *mGraphView;
    chart.addSet(std::move(set));
    const int64_t index = int64_t(chart.getSets().size()) - 1;
    // The kind is the subscript here, as it is in SeriesOf and in the shown array of SetGraphs_,
    // so reordering Kind means changing all three.
    std::array<int64_t, 4>* indices[] = {&ixTarg, &ixUnca, &ixCali, &ixCorr};
    (*indices[kind])[size_t(channel)] = index;
    chart.ShowHideCurve(index, visible);
}

void Curve::SetGraphs_(const std::shared_ptr<Lutrix>& gamma, int64_t channel, bool showTarget, bool showUncalibrated,
                       bool showCalibrated, bool showCorrection) {
    namespace T = Tolva3_10_Strings;
    // Without a display no series is added, but the axes still get their labels and formats.
    GraphCanvas& chart = *mGraphView;
    const bool shown[] = {showTarget, showUncalibrated, showCalibrated, showCorrection};
    if (gamma) {
        // One scale, from this display's own LUT, for every scaled series of the refresh; a failed read is told
        // once and leaves the curves unscaled rather than flat at zero.
        double scale = 1.0;
        // The uncalibrated curves are drawn with 1.0, so when they alone are shown the LUT is not
        // read and no error can pop up.
        if (showTarget || showCalibrated || showCorrection) {
            if (const int64_t err = GetLumScale(*gamma, scale); err != 0)
                framework::ShowMessageBox(QStringLiteral("Curve.GetLumScale-GetWhitepointLUT err = %1").arg(err));
        }
        for (Kind kind : {kTarget, kUncalibrated, kCalibrated, kCorrection}) {
            if (!shown[kind])
                continue;
            for (int64_t c : Channels(channel))
                AddCurve(*gamma, kind, c, kind == kUncalibrated ? 1.0 : scale);
        }
    }
    chart.xLabel(T::IDS_InputRGB());
    chart.yLabel(T::IDS_OutputLuminance());
    chart.tickMarks = 5;
    chart.showNodes = false;
    chart.showCaptions(false);
    chart.xTickLabelFormat = QStringLiteral("##0");
    chart.yTickLabelFormat = QStringLiteral("##0");
}

bool Curve::AdjustPoint(Lutrix& g, int64_t channel, int64_t point, double delta) {
    // Points 0 to 8 stand for entries 1 to 9 of the curve, so the two ends, entries 0 and 10,
    // cannot be moved.
    if (point < 0 || point > 8)
        return false;
    // Every channel is written: a target that was a gamma becomes three curves, the untouched ones unchanged. A
    // target without curves to read (the display's own response before any reading) is left as it is, rather
    // than replaced by flat zero curves.
    std::array<std::vector<double>, 3> curves;
    for (int64_t c = 0; c < 3; ++c) {
        curves[size_t(c)].assign(kPoints, 0.0);
        // All three curves are read before the first one is written, so a failure here leaves no
        // half-changed target behind.
        if (!g.GetTarget(c, kPoints, curves[size_t(c)].data()))
            return false;
    }
    // With delta kStep, point 4 raises entry 5 from 0.5 to 0.50390625. Selector 0 moves that entry
    // in all three channels by the same amount.
    for (int64_t c : Channels(channel))
        curves[size_t(c)][size_t(point + 1)] += delta;
    for (int64_t c = 0; c < 3; ++c)
        g.SetTarget(c, kPoints, curves[size_t(c)].data());
    g.SetTargetGamma(-1.0);
    g.SetCurveName(Tolva3_10_Strings::IDS_UntitledCurve());
    g.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
    return true;
}

void Curve::Open_() {
    // Held weakly, so the copy does not keep the display alive, and Reset reaches this display
    // even after the slot has moved on to another. With an empty slot this stays empty too, and
    // Reset returns none.
    mSaveDisplay = Display();
    if (!Display())
        return;
    for (int64_t c = 0; c < 3; ++c) {
        std::vector<double>& copy = mSaveTarget[size_t(c)];
        copy.assign(kPoints, 0.0);
        // A curve that cannot be read is not kept: putting back the zeros of its block would black the display.
        if (!Display()->GetTarget(c, kPoints, copy.data()))
            copy.clear();
    }
    mSaveGamma = Display()->GetTargetGamma();
    mSaveTargetName = Display()->GetTargetName();
    mSaveCalibration = Display()->Calibration();
    mSaveShown = ShownTable(Display()->GetMonitorHandle());
}

// Reset runs first and in any case, so the target is already back when this returns false and the
// caller only has the correction left to compute.
bool Curve::ResetCorrection() {
    const std::shared_ptr<Lutrix> g = Reset();
    return g && !mSaveShown.IsEmpty() && g->RestoreCorrection(mSaveCalibration, mSaveShown) == 0;
}

std::shared_ptr<Lutrix> Curve::Reset() {
    const std::shared_ptr<Lutrix> g = mSaveDisplay.lock();
    if (!g)
        return nullptr;
    g->SetTargetGammaExt(mSaveGamma);
    g->SetTargetName(mSaveTargetName);
    // A full block of kPoints marks a curve that was read. One emptied by Open_ or Close_ is
    // skipped, and the display keeps its present curve for that channel.
    for (int64_t c = 0; c < 3; ++c)
        if (mSaveTarget[size_t(c)].size() == size_t(kPoints))
            g->SetTarget(c, kPoints, mSaveTarget[size_t(c)].data());
    return g;
}

void Curve::Close_() {
    for (std::vector<double>& copy : mSaveTarget)
        copy.clear();
    mSaveShown = {};
}

void Curve::CreateChartControls(const Form& form, const std::function<void()>& changed) {
    namespace T = Tolva3_10_Strings;
    mForm = form.size;
    mChartAt = form.chart;
    mGraphView = new GraphCanvas(this);
    mGraphView->setObjectName(QStringLiteral("m_GraphView"));
    mGraphView->setGeometry(form.chart);
    mGraphView->setFocusPolicy(Qt::NoFocus);
    mGraphView->showNodes = false;
    mGraphView->tickMarks = 0;
    const QColor titles(0xBC, 0xBC, 0xBC), captions(0x9A, 0x9A, 0x9A);
    const auto colour = [](QWidget* w, const QColor& c) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::WindowText, c);
        w->setPalette(palette);
    };
    // The geometry has to be set before Anchor, which records it as the control's place in the
    // form.
    const auto place = [this](QWidget* w, const QRect& at) {
        w->setGeometry(at);
        Anchor(w, true, false);
    };
    // The frames are plain rectangles drawn by Event_Paint, not widgets, so LayOut moves them
    // separately from the anchored controls.
    mFramesAt = {QRect(form.channelFrame, QSize(154, form.frameHeight1)),
                 QRect(form.showFrame, QSize(154, form.frameHeight2))};
    mFrames = mFramesAt;
    QFont big = font();
    big.setPointSize(13);
    for (auto [text, at] : {std::pair{T::IDS_Curves1(), form.channelTitle}, std::pair{T::IDS_Show(), form.showTitle}}) {
        auto* title = new QLabel(text, this);
        title->setFont(big);
        colour(title, titles);
        place(title, QRect(at, QSize(146, 20)));
    }
    m_Channel = new QComboBox(this);
    m_Channel->setObjectName(QStringLiteral("m_Channel"));
    // Each line of the text becomes one row, and the row number is later used directly as the
    // channel selector, so the lines must stay in the order all, red, green, blue.
    m_Channel->addItems(T::IDS_Curves2().split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts));
    m_Channel->setCurrentIndex(0);
    place(m_Channel, QRect(form.channelFrame + QPoint(11, form.channelDrop), QSize(132, 20)));
    // Connected only after the first row is set: changed leads to DrawChosen, which reads the four
    // show boxes, and these do not exist yet. The boxes below are likewise ticked before they are
    // connected.
    connect(m_Channel, &QComboBox::currentIndexChanged, this, changed);
    const QString names[] = {QStringLiteral("m_ShowTarget"), QStringLiteral("m_ShowUncalibrated"),
                             QStringLiteral("m_ShowCalibrated"), QStringLiteral("m_ShowCorrection")};
    const QString texts[] = {T::IDS_Target(), T::IDS_Uncalibrated(), T::IDS_Calibrated(), T::IDS_Correction()};
    QCheckBox** boxes[] = {&m_ShowTarget, &m_ShowUncalibrated, &m_ShowCalibrated, &m_ShowCorrection};
    QWidget* previous = m_Channel;
    for (int i = 0; i < 4; ++i) {
        // The box carries no caption of its own: the label beside it is its caption, and a press on the label's
        // text ticks the box (when it is enabled).
        auto* box = new QCheckBox(this);
        box->setObjectName(names[i]);
        box->setChecked(true);
        const int top = form.boxTop + i * form.boxStep;
        place(box, QRect(form.showFrame.x() + 11, top, 18, 18));
        connect(box, &QCheckBox::toggled, this, changed);
        *boxes[i] = box;
        setTabOrder(previous, box);
        previous = box;
        auto* caption = new StaticTextEX(texts[i], this);
        // The link goes by object name, so it has to match the name given to the box above.
        caption->LinkCtl = names[i];
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        colour(caption, captions);
        // The last caption is lower so that it ends inside its frame. In Curves it runs from 253
        // to 281 and the frame ends at 132 + 155 = 287; a height of 35 would reach 288.
        place(caption, QRect(form.showFrame.x() + 34, top, 114, i == 3 ? 28 : 35));
    }
}

// Call this once the control has its place in form coordinates; a later setGeometry is undone by
// the next LayOut.
void Curve::Anchor(QWidget* control, bool right, bool bottom) {
    mAnchored.push_back({control, control->geometry(), right, bottom});
}

void Curve::LayOut() {
    // A resize can arrive while a subclass is still building its controls; there is nothing to
    // measure against until CreateChartControls has run.
    if (!mGraphView || mForm.isEmpty())
        return;
    // Offsets are taken from the form's size, not from the last layout. A 634 x 504 form in a 734
    // x 604 window gives dx = dy = 100, so a right-anchored control at x 460 goes to 560.
    const int dx = width() - mForm.width(), dy = height() - mForm.height();
    for (const Anchored& a : mAnchored)
        a.control->move(a.at.topLeft() + QPoint(a.right ? dx : 0, a.bottom ? dy : 0));
    for (size_t i = 0; i < mFrames.size(); ++i)
        mFrames[i] = mFramesAt[i].translated(dx, 0);
    mGraphView->resize(std::max(1, mChartAt.width() + dx), std::max(1, mChartAt.height() + dy));
}

void Curve::resizeEvent(QResizeEvent* event) {
    HackWindow::resizeEvent(event);
    LayOut();
    if (needsRestore) {
        // The resize that ends a zoom: the bounds from before it, exactly.
        needsRestore = false;
        RestoreSize();
        LayOut();
    } else if (KeepChartSquare()) {
        LayOut();
    }
    // The frames are painted on the window itself, so their new places show only after a repaint.
    update();
}

// Moves nothing itself: the first call saves the bounds, the second only sets the flag that
// resizeEvent acts on.
void Curve::Maximize() {
    if (!wasMaximized)
        SaveSize();
    else
        needsRestore = true;
    wasMaximized = !wasMaximized;
}

void Curve::SaveSize() {
    // While the window system holds the window zoomed, its own bounds are those it will return to.
    const bool zoomed = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // Falls back to the present geometry when the window is not zoomed or the toolkit knows no
    // normal bounds.
    mSaved = zoomed && normalGeometry().isValid() ? normalGeometry() : geometry();
}

void Curve::RestoreSize() {
    // mSaved is invalid until the first SaveSize, and nothing is moved then.
    if (mSaved.isValid())
        setGeometry(mSaved);
}

void Curve::changeEvent(QEvent* event) {
    HackWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The same change may be told twice (by the toolkit, then by the window system): only a change of the zoom
    // state the window is known to be in counts.
    const bool zoomed = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // Minimising raises the same event, but its flag is not in the mask, so it does not count as a
    // zoom.
    if (zoomed != wasMaximized)
        Maximize();
}

void Curve::keyPressEvent(QKeyEvent* event) {
    const QString key = framework::KeyText(event);
    if (KeyHandling::ProcessKeyDown(this, key))
        return;
    // Not the dialog's own handling: Escape would close the window and Return push a button that has the focus.
    if (framework::IsReturnOrEnter(key) || key == QString(QChar(27))) {
        event->accept();
        return;
    }
    // Other keys go straight to QWidget, past the handling of the classes between.
    QWidget::keyPressEvent(event);
}

void Curve::Event_Open() {
    // The copy comes before the subclass's step, so nothing done in Event_Opened can get into it.
    Open_();
    Event_Opened();
    SaveSize();
}

void Curve::closeEvent(QCloseEvent* event) {
    // From here on the copied curves are gone. A window that wants to undo its edits has to reset
    // before it closes, as CurvesEdit::m_Cancel_Action does.
    Close_();
    Event_Closed();
    event->accept();
}

void Curve::DrawChosen(const std::shared_ptr<Lutrix>& gamma) {
    mGraphView->reset();
    // A disabled box still counts by its tick, so a subclass that disables one must also untick it
    // to hide that kind.
    SetGraphs_(gamma, m_Channel->currentIndex(), m_ShowTarget->isChecked(), m_ShowUncalibrated->isChecked(),
               m_ShowCalibrated->isChecked(), m_ShowCorrection->isChecked());
}

void Curve::CreateArrows(int top, const std::function<void(int, double)>& clicked) {
    static constexpr std::array<int, 9> kLefts{96, 134, 172, 210, 249, 287, 326, 363, 401};
    for (int i = 0; i < 9; ++i) {
        auto arrow = [this, i](Qt::ArrowType type, int at, const char* name) {
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("m_UpDownArrows%1%2").arg(i).arg(QLatin1String(name)));
            b->setArrowType(type);
            b->setGeometry(kLefts[size_t(i)], at, 13, 12);
            b->setFocusPolicy(Qt::NoFocus);
            // A held arrow emits clicked again and again, so each repeat moves the point by
            // another step.
            b->setAutoRepeat(true);
            Anchor(b, false, true);
            return b;
        };
        // The up arrow is 12 high from top - 1 and the down arrow starts at top + 11, so they
        // touch without overlapping: 497 to 509 and 509 to 521 for a top of 498.
        mUp[size_t(i)] = arrow(Qt::UpArrow, top - 1, "Up");
        mDown[size_t(i)] = arrow(Qt::DownArrow, top + 11, "Down");
        // The function is captured by value because the parameter is gone by the time an arrow is
        // clicked.
        connect(mUp[size_t(i)], &QToolButton::clicked, this, [clicked, i] { clicked(i, kStep); });
        connect(mDown[size_t(i)], &QToolButton::clicked, this, [clicked, i] { clicked(i, -kStep); });
    }
}

QPushButton* Curve::ColumnButton(const QString& name, const QString& caption, int top) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // The fixed left edge suits a form 671 wide, where 523 + 128 leaves 20 to the right edge.
    b->setGeometry(523, top, 128, 22);
    b->setAutoDefault(false);
    Anchor(b, true, true);
    return b;
}

bool Curve::KeepChartSquare() {
    const int w = mGraphView->width(), h = mGraphView->height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A square chart ends the chain: the resize below brings a new resizeEvent, which finds equal
    // sides and stops here.
    if (w == h || !screen)
        return false;
    const QRect main = screen->geometry();
    if (main.height() < width()) {
        // With a 634 x 504 form and a window widened to 1200, the chart is 968 x 402 and the new
        // width is 1200 - 968 + 402 = 634.
        const int newWidth = width() - w + h;
        resize(newWidth, height());
        // width() is read again after the resize, so the centring uses the width the window really
        // got within its size limits.
        move((main.width() - width()) / 2, y());
    } else {
        // With the same form widened to 734, the chart is 502 x 402 and the height grows from 504
        // to 604, which makes the chart 502 x 502.
        resize(width(), height() + w - h);
    }
    return true;
}

void Curve::Event_Paint(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 255, 255), 1));
    g.setBrush(QColor(0x2D, 0x2D, 0x2D));
    for (const QRect& frame : mFrames)
        if (!frame.isEmpty())
            g.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
