/*
 * Paints one flat colour over a whole display and lays a status strip over its bottom edge. The
 * colour and the progress are pushed in from outside through SetPatchColor and SetProgress. Every
 * way to cancel goes through the Cancel button's click, so cancelled is the one signal a run has
 * to listen to.
 */
#include "analyzer/app/AccuracyPatchWindow.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "common/dialogs/WindowPlacement.h"
#include "platform/l10n/Localization.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

AccuracyPatchWindow::AccuracyPatchWindow(uint32_t displayId) : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("wndAccuracyPatch"));
    setWindowTitle(Ravel_Strings1::kCalibrationAccuracy());
    // Qt does not erase the background of an opaque widget, so paintEvent has to cover the whole
    // rectangle on each call.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* column = new QVBoxLayout(this);
    // The stretch takes up the free height and so pushes the strip to the bottom.
    column->addStretch(1);
    auto* strip = new QWidget(this);
    // Without a background of its own the strip would let the patch colour show through behind the
    // label.
    strip->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(strip);
    mStatus = new QLabel(Ravel_Strings1::kCalibrationAccuracy(), strip);
    mProgress = new QProgressBar(strip);
    mProgress->setObjectName(QStringLiteral("AccuracyProgress"));
    mProgress->setRange(0, 1);
    mProgress->setValue(0);
    mCancel = new QPushButton(Ravel_Strings1::kCancel(), strip);
    mCancel->setObjectName(QStringLiteral("cmdCancelAccuracy"));
    row->addWidget(mStatus);
    row->addWidget(mProgress, 1);
    row->addWidget(mCancel);
    column->addWidget(strip, 0, Qt::AlignLeft | Qt::AlignBottom);
    connect(mCancel, &QPushButton::clicked, this, &AccuracyPatchWindow::cancelled);
    Utils::PositionWindowOnThisDevice(this, displayId, Utils::ePlacement::FullScreen);
}

void AccuracyPatchWindow::SetPatchColor(const QColor& colour) {
    mColour = colour;
    repaint();
}

void AccuracyPatchWindow::SetProgress(int done, int total) {
    // A range of 0 to 0 would turn the bar into a busy indicator, hence the lower bound of 1: with
    // done 3 and total 0 the range is 0 to 1 and the value is 1.
    mProgress->setRange(0, std::max(total, 1));
    mProgress->setValue(std::clamp(done, 0, std::max(total, 1)));
    mStatus->setText(l10n::Lookup(QStringLiteral("wndAccuracyPatch.kPatchOf"), QStringLiteral("Patch %1 of %2"))
                         .arg(done)
                         .arg(total));
}

void AccuracyPatchWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), mColour);
}

void AccuracyPatchWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        mCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccuracyPatchWindow::closeEvent(QCloseEvent* event) {
    // The run closes the window itself when it ends; a close from outside is the user's cancel.
    event->ignore();
    mCancel->click();
}
