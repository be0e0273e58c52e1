/*
 * Lets the user shape the display's target curves in a modal dialog and save the result as a curve
 * file. The constructor builds and wires the controls; an arrow click then goes through Arrow,
 * which changes the target in place and redraws the chart. OK and Cancel put their outcome in mMsg
 * before closing, and ShowModal reads it once exec returns. The edits live in the target itself,
 * so they outlast the dialog unless Reset undoes them.
 */
#include "calibrator/curves/CurvesNew.h"

#include "calibrator/help/UtilsHelp.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/runs/windows/TargetFileJobs.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

CurvesNew::CurvesNew(const std::shared_ptr<Lutrix>& display, QWidget* parent) : Curve(display, parent) {
    namespace T = Tolva3_10_Strings;
    setObjectName(QStringLiteral("CurvesNew"));
    setWindowTitle(T::IDS_CurvesNew());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(400, 267);
    setMaximumSize(3200, 3200);
    resize(671, 538);
    m_OK1 = ColumnButton(QStringLiteral("m_OK1"), DialogStrings::IDS_OK(), 392);
    m_Cancel1 = ColumnButton(QStringLiteral("m_Cancel1"), DialogStrings::IDS_Cancel(), 428);
    m_Reset1 = ColumnButton(QStringLiteral("m_Reset1"), T::IDS_Reset(), 464);
    m_Help1 = ColumnButton(QStringLiteral("m_Help1"), T::IDS_Help(), 500);
    CreateChartControls({QSize(671, 538), QRect(25, 26, 460, 460), QPoint(503, 9), QPoint(497, 27), QPoint(503, 77),
                         QPoint(497, 99), 49, 157, 114, 36, 18},
                        [this] { SetGraphs(); });
    CreateArrows(498, [this](int index, double delta) { Arrow(index, delta); });
    connect(m_OK1, &QPushButton::clicked, this, &CurvesNew::m_OK1_Action);
    connect(m_Cancel1, &QPushButton::clicked, this, &CurvesNew::m_Cancel1_Action);
    connect(m_Reset1, &QPushButton::clicked, this, &CurvesNew::m_Reset1_Action);
    connect(m_Help1, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("HLP_CurvesWindow.htm")); });
    // Comes after the controls are made, since Event_Opened and SetGraphs use the show boxes and
    // the channel list.
    Open();
}

int64_t CurvesNew::ShowModal(const std::shared_ptr<Lutrix>& display, QWidget* parent) {
    QPointer<CurvesNew> dialog = new CurvesNew(display, parent ? parent->window() : nullptr);
    dialog->exec();
    // The dialog may have gone with its parent while it ran.
    const int64_t outcome = dialog ? dialog->mMsg : kClosed;
    // The outcome is read before this, as mMsg goes with the dialog; if the dialog is already
    // gone, the pointer is null and delete does nothing.
    delete dialog.data();
    return outcome;
}

void CurvesNew::Event_Opened() {
    // The chart first shows the target curves alone.
    for (QCheckBox* box : {m_ShowCalibrated, m_ShowCorrection, m_ShowUncalibrated}) {
        // With its signals blocked, unchecking a box reaches no connected slot, and the one
        // SetGraphs after the loop does the drawing.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    SetGraphs();
}

void CurvesNew::SetGraphs() { DrawChosen(Display()); }

void CurvesNew::Arrow(int index, double delta) {
    // The target changes, the LUT does not: the curve is only shaped here.
    if (Display())
        AdjustPoint(*Display(), m_Channel->currentIndex(), index, delta);
    SetGraphs();
}

void CurvesNew::m_UpDownArrows_Up(int index) { Arrow(index, kStep); }

void CurvesNew::m_UpDownArrows_Down(int index) { Arrow(index, -kStep); }

// The dialog stays open here, so the refresh cannot wait for Event_Closed.
void CurvesNew::m_Reset1_Action() {
    Reset();
    SetGraphs();
    App::RefreshToolWindows();
}

// Reset comes before close so that the refresh in Event_Closed finds the restored target.
void CurvesNew::m_Cancel1_Action() {
    mMsg = kCancelled;
    Reset();
    close();
}

void CurvesNew::m_OK1_Action() {
    mMsg = App::SaveCurve(Display(), mName, mPath);
    // The written file becomes the target's curve, so the curve menus name and select it; its curves are those of
    // the target already.
    if (mMsg == kSaved && Display()) {
        CLumoraTarget file;
        file.SetFSSpec(mPath, 1);
        App::OpenCurveFile(*Display(), file);
    }
    // Closes whatever SaveCurve answered; without kSaved the target keeps its edits but takes on
    // no curve file.
    close();
}

void CurvesNew::Event_Closed() { App::RefreshToolWindows(); }
