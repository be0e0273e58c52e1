#include "calibrator/curves/Curves.h"

#include "calibrator/core/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCloseEvent>
#include <QComboBox>

Curves::Curves(QWidget* parent) : Curve(parent) {
    setObjectName(QStringLiteral("Curves"));
    setWindowTitle(Tolva3_10_Strings::IDS_Curves());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(634, 504);
    m_selectMonitorControl = new QComboBox(this);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    m_selectMonitorControl->setGeometry(25, 8, 440, 22);
    if (Globals::gGammaTracker)
        for (auto d = Globals::gGammaTracker->GetFirstGammaObject(); d;
             d = Globals::gGammaTracker->GetNextGammaObject(d))
            m_selectMonitorControl->addItem(
                DisplayInfo::GetValue(d.get(), QStringLiteral("DisplayNameUser"), QString()));
    CreateChartControls(QRect(25, 38, 440, 440), 470, 30, [this] { DrawChosen(ChosenDisplay()); });
    Open_();
    SetGraphs(nullptr);
    connect(m_selectMonitorControl, &QComboBox::currentIndexChanged, this, [this] { DrawChosen(ChosenDisplay()); });
}

std::shared_ptr<Lutrix> Curves::ChosenDisplay() const {
    return Globals::gGammaTracker ? Globals::gGammaTracker->GetGammaObject(m_selectMonitorControl->currentIndex())
                                  : nullptr;
}

void Curves::SetGraphs(const std::shared_ptr<Lutrix>& gamma) {
    if (!gamma && Globals::gGammaTracker) {
        const QSignalBlocker quiet(m_selectMonitorControl);
        m_selectMonitorControl->setCurrentIndex(int(Globals::gGammaTracker->GetCurrentGammaIndex()));
    }
    DrawChosen(gamma ? gamma : ChosenDisplay());
}

void Curves::closeEvent(QCloseEvent* event) {
    if (Globals::gCurves == this)
        Globals::gCurves = nullptr;
    event->accept();
}
