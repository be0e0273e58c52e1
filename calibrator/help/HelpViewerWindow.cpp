/*
 * Builds the floating help window and keeps its one viewer, a child widget, as large as the
 * window.
 */
#include "calibrator/help/HelpViewerWindow.h"

#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/help/HelpPageView.h"

HelpViewerWindow::HelpViewerWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint) {
    setWindowTitle(Tolva3_10_Strings::IDS_Help());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // run before the viewer exists.
    resize(280, 677);
    mHelpViewer = new HelpPageView(this);
    mHelpViewer->setObjectName(QStringLiteral("HelpViewer"));
    mHelpViewer->setGeometry(0, 0, 280, 677);
}

void HelpViewerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    mHelpViewer->setGeometry(rect());
}
