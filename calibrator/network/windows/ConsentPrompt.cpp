/*
 * Asks one modal yes/no question and writes the answer straight into the preferences. ShowModal
 * places the window, then runs the installed hook or, without one, exec(). Both buttons lead to
 * Answer, which keeps the answer, stores it under the window's key and ends the modal run. A close
 * by the window system ends the run without an answer, so the caller gets an empty optional. The
 * hook is one static shared by all prompts.
 */
#include "calibrator/network/windows/ConsentPrompt.h"

#include "calibrator/core/Utils.h"
#include "calibrator/network/windows/GreyLabel.h"
#include "calibrator/state/App.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/DialogStrings.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "common/dialogs/WindowPlacement.h"
#include "common/prefs/XmlPreferences.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

ConsentPrompt::ShowHook& Hook() {
    static ConsentPrompt::ShowHook hook;
    return hook;
}

QPushButton* PlainButton(QWidget* parent, const QString& name, const QRect& place, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Neither is the default or the cancel button: no key answers the question.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// Hands back the hook it replaces, so that a caller can put it back afterwards.
ConsentPrompt::ShowHook ConsentPrompt::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

// questionHeight sizes only the question's label; the buttons, separator and explanation keep
// their places whatever its value.
ConsentPrompt::ConsentPrompt(const PrefKeys::Key& preferenceKey, const QString& question, int questionHeight,
                             const QString& explanation)
    : mKey(preferenceKey) {
    setModal(true);
    // CustomizeWindowHint drops the default title bar controls and WindowTitleHint brings back the
    // title alone, so there is no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(600, 300);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());

    AppIconLabel(this, QPoint(20, 26));
    mQuestion = GreyLabel(this, QStringLiteral("m_Text"), QRect(96, 26, 484, questionHeight), question);
    mYes = PlainButton(this, QStringLiteral("PB_OK"), QRect(492, 80, 88, 22), DialogStrings::IDS_YES());
    mNo = PlainButton(this, QStringLiteral("PB_Cancel2"), QRect(392, 80, 88, 22), DialogStrings::IDS_NO());
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setGeometry(20, 183, 560, 5);
    separator->setFrameShape(QFrame::HLine);
    mExplanation = GreyLabel(this, QStringLiteral("m_Text1"), QRect(20, 200, 560, 80), explanation);
    setTabOrder(mYes, mNo);

    connect(mYes, &QPushButton::clicked, this, &ConsentPrompt::PB_OK_Action);
    connect(mNo, &QPushButton::clicked, this, &ConsentPrompt::PB_Cancel2_Action);
}

std::optional<bool> ConsentPrompt::ShowModal() {
    // Over the window it belongs to, like every alert; at the first start, before any window, the display's middle.
    DialogServices::PlaceAlert(this, DialogServices::CurrentDisplay(), Utils::ePlacement::Centered);
    // The hook runs in place of the event loop and has to push a button itself if an answer is
    // wanted.
    if (Hook())
        Hook()(*this);
    else
        exec();
    return mAnswer;
}

void ConsentPrompt::PB_OK_Action() { Answer(true); }

void ConsentPrompt::PB_Cancel2_Action() { Answer(false); }

void ConsentPrompt::Answer(bool yes) {
    mAnswer = yes;
    // Without a preferences object the answer still reaches the caller of ShowModal, but is not
    // stored.
    if (Globals::gNewPrefs)
        Globals::gNewPrefs->SetValue(mKey, yes);
    // Accepted for No as well: the result code says that the question was answered, mAnswer says
    // how.
    done(Accepted);
}

void ConsentPrompt::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor());
}

// QDialog's own handler is not called, since it would turn Return into a button push.
void ConsentPrompt::keyPressEvent(QKeyEvent* event) {
    if (!KeyHandling::ProcessKeyDown(this, event->text()))
        event->ignore();
}

// QDialog's own handler would call reject(), which does nothing here, and then refuse the close
// while the window is still visible. Hence the direct done().
void ConsentPrompt::closeEvent(QCloseEvent* event) {
    // The window system ended the window: the question stays unanswered.
    done(Rejected);
    event->accept();
}
