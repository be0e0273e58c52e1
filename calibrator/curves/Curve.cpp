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

QColor ChannelColour(int64_t channel) {
    static const QColor colours[] = {QColor(230, 60, 60), QColor(60, 200, 60), QColor(70, 120, 255)};
    return colours[channel];
}

} // namespace

Curve::Curve(QWidget* parent) : QWidget(parent) {}

void Curve::SetGraphs_(const std::shared_ptr<Lutrix>& gamma, int64_t channel, bool showTarget, bool showUncalibrated,
                       bool showCalibrated, bool showCorrection) {
    mGraphView->reset();
    if (!gamma)
        return;
    using Getter = bool (Lutrix::*)(int64_t, int64_t, double*) const;
    struct Kind {
        bool shown;
        Getter get;
        Qt::PenStyle style;
        int width;
    };
    const Kind kinds[] = {{showTarget, &Lutrix::GetTarget, Qt::SolidLine, 2},
                          {showUncalibrated, &Lutrix::GetUncalibrated, Qt::DotLine, 1},
                          {showCalibrated, &Lutrix::GetCalibrated, Qt::DashLine, 1},
                          {showCorrection, &Lutrix::GetCorrection, Qt::DashDotLine, 1}};
    for (const Kind& kind : kinds) {
        if (!kind.shown)
            continue;
        for (int64_t c : Channels(channel)) {
            std::vector<double> values(kPoints, 0.0);
            if ((*gamma.*kind.get)(c, kPoints, values.data()))
                mGraphView->AddDataSet({std::move(values), ChannelColour(c), kind.style, kind.width});
        }
    }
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
    for (QWidget* label : {static_cast<QWidget*>(title), static_cast<QWidget*>(show)}) {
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
