/*
 * Shows the curve files of the "Curves" folder in a menu and keeps its selection on the curve that
 * the current display's target follows. A choice runs through m_List_Change to
 * HandleCurvePopupHit, which loads the file into the display and then selects what the display
 * reports. The menu is built before a row is selected: the build records how many rows came from
 * files, and that count tells the selection step whether a separator already stands before an
 * extra row. Both steps hold back the menu's signals, so that a refresh is not taken for a choice.
 */
#include "calibrator/pages/target/TGT_Curve.h"

#include "calibrator/curves/CurvesNew.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/pages/Popups.h"
#include "calibrator/runs/AppServices.h"
#include "calibrator/state/App.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/wizard/WizardSheet.h"
#include "common/controls/HelpPopupMenu.h"
#include "plugins/lutrix/CLumoraTarget.h"
#include "plugins/lutrix/Lutrix.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

using namespace PageControls;

QPointer<TGT_Curve> TGT_Curve::g_Self;
QPointer<QComboBox> TGT_Curve::g_List;

namespace {

bool Same(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

} // namespace

TGT_Curve::TGT_Curve(const PageContext& context, QWidget* parent) : WizardPage(context, parent) {
    SetUpPage(this, 966, 667);
    Label(this, this, QStringLiteral("ScreenTitle"), {180, 94, 400, 28}, Tolva3_10_WizardStrings::IDS_TGT_Curve(), 20,
          kTitleColor);
    auto* canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setAttribute(Qt::WA_TranslucentBackground);
    Place(canvas, this, {170, 120, 785, 498});
    const QColor text(154, 154, 154);
    Label(canvas, this, QStringLiteral("StaticText2"), {182, 134, 749, 169}, Tolva3_10_WizardStrings::IDS_TGT_Curve1(),
          14, text, true);
    m_List = new HelpPopupMenu(canvas);
    m_List->setObjectName(QStringLiteral("m_List"));
    Place(m_List, this, {452, 327, 235, 20});
    Label(canvas, this, QStringLiteral("StaticText3"), {180, 327, 260, 20}, Tolva3_10_WizardStrings::IDS_TGT_Curve2(),
          14, text, false, Qt::AlignRight | Qt::AlignTop);
    ActionButton = new QPushButton(Tolva3_10_Strings::IDS_Advanced(), this);
    ActionButton->setObjectName(QStringLiteral("ActionButton"));
    Place(ActionButton, this, {443, 622, 123, 22});
    connect(ActionButton, &QPushButton::clicked, this, &TGT_Curve::CreateNewCurve);
    connect(m_List, &QComboBox::currentIndexChanged, this, &TGT_Curve::m_List_Change);

    g_Self = this;
    g_List = m_List;
    // The handler is already connected here, but SetupCurvePopup blocks the menu's signals, so
    // this first fill loads no curve.
    SetupCurvePopup(m_List);
}

void TGT_Curve::AddToList(QComboBox* menu, const QString& text, const QString& tag) {
    QString row = text;
    Popups::RemoveSuffix(row);
    menu->addItem(row, tag);
}

void TGT_Curve::SetupCurvePopup(QComboBox* menu) {
    // Clearing a combo box and adding its first row both change the current index, which would
    // otherwise run m_List_Change and load a curve.
    const QSignalBlocker blocker(menu);
    menu->clear();
    if (App::fAppFolder) {
        for (const auto& [text, path] :
             Popups::CurveFilesIn(App::fAppFolder->absoluteFilePath(QStringLiteral("Curves"))))
            AddToList(menu, text, path);
    }
    mOriginalCurveCount = menu->count();
}

void TGT_Curve::RemoveUntitledCurve(QComboBox* menu) {
    const QString untitled = Popups::UntitledCurveName();
    for (int i = 0; i < menu->count(); ++i) {
        if (Same(menu->itemText(i), untitled)) {
            const QSignalBlocker blocker(menu);
            menu->removeItem(i);
            return;
        }
    }
}

void TGT_Curve::SetCurvePopupToCurrentTarget(QComboBox* menu) { SetCurvePopupToCurrentTarget(menu, *Display()); }

void TGT_Curve::SetCurvePopupToCurrentTarget(QComboBox* menu, const Lutrix& gamma) {
    // A target gamma of -1 marks a target that follows a curve file; with another value the wanted
    // row is the untitled curve.
    const bool followsCurve = gamma.GetTargetGamma() == -1.0;
    QString wanted = Popups::UntitledCurveName();
    if (followsCurve) {
        wanted = gamma.GetCurveName();
        Popups::RemoveSuffix(wanted);
    }
    if (menu->currentIndex() >= 0 ? Same(menu->currentText(), wanted) : wanted.isEmpty())
        return;
    for (int i = 0; i < menu->count(); ++i) {
        if (Same(menu->itemText(i), wanted)) {
            Popups::SelectQuietly(menu, i);
            return;
        }
    }
    RemoveUntitledCurve(menu);
    const QSignalBlocker blocker(menu);
    // The separator goes in once, just after the file rows. With 5 files the first extra curve
    // makes row 5 the separator and row 6 the curve; when an untitled row 6 is removed, 6 rows
    // remain, not 5, so the next extra row uses the same separator.
    if (menu->count() == mOriginalCurveCount)
        menu->addItem(Popups::Separator());
    AddToList(menu, wanted, followsCurve ? gamma.GetCurvePath() : wanted);
    Popups::SelectQuietly(menu, menu->count() - 1);
}

void TGT_Curve::OpenCurveFile(Lutrix& display, const CLumoraTarget& target) {
    const int64_t rc = display.OpenCurveFile(target);
    if (rc != 0) {
        Utils::DisplayError(Tolva3_10_Strings::IDS_ErrTargetRead(), rc, QStringLiteral("TGT_Curve-OpenCurveFile"),
                            QString(), false, 6);
        return;
    }
    App::RefreshToolWindows();
}

void TGT_Curve::HandleCurvePopupHit(Lutrix& display, QComboBox* menu, int64_t index, const QString& text) {
    Q_UNUSED(text);
    CLumoraTarget target;
    // The tag is read before RemoveUntitledCurve runs, since removing a row moves those below it
    // and index could then point elsewhere.
    target.SetFSSpec(Popups::RowTag(menu, index), 1);
    OpenCurveFile(display, target);
    RemoveUntitledCurve(menu);
    SetCurvePopupToCurrentTarget(menu, display);
    display.SetTargetName(Tolva3_10_Strings::IDS_UntitledTarget());
}

void TGT_Curve::m_List_Change() {
    if (m_List->isHidden() || m_List->currentIndex() < 0)
        return;
    const QString text = m_List->currentText();
    // Neither of these rows stands for a file. The untitled text is compared without its last 4
    // characters because the rows are shown without a suffix.
    if (Same(text, Tolva3_10_Strings::IDS_UntitledCurve().chopped(4)) || text == Popups::Separator())
        return;
    HandleCurvePopupHit(*Display(), m_List, m_List->currentIndex(), text);
}

void TGT_Curve::CreateNewCurve() {
    CurvesNew::ShowModal(Display(), this);
    // Not left to the next activation of the main window, which comes too soon after the last one to refresh.
    SetupCurvePopup(m_List);
    SetCurvePopupToCurrentTarget(m_List);
}

void TGT_Curve::Event_Activate(const QDateTime& now) {
    if (tThen.isValid() && tThen.msecsTo(now) < 4000)
        return;
    // The time is stamped before the page test, so an activation while another page is shown also
    // starts the 4 seconds; one that came too early does not restart them. After a stamp at 0 s,
    // an activation at 3.9 s is dropped and one at 4.0 s passes.
    tThen = now;
    if (!mSheet || mSheet->CurrentPage() != this)
        return;
    SetupCurvePopup(m_List);
    SetCurvePopupToCurrentTarget(m_List);
}

void TGT_Curve::OnSetActive() { SetCurvePopupToCurrentTarget(m_List); }

void TGT_Curve::showEvent(QShowEvent* event) {
    WizardPage::showEvent(event);
    // The filter goes on when the page is shown, by which time it sits in its final window. Qt
    // keeps a single entry when the same filter is installed again, so repeated showing does not
    // multiply the refreshes.
    if (QWidget* top = window(); top && top != this)
        top->installEventFilter(this);
}

bool TGT_Curve::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::WindowActivate)
        Event_Activate();
    return WizardPage::eventFilter(watched, event);
}
