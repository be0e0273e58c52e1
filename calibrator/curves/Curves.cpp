/*
 * Shows the curves of one display at a time and lets the user pick it from a list when there are
 * several. The constructor builds the controls, fills the chooser and then calls Open, which leads
 * through Event_Opened to the first drawing. Later drawings come from the channel menu, the show
 * boxes, the chooser or a change of the current display, and they all pass through SetGraphs,
 * which takes the current display when it is given none.
 */
#include "calibrator/curves/Curves.h"

#include "calibrator/curves/GraphCanvas.h"
#include "calibrator/help/UtilsHelp.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/ui/CurrentDisplayChooser.h"
#include "common/controls/StaticTextEX.h"
#include "common/records/DisplayInfo.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The window's first size and the form size given to CreateChartControls must agree, so that the
// layout offsets start at 0.
constexpr int kFormWidth = 634;
constexpr int kFormHeight = 504;

void Colour(QWidget* w, const QColor& c) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, c);
    w->setPalette(palette);
}

QString NameOf(const std::shared_ptr<Lutrix>& d) {
    return DisplayInfo::GetValue(d.get(), QStringLiteral("DisplayNameUser"), QString());
}

} // namespace

Curves::Curves(DisplaySession& session, QWidget* parent) : Curve(session.Current(), parent), mSession(session) {
    namespace T = Tolva3_10_Strings;
    setObjectName(QStringLiteral("Curves"));
    setWindowTitle(T::IDS_Curves());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(400, 294);
    setMaximumSize(3200, 3200);
    resize(kFormWidth, kFormHeight);
    // The callback reads m_selectMonitorControl, which is built further down, so the menu and
    // boxes must not change before then.
    CreateChartControls({QSize(kFormWidth, kFormHeight), QRect(25, 39, 402, 402), QPoint(468, 39), QPoint(460, 62),
                         QPoint(468, 107), QPoint(460, 132), 44, 155, 148, 35},
                        [this] { SetGraphs(ChosenDisplay()); });
    m_TxtDisplayName = new QLabel(this);
    m_TxtDisplayName->setObjectName(QStringLiteral("m_TxtDisplayName"));
    m_TxtDisplayName->setGeometry(675, 9, 594, 18);
    Colour(m_TxtDisplayName, QColor(154, 154, 154));
    HelpButton = new QPushButton(T::IDS_Help(), this);
    HelpButton->setObjectName(QStringLiteral("HelpButton"));
    HelpButton->setAutoDefault(false);
    HelpButton->setGeometry(25, 462, 100, 22);
    Anchor(HelpButton, false, true);
    connect(HelpButton, &QPushButton::clicked, this,
            [] { Utils::DisplayHelpFile(QStringLiteral("HLP_CurvesWindow.htm")); });
    m_selectMonitorControl = new QComboBox(this);
    m_selectMonitorControl->setObjectName(QStringLiteral("m_selectMonitorControl"));
    m_selectMonitorControl->setGeometry(25, 7, 252, 22);
    m_selectMonitorControl->hide();
    setTabOrder(m_ShowCorrection, HelpButton);
    setTabOrder(HelpButton, m_selectMonitorControl);

    FillChooser();
    CurrentDisplayChooser::Follow(*m_selectMonitorControl, mSession, [this] { SetGraphs(nullptr); });
    // Called here and not in the base constructor, where the virtual Event_Opened would not yet
    // reach this class.
    Open();
    connect(m_selectMonitorControl, &QComboBox::currentIndexChanged, this, [this] {
        // The chooser is hidden while it is filled; that selection draws nothing.
        if (!m_selectMonitorControl->isHidden())
            SetGraphs(ChosenDisplay());
    });
}

void Curves::FillChooser() {
    m_selectMonitorControl->clear();
    if (!mSession.List())
        return;
    const QString current = Display() ? NameOf(Display()) : QString();
    int row = 0, chosen = 0;
    // Rows are added in list order because ChosenDisplay uses the row number as the index into the
    // same list.
    for (auto d = mSession.List()->GetFirstGammaObject(); d; d = mSession.List()->GetNextGammaObject(d)) {
        const QString name = NameOf(d);
        m_selectMonitorControl->addItem(name);
        // The search goes on after a match: with the names A, b, B and the current name B, rows 1
        // and 2 match and row 2 is chosen.
        if (name.compare(current, Qt::CaseInsensitive) == 0)
            chosen = row;
        ++row;
    }
    const QSignalBlocker quiet(m_selectMonitorControl);
    m_selectMonitorControl->setCurrentIndex(chosen);
}

std::shared_ptr<Lutrix> Curves::ChosenDisplay() const {
    // Without a list this gives none, and SetGraphs then has no current display to fall back on
    // and draws an empty chart.
    return mSession.List() ? mSession.List()->GetGammaObject(m_selectMonitorControl->currentIndex()) : nullptr;
}

void Curves::SetGraphs(const std::shared_ptr<Lutrix>& gamma) {
    std::shared_ptr<Lutrix> d = gamma;
    if (!d && mSession.List())
        d = mSession.List()->GetCurrentGammaObject();
    m_TxtDisplayName->setText(d ? NameOf(d) : QString());
    // The label is built at x 675, outside the form's width of 634, and gets its place at the left
    // edge here.
    m_TxtDisplayName->move(25, m_TxtDisplayName->y());
    const bool several = mSession.List() && mSession.List()->GetCount() > 1;
    m_selectMonitorControl->setVisible(several);
    m_TxtDisplayName->setVisible(!several);
    // Also called without a display, so that the curves of the previous one are cleared.
    DrawChosen(d);
}

void Curves::Event_Opened() { SetGraphs(nullptr); }

void Curves::Event_Closed() {
    // Only this window's own entry is cleared, so a reference to another viewer survives.
    if (Globals::gCurves == this)
        Globals::gCurves = nullptr;
}
