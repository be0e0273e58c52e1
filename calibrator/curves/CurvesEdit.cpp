#include "calibrator/curves/CurvesEdit.h"

#include "calibrator/help/UtilsHelp.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

CurvesEdit::CurvesEdit(const std::shared_ptr<Lutrix>& display, QWidget* parent) : Curve(display, parent) {
    namespace T = Tolva3_10_Strings;
    setObjectName(QStringLiteral("CurvesEdit"));
    setWindowTitle(T::IDS_CurvesEdit());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 267);
    setMaximumSize(3200, 3200);
    resize(671, 538);
    m_OK = ColumnButton(QStringLiteral("m_OK"), DialogStrings::IDS_OK(), 386);
    m_Cancel = ColumnButton(QStringLiteral("m_Cancel"), DialogStrings::IDS_Cancel(), 422);
    m_Reset = ColumnButton(QStringLiteral("m_Reset"), T::IDS_Reset(), 458);
    m_Help = ColumnButton(QStringLiteral("m_Help"), T::IDS_Help(), 494);
    CreateChartControls({QSize(671, 538), QRect(25, 26, 460, 460), QPoint(503, 8), QPoint(497, 26), QPoint(503, 73),
                         QPoint(497, 99), 45, 157, 114, 36},
                        [this] { SetGraphs(); });
    CreateArrows(498, [this](int index, double delta) { Arrow(index, delta); });
    connect(m_OK, &QPushButton::clicked, this, &CurvesEdit::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &CurvesEdit::m_Cancel_Action);
    connect(m_Reset, &QPushButton::clicked, this, &CurvesEdit::m_Reset_Action);
    connect(m_Help, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("HLP_CurvesWindow.htm")); });

    Open();
}

void CurvesEdit::Event_Opened() {
    // The chart first shows the target and correction curves.
    {
        const QSignalBlocker quiet1(m_ShowCalibrated), quiet2(m_ShowUncalibrated);
        m_ShowCalibrated->setChecked(false);
        m_ShowCalibrated->setEnabled(false);
        m_ShowUncalibrated->setChecked(false);
    }
    SetGraphs();
}

void CurvesEdit::SetGraphs() { DrawChosen(Display()); }

namespace {

// 1 when the display is calibrated to a luminance target: the edited correction keeps it, so that editing the
// tone curves does not bring the display to its full white.
int64_t IncludeLuminance(const Lutrix& display) {
    return display.mLuminanceMode == lutrix::LuminanceMode::Measured && display.GetTargetWhiteLuminance() > 0 ? 1 : 0;
}

} // namespace

void CurvesEdit::Arrow(int index, double delta) {
    // An unchanged target has nothing new to load.
    if (!Display() || !AdjustPoint(*Display(), m_Channel->currentIndex(), index, delta))
        return;
    SetGraphs();
    Display()->ApplyCorrection(1, IncludeLuminance(*Display()));
}

void CurvesEdit::m_UpDownArrows_Up(int index) { Arrow(index, kStep); }

void CurvesEdit::m_UpDownArrows_Down(int index) { Arrow(index, -kStep); }

void CurvesEdit::DoReset() {
    // The target goes back into the display it was read from, and that display's correction and LUT are put back
    // as they were when the window opened; only when that LUT could not be kept is it computed from the target.
    if (!ResetCorrection())
        if (const std::shared_ptr<Lutrix> restored = Reset())
            restored->ApplyCorrection(1, IncludeLuminance(*restored));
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
    App::SaveTarget(Display());
    close();
}

void CurvesEdit::Event_Closed() {
    if (Globals::gCurvesEdit == this)
        Globals::gCurvesEdit = nullptr;
    App::RefreshToolWindows();
}
