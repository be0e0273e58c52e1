#include "calibrator/network/windows/SoftwareUpdateCurrent.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/SoftwareUpdateSTRs.h"
#include "calibrator/network/windows/GreyLabel.h"
#include "calibrator/network/windows/SoftwareUpdateCheckDialog.h"
#include "calibrator/state/App.h"
#include "calibrator/state/windows/AppAlerts.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/dialogs/WindowPlacement.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

SoftwareUpdateCurrent::ShowHook& Hook() {
    static SoftwareUpdateCurrent::ShowHook hook;
    return hook;
}

} // namespace

SoftwareUpdateCurrent::ShowHook SoftwareUpdateCurrent::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

SoftwareUpdateCurrent::SoftwareUpdateCurrent() {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    setFixedSize(659, 249);
    AppIconLabel(this, QPoint(20, 21));
    mTitle = GreyLabel(this, QStringLiteral("ScreenTitle"), QRect(96, 20, 543, 24),
                       SoftwareUpdateSTRs::IDS_SU_UpToDate(), false);
    QFont bold = mTitle->font();
    bold.setBold(true);
    bold.setPointSize(14);
    mTitle->setFont(bold);
    mText = GreyLabel(this, QStringLiteral("StaticText2"), QRect(96, 50, 543, 20),
                      SoftwareUpdateSTRs::IDS_SU_UpToDate1(), false);
    mCurrentLabel = GreyLabel(this, QStringLiteral("mCurrent"), QRect(96, 82, 260, 20),
                              SoftwareUpdateSTRs::IDS_SU_InstalledVersion() + QLatin1Char(' ') +
                                  SoftwareUpdateCheckDialog::GetAppVersionString(),
                              false);
    mLatestLabel = GreyLabel(this, QStringLiteral("mLatest"), QRect(379, 82, 260, 20),
                             SoftwareUpdateSTRs::IDS_SU_LatestVersion(), false);
    mOK = new QPushButton(DialogStrings::IDS_OK(), this);
    mOK->setObjectName(QStringLiteral("PB_OK1"));
    mOK->setGeometry(551, 205, 88, 22);
    // Escape pushes OK (the dialog's reject); Return pushes nothing.
    mOK->setAutoDefault(false);
    mOK->setDefault(false);
    connect(mOK, &QPushButton::clicked, this, &SoftwareUpdateCurrent::PB_OK1_Action);
    Utils::DoCenterOnMainScreen(this, true);
}

void SoftwareUpdateCurrent::ShowModal() {
    if (Hook())
        Hook()(*this);
    else
        exec();
}

void SoftwareUpdateCurrent::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor());
}
