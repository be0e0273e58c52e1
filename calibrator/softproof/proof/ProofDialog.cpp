#include "calibrator/softproof/proof/ProofDialog.h"

#include "calibrator/core/Utils.h"

#include <QCloseEvent>
#include <QMenuBar>

namespace softproof {

ProofDialog::ProofDialog(const PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("ProofDialog"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(colours);
    mPane = new CAL_BeforeAfter(context, this);
    mPane->setObjectName(QStringLiteral("ProofPane"));
    mPane->setGeometry(0, 0, kWidth, kHeight);
    Event_Open();
}

ProofDialog::~ProofDialog() = default;

void ProofDialog::Event_Open() {
    // The pane draws its own dark ground.
    setAutoFillBackground(false);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
}

void ProofDialog::Init(const std::shared_ptr<Lutrix>& display) {
    mPane->fLastProofTuneButton = -1;
    mPane->Init(display ? display : mPane->Display());
}

void ProofDialog::SetMenuBar(QMenuBar* bar) {
    if (!bar || mMenuBar)
        return;
    mMenuBar = new QMenuBar(this);
    mMenuBar->setObjectName(QStringLiteral("ProofMenuBar"));
    mMenuBar->setNativeMenuBar(false);
    // It looks as the program's bar does, not in the window's dark colours: every role of the bar's palette is
    // set, so none is inherited from the window.
    QPalette colours = bar->palette();
    colours.setResolveMask(~QPalette::ResolveMask(0));
    mMenuBar->setPalette(colours);
    mMenuBar->setFont(bar->font());
    mMenuBar->setStyleSheet(bar->styleSheet());
    mMenuBar->setAutoFillBackground(true);
    // A menu's action may stand in several bars; each opens the one menu.
    for (QAction* menu : bar->actions())
        mMenuBar->addAction(menu);
    const int height = mMenuBar->sizeHint().height();
    const QPoint centre = geometry().center();
    mMenuBar->setGeometry(0, 0, kWidth, height);
    mMenuBar->show();
    mPane->move(0, height);
    setFixedSize(kWidth, kHeight + height);
    move(pos() + centre - geometry().center());
}

bool ProofDialog::OnKillActive() {
    mPane->CheckForUnsavedChanges();
    mKilled = true;
    return true;
}

void ProofDialog::closeEvent(QCloseEvent* event) {
    // Only the page closes the window, after asking its pane; the user can minimise it.
    if (!mKilled) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void ProofDialog::Register() {
    CAL_BeforeAfter::SetFurtherDisplayWindowMaker(
        [](const PageContext& context) { return std::make_unique<ProofDialog>(context); });
}

} // namespace softproof
