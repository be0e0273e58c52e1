#include "calibrator/pages/SelectMonitorControl.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include <memory>

using namespace PageControls;

namespace {

QString UserName(const Lutrix* display) {
    return DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString());
}

QWidget* TheMainWindow(const QWidget* control) {
    if (App::mMainAppWindow)
        return App::mMainAppWindow;
    return control->window();
}

} // namespace

SelectMonitorControl::SelectMonitorControl(QWidget* parent) : QWidget(parent) {
    resize(253, 20);
    m_Monitor = new QComboBox(this);
    Name(m_Monitor, "m_Monitor");
    m_Monitor->setGeometry(0, 0, 253, 20);
    m_Monitor->setVisible(false);
    m_CalibrateThisDisplay = new QCheckBox(this);
    Name(m_CalibrateThisDisplay, "m_CalibrateThisDisplay");
    m_CalibrateThisDisplay->setGeometry(12, 94, 20, 20);
    m_CalibrateThisDisplay->setVisible(false);
    StaticTextEX1 = new StaticTextEX(this);
    Name(StaticTextEX1, "StaticTextEX1");
    StaticTextEX1->setGeometry(38, 94, 262, 20);
    StaticTextEX1->LinkCtl = QStringLiteral("m_CalibrateThisDisplay");
    SetPointSize(StaticTextEX1, 14);
    SetTextColor(StaticTextEX1, kCaptionGray);
    StaticTextEX1->setVisible(false);
    connect(m_Monitor, &QComboBox::currentIndexChanged, this, [this] { m_Monitor_Change(); });
    connect(m_CalibrateThisDisplay, &QCheckBox::toggled, this, [this] { m_CalibrateThisDisplay_Action(); });
}

void SelectMonitorControl::SetWidth(int width) {
    resize(width, height());
    m_Monitor->resize(width, m_Monitor->height());
}

QString SelectMonitorControl::RowText(const Lutrix* display) const {
    QString text = UserName(display);
    if (!m_additionalText.isEmpty() &&
        DisplayInfo::GetValue(display, QStringLiteral("LastCalibrated"), QString()).isEmpty())
        text += QStringLiteral(" - ") + m_additionalText;
    return text;
}

int64_t SelectMonitorControl::DisplayRows() const {
    return Globals::gGammaTracker ? Globals::gGammaTracker->GetCount() : 0;
}

void SelectMonitorControl::OnSetActive() {
    m_Monitor->setVisible(true);
    SetWidth(width());
    const uint32_t current = Globals::gGamma ? Globals::gGamma->GetMonitorHandle() : 0;
    int64_t selected = 0;
    {
        const QSignalBlocker blocker(m_Monitor);
        mFilling = true;
        m_Monitor->clear();
        int64_t row = 0;
        if (Globals::gGammaTracker) {
            for (std::shared_ptr<Lutrix> display = Globals::gGammaTracker->GetFirstGammaObject(); display;
                 display = Globals::gGammaTracker->GetNextGammaObject(display), ++row) {
                // The row of the current display itself: displays not yet named share their user name.
                if (display->GetMonitorHandle() == current)
                    selected = row;
                m_Monitor->addItem(RowText(display.get()));
            }
        }
        const bool informationTrack = WizardSheet::mTrack == eTrack::DisplayInformation;
        if (informationTrack) {
            m_Monitor->insertSeparator(m_Monitor->count());
            m_Monitor->addItem(Tolva3_10_Strings::IDS_Rename());
        }
        m_CalibrateThisDisplay->setVisible(informationTrack);
        StaticTextEX1->setVisible(informationTrack);
        m_Monitor->setCurrentIndex(static_cast<int>(selected));
        mFilling = false;
    }
    m_oldGammaIndex = selected;
    mSelectedMonitor = selected;
    SetCheckBoxFromDisplay();
    if (m_switchImmidiately)
        CentreMainWindow();
}

bool SelectMonitorControl::NeedsDescription(int64_t row) const {
    const std::shared_ptr<Lutrix> display = Globals::gGammaTracker->GetGammaObject(row);
    if (!display)
        return false;
    const QString name = DisplayInfo::GetValue(display.get(), QStringLiteral("DisplayNameUser"), QString()).trimmed();
    bool numeric = false;
    const double sensorMode =
        DisplayInfo::GetValue(display.get(), QStringLiteral("SensorMode"), QString()).toDouble(&numeric);
    return (!m_additionalText.isEmpty() && m_Monitor->itemText(static_cast<int>(row)).endsWith(m_additionalText)) ||
           display->GetMonitorType() == -1 ||
           DisplayInfo::GetValue(display.get(), QStringLiteral("NewMonitorList"), QString()) == QLatin1String("1") ||
           name == QLatin1String("-1") || name == QLatin1String("-2") || !numeric || sensorMode < 2;
}

void SelectMonitorControl::m_Monitor_Change() {
    if (mFilling || (m_Monitor->isHidden() && !App::IsOneClickCalibration()))
        return;
    const int64_t row = m_Monitor->currentIndex();
    const int64_t displays = DisplayRows();
    if (row < 0)
        return;
    if (row >= displays) {
        if (m_Monitor->itemText(static_cast<int>(row)) == Tolva3_10_Strings::IDS_Rename()) {
            QString name = UserName(Globals::gGamma.get());
            if (!App::DoTextPrompt(Tolva3_10_Strings::IDS_Rename(), Tolva3_10_Strings::IDS_Rename(), QString(), name,
                                   false) &&
                !name.trimmed().isEmpty()) {
                DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), name.trimmed());
                DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(),
                                         Globals::gGamma.get());
                m_Monitor->setItemText(static_cast<int>(m_oldGammaIndex), RowText(Globals::gGamma.get()));
            }
        }
        // The separator and the rename row return the menu to the display it showed.
        const QSignalBlocker blocker(m_Monitor);
        m_Monitor->setCurrentIndex(static_cast<int>(m_oldGammaIndex));
        return;
    }
    SelectDisplay(row);
    if (!m_switchImmidiately && !App::IsOneClickCalibration() && NeedsDescription(row)) {
        if (WizardPage* page = OwnerWizardPage())
            page->EditDisplayInformation();
    }
    App::RefreshToolWindows();
    SetCheckBoxFromDisplay();
    if (m_switchImmidiately)
        OnKillActive();
    if (m_ownerPage)
        m_ownerPage->OnMonitorSelectPopupChange();
    m_Monitor->setVisible(true);
    m_oldGammaIndex = m_Monitor->currentIndex();
}

bool SelectMonitorControl::OnKillActive() {
    m_Monitor->setVisible(false);
    bool accepted = true;
    if (m_Monitor->currentIndex() != mSelectedMonitor && Globals::gGamma && Globals::gGammaTracker) {
        const std::shared_ptr<Lutrix> first = Globals::gGammaTracker->GetGammaObject(0);
        const uint32_t handle = Globals::gGamma->GetMonitorHandle();
        if (first && first->GetMonitorHandle() == handle) {
            CentreMainWindow();
        } else {
            const QString question = Tolva3_10_Strings::IDS_MovingToAnotherDisplay().replace(
                QStringLiteral("%1"), UserName(Globals::gGamma.get()));
            if (OKCancelDialog::DoModal(question, true, QStringLiteral("Cancel"), QStringLiteral("OK"), false,
                                        QString(), 1, handle, 1) == 1) {
                if (App::AppDialogExists) {
                    QWidget* window = TheMainWindow(this);
                    window->hide();
                    Utils::PositionWindowOnThisDevice(window, handle, Utils::ePlacement::Centered);
                    window->show();
                } else {
                    CentreMainWindow();
                }
            } else {
                {
                    const QSignalBlocker blocker(m_Monitor);
                    m_Monitor->setCurrentIndex(static_cast<int>(mSelectedMonitor));
                }
                SelectDisplay(mSelectedMonitor);
                App::RefreshToolWindows();
                SetCheckBoxFromDisplay();
                if (WizardSheet* sheet = WizardPage::mSheet; sheet && sheet->CurrentPage())
                    sheet->CurrentPage()->OnSetActive();
                accepted = false;
            }
        }
    }
    mSelectedMonitor = m_Monitor->currentIndex();
    return accepted;
}

void SelectMonitorControl::SetToCurrentDisplay() {
    if (!Globals::gGamma || !Globals::gGammaTracker)
        return;
    const uint32_t current = Globals::gGamma->GetMonitorHandle();
    for (int64_t row = 0; row < DisplayRows(); ++row) {
        const std::shared_ptr<Lutrix> display = Globals::gGammaTracker->GetGammaObject(row);
        if (display && display->GetMonitorHandle() == current) {
            const QSignalBlocker blocker(m_Monitor);
            m_Monitor->setCurrentIndex(static_cast<int>(row));
            return;
        }
    }
}

void SelectMonitorControl::SelectDisplay(int64_t row) {
    if (!Globals::gGammaTracker)
        return;
    Globals::gGammaTracker->SetCurrentGammaObject(row);
    Globals::gGamma = Globals::gGammaTracker->GetCurrentGammaObject();
}

void SelectMonitorControl::SetCheckBoxFromDisplay() {
    const QSignalBlocker blocker(m_CalibrateThisDisplay);
    m_CalibrateThisDisplay->setChecked(Globals::gGamma && Globals::gGamma->mCalibrateThisDisplay == 1);
}

void SelectMonitorControl::m_CalibrateThisDisplay_Action() {
    if (Globals::gGamma)
        Globals::gGamma->mCalibrateThisDisplay = m_CalibrateThisDisplay->isChecked() ? 1 : 0;
}

void SelectMonitorControl::CentreMainWindow() {
    if (Globals::gGamma)
        Utils::PositionWindowOnThisDevice(TheMainWindow(this), Globals::gGamma->GetMonitorHandle(),
                                          Utils::ePlacement::Centered);
}

WizardPage* SelectMonitorControl::OwnerWizardPage() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* page = qobject_cast<WizardPage*>(up))
            return page;
    return nullptr;
}
