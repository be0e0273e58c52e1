#include "calibrator/curves/Curves.h"

#include "calibrator/core/Globals.h"
#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/StaticTextEX.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr int kFormWidth = 634;
constexpr int kFormHeight = 504;
const QRect kGroup1(460, 62, 154, 44);
const QRect kGroup2(460, 132, 154, 155);

void Colour(QWidget* w, const QColor& c) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, c);
    w->setPalette(palette);
}

QString NameOf(const std::shared_ptr<Lutrix>& d) {
    return DisplayInfo::GetValue(d.get(), QStringLiteral("DisplayNameUser"), QString());
}

} // namespace

Curves::Curves(QWidget* parent) : Curve(parent) {
    namespace T = Tolva3_10_Strings;
    setObjectName(QStringLiteral("Curves"));
    setWindowTitle(T::IDS_Curves());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 294);
    setMaximumSize(3200, 3200);
    resize(kFormWidth, kFormHeight);
    const QColor titles(220, 220, 220), labels(154, 154, 154);
    const auto right = [this](QWidget* w, const QRect& at) {
        w->setGeometry(at);
        mRightSide.emplace_back(w, at);
    };

    m_Channel = new QComboBox(this);
    m_Channel->setObjectName(QStringLiteral("m_Channel"));
    m_Channel->addItems(T::IDS_Curves2().split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts));
    right(m_Channel, QRect(471, 75, 132, 20));
    const QString boxNames[] = {QStringLiteral("m_ShowTarget"), QStringLiteral("m_ShowUncalibrated"),
                                QStringLiteral("m_ShowCalibrated"), QStringLiteral("m_ShowCorrection")};
    const QString texts[] = {T::IDS_Target(), T::IDS_Uncalibrated(), T::IDS_Calibrated(), T::IDS_Correction()};
    QCheckBox** boxes[] = {&m_ShowTarget, &m_ShowUncalibrated, &m_ShowCalibrated, &m_ShowCorrection};
    const int tops[] = {148, 183, 218, 253};
    for (int i = 0; i < 4; ++i) {
        // The box carries no caption of its own: its linked label beside it is the caption, and a press on the
        // label's text ticks the box.
        auto* box = new QCheckBox(this);
        box->setObjectName(boxNames[i]);
        box->setChecked(true);
        right(box, QRect(471, tops[i], 18, 18));
        *boxes[i] = box;
        auto* label = new StaticTextEX(texts[i], this);
        label->LinkCtl = boxNames[i];
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Colour(label, labels);
        right(label, QRect(494, tops[i] - (i == 0 ? 2 : 0), 114, i == 3 ? 29 : 35));
    }
    QFont big = font();
    big.setPointSize(13);
    for (auto [text, top] : {std::pair{T::IDS_Curves1(), 39}, std::pair{T::IDS_Show(), 107}}) {
        auto* title = new QLabel(text, this);
        title->setFont(big);
        Colour(title, titles);
        right(title, QRect(468, top, 146, 20));
    }

    mGraphView = new GraphCanvas(this);
    mGraphView->setObjectName(QStringLiteral("m_GraphView"));
    mGraphView->setGeometry(25, 39, 402, 402);
    mGraphView->setFocusPolicy(Qt::NoFocus);
    mGraphView->showNodes = false;
    mGraphView->tickMarks = 0;

    m_TxtDisplayName = new QLabel(this);
    m_TxtDisplayName->setObjectName(QStringLiteral("m_TxtDisplayName"));
    m_TxtDisplayName->setGeometry(675, 9, 594, 18);
    Colour(m_TxtDisplayName, labels);
    HelpButton = new QPushButton(T::IDS_Help(), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);
    HelpButton->setGeometry(25, 462, 100, 22);
    connect(HelpButton, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("HLP_CurvesWindow.htm")); });
    m_selectMonitorControl = new QComboBox(this);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    m_selectMonitorControl->setGeometry(25, 7, 252, 22);
    m_selectMonitorControl->hide();
    setTabOrder(m_Channel, m_ShowTarget);
    setTabOrder(m_ShowTarget, m_ShowUncalibrated);
    setTabOrder(m_ShowUncalibrated, m_ShowCalibrated);
    setTabOrder(m_ShowCalibrated, m_ShowCorrection);
    setTabOrder(m_ShowCorrection, HelpButton);
    setTabOrder(HelpButton, m_selectMonitorControl);

    FillChooser();
    Open_();
    SetGraphs(nullptr);
    const auto redraw = [this] { SetGraphs(ChosenDisplay()); };
    connect(m_selectMonitorControl, &QComboBox::currentIndexChanged, this, [this, redraw] {
        // The chooser is hidden while it is filled; that selection draws nothing.
        if (!m_selectMonitorControl->isHidden())
            redraw();
    });
    connect(m_Channel, &QComboBox::currentIndexChanged, this, redraw);
    for (QCheckBox* box : {m_ShowTarget, m_ShowUncalibrated, m_ShowCalibrated, m_ShowCorrection})
        connect(box, &QCheckBox::toggled, this, redraw);
}

void Curves::FillChooser() {
    m_selectMonitorControl->clear();
    if (!Globals::gGammaTracker)
        return;
    const QString current = Globals::gGamma ? NameOf(Globals::gGamma) : QString();
    int row = 0, chosen = 0;
    for (auto d = Globals::gGammaTracker->GetFirstGammaObject(); d; d = Globals::gGammaTracker->GetNextGammaObject(d)) {
        const QString name = NameOf(d);
        m_selectMonitorControl->addItem(name);
        if (name.compare(current, Qt::CaseInsensitive) == 0)
            chosen = row;
        ++row;
    }
    const QSignalBlocker quiet(m_selectMonitorControl);
    m_selectMonitorControl->setCurrentIndex(chosen);
}

std::shared_ptr<Lutrix> Curves::ChosenDisplay() const {
    return Globals::gGammaTracker ? Globals::gGammaTracker->GetGammaObject(m_selectMonitorControl->currentIndex())
                                  : nullptr;
}

void Curves::SetGraphs(const std::shared_ptr<Lutrix>& gamma) {
    std::shared_ptr<Lutrix> d = gamma;
    if (!d && Globals::gGammaTracker)
        d = Globals::gGammaTracker->GetCurrentGammaObject();
    m_TxtDisplayName->setText(d ? NameOf(d) : QString());
    m_TxtDisplayName->move(25, m_TxtDisplayName->y());
    const bool several = Globals::gGammaTracker && Globals::gGammaTracker->GetCount() > 1;
    m_selectMonitorControl->setVisible(several);
    m_TxtDisplayName->setVisible(!several);
    DrawChosen(d);
}

void Curves::resizeEvent(QResizeEvent* event) {
    Curve::resizeEvent(event);
    LayOut();
    if (KeepChartSquare())
        LayOut();
    update();
}

void Curves::LayOut() {
    // The frames and their controls keep their distance to the right edge, the Help button to the bottom; the
    // chart takes the rest.
    const int dx = width() - kFormWidth, dy = height() - kFormHeight;
    for (const auto& [w, at] : mRightSide)
        w->move(at.topLeft() + QPoint(dx, 0));
    mGroup1 = kGroup1.translated(dx, 0);
    mGroup2 = kGroup2.translated(dx, 0);
    HelpButton->move(25, 462 + dy);
    mGraphView->resize(std::max(1, 402 + dx), std::max(1, 402 + dy));
}

void Curves::paintEvent(QPaintEvent* event) {
    Curve::paintEvent(event);
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(255, 255, 255), 1));
    g.setBrush(QColor(45, 45, 45));
    for (const QRect& frame : {mGroup1, mGroup2})
        g.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void Curves::closeEvent(QCloseEvent* event) {
    Close_();
    if (Globals::gCurves == this)
        Globals::gCurves = nullptr;
    event->accept();
}
