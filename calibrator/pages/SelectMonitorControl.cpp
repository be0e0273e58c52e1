#include "calibrator/pages/SelectMonitorControl.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

QString UserName(const Lutrix* display) {
    return DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), {});
}

int64_t DisplayCount() { return Globals::gGammaTracker ? Globals::gGammaTracker->GetCount() : 0; }

} // namespace

SelectMonitorControl::SelectMonitorControl(QWidget* parent)
    : QWidget(parent), mMenu(new HelpPopupMenu(this)), mCheck(new QCheckBox(this)) {
    setObjectName(QStringLiteral("m_selectMonitorControl"));
    mMenu->setObjectName(QStringLiteral("m_MonitorPopup"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mCheck);
    layout->addWidget(mMenu, 1);
    connect(mMenu, &QComboBox::currentIndexChanged, this, &SelectMonitorControl::Menu_Change);
    connect(mCheck, &QCheckBox::toggled, this, [](bool on) {
        if (Globals::gGamma)
            Globals::gGamma->mCalibrateThisDisplay = on ? 1 : 0;
    });
}

QString SelectMonitorControl::RowText(int64_t index) const {
    const std::shared_ptr<Lutrix> display = Globals::gGammaTracker->GetGammaObject(index);
    QString name = UserName(display.get());
    if (name.isEmpty())
        display->GetMonitorName(name);
    if (!m_additionalText.isEmpty() &&
        DisplayInfo::GetValue(display.get(), QStringLiteral("LastCalibrated"), {}).isEmpty())
        name += QStringLiteral(" - ") + m_additionalText;
    return name;
}

void SelectMonitorControl::OnSetActive() {
    const QSignalBlocker blocker(mMenu);
    mMenu->show();
    mMenu->clear();
    for (int64_t i = 0; i < DisplayCount(); ++i)
        mMenu->addItem(RowText(i));
    mFirstRow = Globals::gGammaTracker ? Globals::gGammaTracker->GetCurrentGammaIndex() : -1;
    mMenu->setCurrentIndex(static_cast<int>(mFirstRow));
    const QSignalBlocker checkBlocker(mCheck);
    mCheck->setChecked(Globals::gGamma && Globals::gGamma->mCalibrateThisDisplay == 1);
}

bool SelectMonitorControl::IsMonitorChanged() const { return mMenu->currentIndex() != mFirstRow; }

void SelectMonitorControl::SetToCurrentDisplay() {
    if (!Globals::gGamma)
        return;
    const QString current = UserName(Globals::gGamma.get());
    const QSignalBlocker blocker(mMenu);
    for (int64_t i = 0; i < DisplayCount(); ++i) {
        if (UserName(Globals::gGammaTracker->GetGammaObject(i).get()) == current) {
            mMenu->setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

void SelectMonitorControl::MakeCurrent(int64_t index) {
    Globals::gGammaTracker->SetCurrentGammaObject(index);
    Globals::RefreshGammaObject();
    App::RefreshToolWindows();
}

void SelectMonitorControl::Menu_Change(int index) {
    if (index < 0 || !Globals::gGammaTracker)
        return;
    MakeCurrent(index);
    const QSignalBlocker checkBlocker(mCheck);
    mCheck->setChecked(Globals::gGamma && Globals::gGamma->mCalibrateThisDisplay == 1);
    if (m_ownerPage)
        m_ownerPage->OnMonitorSelectPopupChange();
}

bool SelectMonitorControl::ConfirmMove(const QString& displayName) {
    const int64_t answer = OKCancelDialog::DoModal(Tolva3_10_Strings::IDS_MovingToAnotherDisplay().arg(displayName),
                                                   true, DialogStrings::IDS_Cancel(), DialogStrings::IDS_OK(), false,
                                                   QString(), 1, Globals::gGamma->GetMonitorHandle(), 1);
    return answer == 1;
}

bool SelectMonitorControl::OnKillActive() {
    mMenu->hide();
    if (!IsMonitorChanged() || !Globals::gGamma)
        return true;
    if (Globals::gGammaTracker->GetCurrentGammaIndex() != 0 && !ConfirmMove(UserName(Globals::gGamma.get()))) {
        {
            const QSignalBlocker blocker(mMenu);
            mMenu->setCurrentIndex(static_cast<int>(mFirstRow));
        }
        MakeCurrent(mFirstRow);
        if (m_ownerPage)
            m_ownerPage->OnMonitorSelectPopupChange();
        mMenu->show();
        return false;
    }
    if (App::mMainAppWindow)
        Utils::PositionWindowOnThisDevice(App::mMainAppWindow, Globals::gGamma->GetMonitorHandle(),
                                          Utils::ePlacement::MainWindow);
    mFirstRow = mMenu->currentIndex();
    return true;
}
