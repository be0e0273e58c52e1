#include "analyzer/app/About.h"

#include "analyzer/app/MainWindowOpener.h"
#include "analyzer/app/globals.h"
#include "common/dialogs/SplashParts.h"
#include "common/dialogs/SplashTexts.h"
#include "common/dialogs/WindowPlacement.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>

#include <utility>

namespace {

About::ControlKeyQuery gControlKey;
About::ShowHook gShowHook;

bool ControlKeyDown() {
    if (gControlKey)
        return gControlKey();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

About::About(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("About"));
    SplashParts::Build(this, QColor(0x18, 0x18, 0x18));
    const QColor layoutText(0x9A, 0x9A, 0x9A);
    MBS_Version = SplashParts::MakeLabel(this, QStringLiteral("MBS_Version"), QRect(20, 122, 626, 20), 12, QString(),
                                         Qt::AlignRight, true, layoutText);
    MBS_Version->setEnabled(false);
    m_Copyright = SplashParts::MakeLabel(this, QStringLiteral("m_Copyright"), QRect(15, 147, 620, 20), 12,
                                         DialogStrings::IDS_Splash_Copyright(), Qt::AlignLeft, true, layoutText);
    m_LSTAR = SplashParts::MakeLabel(this, QStringLiteral("m_LSTAR"), QRect(15, 165, 620, 20), 10,
                                     DialogStrings::IDS_Splash_LSTAR(), Qt::AlignLeft, true, layoutText);
    Event_Open();
}

void About::Event_Open() {
    SplashParts::Open(this);
    setWindowTitle(globals::GetApplicationNameForTitle() + QStringLiteral("+ ") + globals::GetApplicationVersion());
    Utils::DoCenterOnMainScreen(this, false);
    m_Copyright->setVisible(true);
    m_LSTAR->setVisible(true);
    if (ControlKeyDown()) {
        // The plug-in pack in use here is the widget toolkit.
        MBS_Version->setText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
        MBS_Version->setVisible(true);
    }
}

bool About::Event_MouseDown(int, int) {
    close();
    return false;
}

void About::DoModal() {
    // A dialog of the main window: window managers give such a modal window no minimise or maximise button.
    About window(App::ExistingMainWindow());
    if (gShowHook)
        gShowHook(window);
    else
        window.exec();
}

About::ControlKeyQuery About::SetControlKeyQuery(ControlKeyQuery query) {
    std::swap(gControlKey, query);
    return query;
}

About::ShowHook About::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

void About::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    Event_MouseDown(at.x(), at.y());
}
