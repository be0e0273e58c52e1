#include "calibrator/softproof/proof/ProofDialog.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/Globals.h"

#include <QCloseEvent>

namespace softproof {

ProofDialog::ProofDialog(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("ProofDialog"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(colours);
    mPane = new CAL_BeforeAfter(this);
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
    mPane->Init(display ? display : Globals::gGamma);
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
    CAL_BeforeAfter::SetFurtherDisplayWindowMaker([] { return std::make_unique<ProofDialog>(); });
}

} // namespace softproof
