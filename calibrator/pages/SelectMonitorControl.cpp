/*
 * Lets the user choose the current display from a menu and moves the main window to it. Row
 * numbers below the display count are positions in the display list; behind them, on the display
 * information track, come a separator and a Rename command. Each change goes through
 * m_Monitor_Change, which makes the chosen display current, while OnKillActive settles the choice
 * when the page is left, or at once if m_switchImmidiately is set. Two rows are remembered:
 * m_oldGammaIndex is the last one handled and mSelectedMonitor the last one settled. Changes made
 * by code are kept from the handler by mFilling or by hiding the menu.
 */
#include "calibrator/pages/SelectMonitorControl.h"

#include "calibrator/core/Utils.h"
#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/pages/MultimonitorWizardPage.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/tools/RenameDisplay.h"
#include "calibrator/wizard/WizardPage.h"
#include "calibrator/wizard/WizardServices.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/MenuSeparators.h"
#include "common/controls/StaticTextEX.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/prefs/Preferences.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

#include <memory>

using namespace PageControls;

namespace {

const QString kSeparator = QStringLiteral("-");

QString UserName(const Lutrix* display) {
    return DisplayInfo::GetValue(display, QStringLiteral("DisplayNameUser"), QString());
}

// Falls back to the control's own top-level window when no main window is registered.
QWidget* TheMainWindow(const QWidget* control) {
    if (App::mMainAppWindow)
        return App::mMainAppWindow;
    return control->window();
}

} // namespace

SelectMonitorControl::SelectMonitorControl(const PageContext& context, QWidget* parent)
    : QWidget(parent), mContext(context) {
    resize(253, 20);
    setAttribute(Qt::WA_TranslucentBackground);
    m_CalibrateThisDisplay = new QCheckBox(this);
    Name(m_CalibrateThisDisplay, "m_CalibrateThisDisplay");
    m_CalibrateThisDisplay->setGeometry(12, 94, 20, 20);
    m_CalibrateThisDisplay->setVisible(false);
    m_Monitor = new QComboBox(this);
    MenuSeparators::Follow(m_Monitor);
    Name(m_Monitor, "m_Monitor");
    m_Monitor->setGeometry(0, 0, 253, 20);
    // Stays hidden until OnSetActive; until then m_Monitor_Change ignores its changes, except in a
    // one-click calibration.
    m_Monitor->setVisible(false);
    StaticTextEX1 = new StaticTextEX(this);
    Name(StaticTextEX1, "StaticTextEX1");
    StaticTextEX1->setGeometry(38, 94, 262, 20);
    StaticTextEX1->LinkCtl = QStringLiteral("m_CalibrateThisDisplay");
    SetPointSize(StaticTextEX1, 14);
    SetTextColor(StaticTextEX1, kCaptionGray);
    StaticTextEX1->setVisible(false);
    setTabOrder(m_CalibrateThisDisplay, m_Monitor);
    connect(m_Monitor, &QComboBox::currentIndexChanged, this, [this] { m_Monitor_Change(); });
    connect(m_CalibrateThisDisplay, &QCheckBox::toggled, this, [this] { m_CalibrateThisDisplay_Action(); });
}

void SelectMonitorControl::SetWidth(int width) {
    resize(width, height());
    m_Monitor->resize(width, m_Monitor->height());
}

QString SelectMonitorControl::RowText(const Lutrix* display) const {
    QString text = UserName(display);
    // Marks displays that have no calibration date. With the additional text "new", an
    // uncalibrated "Office" reads "Office - new".
    if (!m_additionalText.isEmpty() &&
        DisplayInfo::GetValue(display, QStringLiteral("LastCalibrated"), QString()).isEmpty())
        text += QStringLiteral(" - ") + m_additionalText;
    return text;
}

// Also the border between displays and commands: with 2 displays, rows 0 and 1 are displays, 2 is
// the separator and 3 is Rename.
int64_t SelectMonitorControl::DisplayRows() const { return mContext.DisplayCount(); }

// Displays are matched by monitor handle. Row 0 is also the answer when there is no current
// display, no list or no match, so the result alone does not prove that the display was found.
int64_t SelectMonitorControl::CurrentDisplayRow() const {
    if (!mContext.Display() || !mContext.DisplayList())
        return 0;
    const uint32_t current = mContext.Display()->GetMonitorHandle();
    int64_t row = 0;
    for (std::shared_ptr<Lutrix> display = mContext.DisplayList()->GetFirstGammaObject(); display;
         display = mContext.DisplayList()->GetNextGammaObject(display), ++row)
        if (display->GetMonitorHandle() == current)
            return row;
    return 0;
}

void SelectMonitorControl::SetupSelectedDisplayPopup() {
    // A combo box selects its first row as soon as it is added to an empty list; without this flag
    // that would be handled as the user choosing display 0.
    mFilling = true;
    m_Monitor->clear();
    if (mContext.DisplayList()) {
        for (std::shared_ptr<Lutrix> display = mContext.DisplayList()->GetFirstGammaObject(); display;
             display = mContext.DisplayList()->GetNextGammaObject(display))
            m_Monitor->addItem(RowText(display.get()));
    }
    mFilling = false;
    // The menu is hidden while the row is set, so that the handler ignores the change, and then
    // gets its former state back. isHidden tells whether the menu itself was hidden, even if its
    // parent is not on screen yet.
    const bool shown = !m_Monitor->isHidden();
    m_Monitor->setVisible(false);
    m_Monitor->setCurrentIndex(static_cast<int>(CurrentDisplayRow()));
    m_Monitor->setVisible(shown);
}

void SelectMonitorControl::OnSetActive() {
    m_Monitor->setVisible(true);
    SetWidth(width());
    // Clears the menu, so it must come before the separator and Rename are added below. Both
    // remembered rows then start at the current display.
    SetupSelectedDisplayPopup();
    m_oldGammaIndex = m_Monitor->currentIndex();
    mSelectedMonitor = m_oldGammaIndex;
    SetCheckBoxFromDisplay();
    if (WizardSheet::mTrack == eTrack::DisplayInformation) {
        // Rename is offered only when the owner is a wizard page.
        if (OwnerWizardPage()) {
            mFilling = true;
            m_Monitor->addItem(kSeparator);
            m_Monitor->addItem(Tolva3_10_Strings::IDS_Rename());
            mFilling = false;
        }
    } else {
        m_CalibrateThisDisplay->setVisible(false);
        StaticTextEX1->setVisible(false);
    }
    if (m_switchImmidiately)
        CentreMainWindow();
}

void SelectMonitorControl::SetToCurrentDisplay() {
    // Only a row that changed is handled: the menu already showing the current display is left alone.
    m_Monitor->setCurrentIndex(static_cast<int>(CurrentDisplayRow()));
}

// Any one of the signs below is enough. The list must exist, and m_additionalText must not be
// empty, since every text contains the empty string; m_Monitor_Change tests that first.
bool SelectMonitorControl::NeedsIdentification(int64_t row) const {
    const std::shared_ptr<Lutrix> display = mContext.DisplayList()->GetGammaObject(row);
    if (!display)
        return false;
    const QString name = UserName(display.get()).trimmed();
    return m_Monitor->itemText(static_cast<int>(row)).contains(m_additionalText, Qt::CaseInsensitive) ||
           display->GetMonitorType() == lutrix::MonitorType::None ||
           DisplayInfo::GetValue(display.get(), QStringLiteral("NewMonitorList"), QString()) == QLatin1String("1") ||
           name == QLatin1String("-1") || name == QLatin1String("-2") ||
           Preferences::NumericValue(DisplayInfo::GetValue(display.get(), QStringLiteral("SensorMode"), QString())) < 2;
}

void SelectMonitorControl::RenameCurrentDisplay() {
    QString name = UserName(mContext.Display().get());
    // A blank name counts as Cancel (a display without a name could not be told from another such display).
    if (RenameDisplay::DoModal(name) != 1) {
        // Moves the selection from the Rename command back to the display it was opened for.
        m_Monitor->setCurrentIndex(static_cast<int>(m_oldGammaIndex));
        return;
    }
    DisplayInfo::SetValue(mContext.Display().get(), QStringLiteral("DisplayNameUser"), name);
    DisplayInfo::WriteRecord(QStringLiteral("Corvane"), Utils::GetApplicationNameForPrefsFolder(),
                             mContext.Display().get());
    QStringList rows;
    for (int i = 0; i < m_Monitor->count(); ++i)
        rows << m_Monitor->itemText(i);
    // Only the renamed row changes; the others, with the separator and Rename, are put back as
    // they were. The new text is the plain name, without the additional text.
    if (m_oldGammaIndex >= 0 && m_oldGammaIndex < rows.size())
        rows[m_oldGammaIndex] = name;
    mFilling = true;
    m_Monitor->clear();
    m_Monitor->addItems(rows);
    // Refilling selects row 0 by itself. Dropping the selection while mFilling is set makes the
    // last call a real change even when m_oldGammaIndex is 0, so the handler runs for the renamed
    // display.
    m_Monitor->setCurrentIndex(-1);
    mFilling = false;
    m_Monitor->setCurrentIndex(static_cast<int>(m_oldGammaIndex));
}

void SelectMonitorControl::m_Monitor_Change() {
    // Stops changes made while the menu is being filled or is hidden. A one-click calibration
    // handles changes of a hidden menu too.
    if (mFilling || (m_Monitor->isHidden() && !App::IsOneClickCalibration()))
        return;
    const int64_t row = m_Monitor->currentIndex();
    if (row < 0)
        return;
    const QString text = m_Monitor->itemText(static_cast<int>(row));
    // The row number is tested along with the text, so a display that a user has named "-" or like
    // the Rename command is still treated as a display.
    if (row >= DisplayRows() && text.compare(Tolva3_10_Strings::IDS_Rename(), Qt::CaseInsensitive) == 0) {
        RenameCurrentDisplay();
    } else if (row >= DisplayRows() && text == kSeparator) {
        // A separator cannot be chosen, so the selection returns to the last row handled.
        m_Monitor->setCurrentIndex(static_cast<int>(m_oldGammaIndex));
    } else if (row < DisplayRows()) {
        // Comes first, because the steps below read the current display from the context.
        SelectDisplay(row);
        // Opens the display information only for a row other than the settled one, and not when
        // the window is to move at once.
        if (!App::IsOneClickCalibration() && !m_additionalText.isEmpty() && row != mSelectedMonitor &&
            !m_switchImmidiately && NeedsIdentification(row)) {
            if (WizardSheet* sheet = WizardPage::mSheet; sheet && sheet->CurrentPage())
                sheet->CurrentPage()->EditDisplayInformation();
        }
        App::RefreshToolWindows();
        SetCheckBoxFromDisplay();
        // Settles the choice now and not on leaving the page, including the question about moving
        // the window.
        if (m_switchImmidiately)
            OnKillActive();
    }
    if (m_ownerPage) {
        m_ownerPage->OnMonitorSelectPopupChange();
        // OnKillActive above may have hidden the menu.
        m_Monitor->setVisible(true);
    }
    // Read from the menu again and not taken from row, since the calls above can have moved the
    // selection back.
    m_oldGammaIndex = m_Monitor->currentIndex();
}

bool SelectMonitorControl::OnKillActive() {
    // Hidden first, so that outside a one-click calibration the handler ignores the row being set
    // back below.
    m_Monitor->setVisible(false);
    bool accepted = true;
    // An unchanged row needs no move and no question.
    if (m_Monitor->currentIndex() != mSelectedMonitor && mContext.Display() && mContext.DisplayList()) {
        const std::shared_ptr<Lutrix> first = mContext.DisplayList()->GetGammaObject(0);
        const uint32_t handle = mContext.Display()->GetMonitorHandle();
        // For the first display in the list the window is moved without asking.
        if (first && first->GetMonitorHandle() == handle) {
            CentreMainWindow();
        } else {
            const QString question = Tolva3_10_Strings::IDS_MovingToAnotherDisplay().replace(
                QStringLiteral("%1"), UserName(mContext.Display().get()));
            if (OKCancelDialog::DoModal(question, true, QStringLiteral("Cancel"), QStringLiteral("OK"), false,
                                        QString(), 1, 0, 1) == 1) {
                QWidget* window = TheMainWindow(this);
                // While the application dialog exists, the window is hidden during the move and
                // shown again at its new place.
                if (App::AppDialogExists)
                    window->hide();
                Utils::PositionWindowOnThisDevice(window, handle, Utils::ePlacement::Centered);
                window->show();
            } else {
                m_Monitor->setCurrentIndex(static_cast<int>(mSelectedMonitor)); // hidden: not handled
                // Setting the row back does not change the display by itself while the handler
                // ignores it, so the former display is made current here and the tool windows,
                // check box and page are brought up to date by hand.
                SelectDisplay(mSelectedMonitor);
                App::RefreshToolWindows();
                SetCheckBoxFromDisplay();
                if (WizardSheet* sheet = WizardPage::mSheet; sheet && sheet->CurrentPage())
                    sheet->CurrentPage()->OnSetActive();
                accepted = false;
            }
        }
    }
    // The row now shown is what the next change is measured against.
    mSelectedMonitor = m_Monitor->currentIndex();
    return accepted;
}

void SelectMonitorControl::SelectDisplay(int64_t row) { mContext.MakeDisplayCurrent(row); }

void SelectMonitorControl::SetCheckBoxFromDisplay() {
    // Without the blocker, setting the box would raise toggled and write the value back into the
    // display. With no display the box is unchecked.
    const QSignalBlocker blocker(m_CalibrateThisDisplay);
    m_CalibrateThisDisplay->setChecked(mContext.Display() && mContext.Display()->mCalibrateThisDisplay == 1);
}

void SelectMonitorControl::m_CalibrateThisDisplay_Action() {
    if (mContext.Display())
        mContext.Display()->mCalibrateThisDisplay = m_CalibrateThisDisplay->isChecked() ? 1 : 0;
}

void SelectMonitorControl::CentreMainWindow() {
    // Without a current display the window stays where it is.
    if (mContext.Display())
        Utils::PositionWindowOnThisDevice(TheMainWindow(this), mContext.Display()->GetMonitorHandle(),
                                          Utils::ePlacement::Centered);
}

// Null when there is no owner or when it is not a wizard page.
WizardPage* SelectMonitorControl::OwnerWizardPage() const { return dynamic_cast<WizardPage*>(m_ownerPage); }
