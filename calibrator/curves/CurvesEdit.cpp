#include "calibrator/curves/CurvesEdit.h"

#include "calibrator/core/Globals.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/AppTargetFiles.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

CurvesEdit::CurvesEdit(QWidget* parent) : Curve(parent) {
    namespace T = Tolva3_10_Strings;
    setObjectName(QStringLiteral("CurvesEdit"));
    setWindowTitle(T::IDS_CurvesEdit());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 267);
    setMaximumSize(3200, 3200);
    resize(671, 538);
    auto button = [this](const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(523, top, 128, 22);
        b->setAutoDefault(false);
        Anchor(b, true, true);
        return b;
    };
    m_OK = button(DialogStrings::IDS_OK(), 386);
    m_Cancel = button(DialogStrings::IDS_Cancel(), 422);
    m_Reset = button(T::IDS_Reset(), 458);
    m_Help = button(T::IDS_Help(), 494);
    CreateChartControls({QSize(671, 538), QRect(25, 26, 460, 460), QPoint(503, 8), QPoint(497, 26), QPoint(503, 73),
                         QPoint(497, 99), 45, 157, 114, 36},
                        [this] { SetGraphs(); });
    // The arrows stand under the points they move, 10 % to 90 % of the chart's width, and keep their distance
    // to the bottom edge.
    static constexpr std::array<int, 9> kLefts{96, 134, 172, 210, 249, 287, 326, 363, 401};
    for (int i = 0; i < 9; ++i) {
        auto arrow = [this, i](Qt::ArrowType type, int top) {
            auto* b = new QToolButton(this);
            b->setArrowType(type);
            b->setGeometry(kLefts[size_t(i)], top, 13, 12);
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRepeat(true);
            Anchor(b, false, true);
            return b;
        };
        mUp[size_t(i)] = arrow(Qt::UpArrow, 497);
        mDown[size_t(i)] = arrow(Qt::DownArrow, 509);
        connect(mUp[size_t(i)], &QToolButton::clicked, this, [this, i] { m_UpDownArrows_Up(i); });
        connect(mDown[size_t(i)], &QToolButton::clicked, this, [this, i] { m_UpDownArrows_Down(i); });
    }
    connect(m_OK, &QPushButton::clicked, this, &CurvesEdit::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &CurvesEdit::m_Cancel_Action);
    connect(m_Reset, &QPushButton::clicked, this, &CurvesEdit::m_Reset_Action);
    connect(m_Help, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("HLP_CurvesWindow.htm")); });

    // Open: the copy of the target first; then the chart shows the target and correction curves.
    Open_();
    {
        const QSignalBlocker quiet1(m_ShowCalibrated), quiet2(m_ShowUncalibrated);
        m_ShowCalibrated->setChecked(false);
        m_ShowCalibrated->setEnabled(false);
        m_ShowUncalibrated->setChecked(false);
    }
    SetGraphs();
}

void CurvesEdit::SetGraphs() { DrawChosen(Globals::gGamma); }

void CurvesEdit::Arrow(int index, double delta) {
    // An unchanged target has nothing new to load.
    if (!AdjustPoint(m_Channel->currentIndex(), index, delta))
        return;
    SetGraphs();
    if (Globals::gGamma)
        Globals::gGamma->ApplyCorrection(1, 0);
}

void CurvesEdit::m_UpDownArrows_Up(int index) { Arrow(index, kStep); }

void CurvesEdit::m_UpDownArrows_Down(int index) { Arrow(index, -kStep); }

void CurvesEdit::DoReset() {
    // The target goes back into the display it was read from, and that display's LUT follows it.
    if (const std::shared_ptr<Lutrix> restored = Reset())
        restored->ApplyCorrection(1, 0);
    SetGraphs();
    App::RefreshToolWindows();
}

void CurvesEdit::m_Reset_Action() { DoReset(); }

void CurvesEdit::m_Cancel_Action() {
    DoReset();
    close();
}

void CurvesEdit::m_OK_Action() {
    // The edited target stays in effect whether or not the save went through.
    App::SaveTarget();
    close();
}

void CurvesEdit::closeEvent(QCloseEvent* event) {
    Close_();
    if (Globals::gCurvesEdit == this)
        Globals::gCurvesEdit = nullptr;
    App::RefreshToolWindows();
    event->accept();
}
