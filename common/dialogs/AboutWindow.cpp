/*
 * Sets up the children in the constructor and leaves showing them to OpenParts, which is protected
 * and so is called from a derived window. A mouse press ends it through Event_MouseDown.
 */
#include "common/dialogs/AboutWindow.h"

#include "common/dialogs/SplashParts.h"
#include "common/dialogs/SplashTexts.h"

#include <QLabel>
#include <QMouseEvent>

AboutWindow::AboutWindow(QWidget* parent, const VersionLine& version)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    SplashParts::Build(this, QColor(0x18, 0x18, 0x18));
    const QColor layoutText(0x9A, 0x9A, 0x9A);
    m_Copyright = SplashParts::MakeLabel(this, QStringLiteral("m_Copyright"), QRect(15, 147, 620, 20), 12,
                                         DialogStrings::IDS_Splash_Copyright(), Qt::AlignLeft, true, layoutText);
    m_LSTAR = SplashParts::MakeLabel(this, QStringLiteral("m_LSTAR"), QRect(15, 165, 620, 20), 10,
                                     DialogStrings::IDS_Splash_LSTAR(), Qt::AlignLeft, true, layoutText);
    MBS_Version = SplashParts::MakeLabel(this, QStringLiteral("MBS_Version"), QRect(20, 122, 626, 20), 12,
                                         version.placeholder, Qt::AlignRight, version.transparent, version.color);
    MBS_Version->setEnabled(false);
}

void AboutWindow::OpenParts(bool controlKeyDown) {
    SplashParts::Open(this);
    m_Copyright->setVisible(true);
    m_LSTAR->setVisible(true);
    // Without the key the version line is left as the constructor made it. The text is set only
    // now because qVersion() reports the Qt library loaded at run time.
    if (controlKeyDown) {
        // The plug-in pack in use here is the widget toolkit.
        MBS_Version->setText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
        MBS_Version->setVisible(true);
    }
}

bool AboutWindow::Event_MouseDown(int, int) {
    close();
    return false;
}

// Both coordinates are passed on but ignored by Event_MouseDown, so the place and the mouse button
// make no difference.
void AboutWindow::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}
