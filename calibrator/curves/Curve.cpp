#include "calibrator/curves/Curve.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

namespace {

// The channels a selector names.
std::vector<int64_t> Channels(int64_t selector) {
    if (selector >= 1 && selector <= 3)
        return {selector - 1};
    return {0, 1, 2};
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// A channel's colour on the chart's white ground, in one shade per kind of curve (0 target, 1 uncalibrated,
// 2 calibrated, 3 correction): the target full, the uncalibrated curve pale, the calibrated one dark and the
// correction half grey.
QColor CurveColour(int64_t channel, int kind) {
    static const QColor channels[] = {QColor(220, 30, 30), QColor(20, 160, 20), QColor(30, 70, 230)};
    const QColor& c = channels[channel];
    switch (kind) {
    case 1:
        return Mix(c, Qt::white, 0.55);
    case 2:
        return Mix(c, Qt::black, 0.45);
    case 3:
        return Mix(c, QColor(128, 128, 128), 0.5);
    default:
        return c;
    }
}

} // namespace

Curve::Curve(QWidget* parent) : QWidget(parent) {}

void Curve::SetGraphs_(const std::shared_ptr<Lutrix>& gamma, int64_t channel, bool showTarget, bool showUncalibrated,
                       bool showCalibrated, bool showCorrection) {
    namespace T = Tolva3_10_Strings;
    GraphCanvas& chart = *mGraphView;
    chart.reset();
    if (gamma) {
        using Getter = bool (Lutrix::*)(int64_t, int64_t, double*) const;
        struct Kind {
            bool shown;
            Getter get;
            std::array<QString, 3> names; // per channel
        };
        const Kind kinds[] = {
            {showTarget, &Lutrix::GetTarget, {T::IDS_RedTarget(), T::IDS_GrnTarget(), T::IDS_BluTarget()}},
            {showUncalibrated,
             &Lutrix::GetUncalibrated,
             {T::IDS_RedUncalibrated(), T::IDS_GrnUncalibrated(), T::IDS_BluUncalibrated()}},
            {showCalibrated,
             &Lutrix::GetCalibrated,
             {T::IDS_RedCalibrated(), T::IDS_GrnCalibrated(), T::IDS_BluCalibrated()}},
            {showCorrection,
             &Lutrix::GetCorrection,
             {T::IDS_RedCorrection(), T::IDS_GrnCorrection(), T::IDS_BluCorrection()}}};
        for (int kind = 0; kind < 4; ++kind) {
            for (int64_t c : Channels(channel)) {
                std::vector<double> values(kPoints, 0.0);
                if (!(*gamma.*kinds[kind].get)(c, kPoints, values.data()))
                    continue;
                auto set = std::make_shared<DataSet>(kinds[kind].names[size_t(c)], CurveColour(c, kind));
                // Inputs and outputs in video levels, 0 to 255.
                for (int64_t i = 0; i < kPoints; ++i)
                    set->addValue(double(i) / double(kPoints - 1) * 255.0, values[size_t(i)] * 255.0);
                chart.addSet(std::move(set));
                chart.ShowHideCurve(int64_t(chart.getSets().size()) - 1, kinds[kind].shown);
            }
        }
    }
    chart.xLabel(T::IDS_InputRGB());
    chart.yLabel(T::IDS_OutputLuminance());
    chart.tickMarks = 5;
    chart.showNodes = false;
    chart.xTickLabelFormat = QStringLiteral("##0");
    chart.yTickLabelFormat = QStringLiteral("##0");
    chart.showCaptions(false);
}

bool Curve::AdjustPoint(int64_t channel, int64_t point, double delta) {
    if (!Globals::gGamma || point < 0 || point > 8)
        return false;
    Lutrix& g = *Globals::gGamma;
    // Every channel is written: a target that was a gamma becomes three curves, the untouched ones unchanged. A
    // target without curves to read (the display's own response before any reading) is left as it is, rather
    // than replaced by flat zero curves.
    std::array<std::vector<double>, 3> curves;
    for (int64_t c = 0; c < 3; ++c) {
        curves[size_t(c)].assign(kPoints, 0.0);
        if (!g.GetTarget(c, kPoints, curves[size_t(c)].data()))
            return false;
    }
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
    if (!Globals::gGamma)
        return;
    for (int64_t c = 0; c < 3; ++c) {
        mSaveTarget[size_t(c)].assign(kPoints, 0.0);
        Globals::gGamma->GetTarget(c, kPoints, mSaveTarget[size_t(c)].data());
    }
    mSaveGamma = Globals::gGamma->GetTargetGamma();
    mSaveTargetName = Globals::gGamma->GetTargetName();
}

void Curve::Reset() {
    if (!Globals::gGamma)
        return;
    Lutrix& g = *Globals::gGamma;
    g.SetTargetGammaExt(mSaveGamma);
    g.SetTargetName(mSaveTargetName);
    for (int64_t c = 0; c < 3; ++c)
        if (mSaveTarget[size_t(c)].size() == size_t(kPoints))
            g.SetTarget(c, kPoints, mSaveTarget[size_t(c)].data());
}

void Curve::Close_() {
    for (std::vector<double>& copy : mSaveTarget)
        copy.clear();
}

void Curve::CreateChartControls(const QRect& chart, int left, int top, const std::function<void()>& changed) {
    namespace T = Tolva3_10_Strings;
    mGraphView = new GraphCanvas(this);
    mGraphView->setObjectName(QStringLiteral("m_GraphView"));
    mGraphView->setGeometry(chart);
    auto* title = new QLabel(T::IDS_Curves1(), this);
    title->setGeometry(left + 6, top, 146, 20);
    m_Channel = new QComboBox(this);
    m_Channel->setObjectName(QStringLiteral("m_Channel"));
    m_Channel->setGeometry(left + 11, top + 30, 132, 20);
    m_Channel->addItems(T::IDS_Curves2().split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts));
    m_Channel->setCurrentIndex(0);
    connect(m_Channel, &QComboBox::currentIndexChanged, this, changed);
    auto* show = new QLabel(T::IDS_Show(), this);
    show->setGeometry(left + 6, top + 65, 146, 20);
    int y = top + 106;
    for (auto [box, text] :
         {std::pair{&m_ShowTarget, T::IDS_Target()}, std::pair{&m_ShowUncalibrated, T::IDS_Uncalibrated()},
          std::pair{&m_ShowCalibrated, T::IDS_Calibrated()}, std::pair{&m_ShowCorrection, T::IDS_Correction()}}) {
        *box = new QCheckBox(text, this);
        (*box)->setGeometry(left + 11, y, 140, 22);
        (*box)->setChecked(true);
        connect(*box, &QCheckBox::toggled, this, changed);
        y += 36;
    }
    // The texts stand on the window's dark ground, the show boxes' texts as well.
    for (QWidget* label : {static_cast<QWidget*>(title), static_cast<QWidget*>(show),
                           static_cast<QWidget*>(m_ShowTarget), static_cast<QWidget*>(m_ShowUncalibrated),
                           static_cast<QWidget*>(m_ShowCalibrated), static_cast<QWidget*>(m_ShowCorrection)}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0xBC, 0xBC, 0xBC));
        label->setPalette(palette);
    }
}

void Curve::DrawChosen(const std::shared_ptr<Lutrix>& gamma) {
    SetGraphs_(gamma, m_Channel->currentIndex(), m_ShowTarget->isChecked(), m_ShowUncalibrated->isChecked(),
               m_ShowCalibrated->isChecked(), m_ShowCorrection->isChecked());
}

void Curve::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), App::GetCustomBackColor());
}
