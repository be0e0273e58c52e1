/*
 * Builds, fills, sizes and runs the modal message box. The immediate and the deferred entry points
 * each construct a box and meet in DoModal_, which sets captions, tab order and default button,
 * places the window and blocks until a button handler has set mMsg and called done. The deferred
 * path parks its arguments in the box's own fields until a timer calls PerformAction.
 * fUpdateControlPosition says that the message has to be measured again: opening and the end of a
 * move set it, GrowToMessage clears it.
 */
#include "common/dialogs/OKCancelDialog.h"

#include "common/dialogs/DialogServices.h"
#include "common/prefs/Preferences.h"
#include "platform/framework/Clock.h"
#include "platform/framework/MessageBox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// The window size that the fixed coordinates in CreateControls are drawn for. AnchorControls
// measures growth against it, so the size and both sets of coordinates have to change together.
constexpr int kWidth = 540;
constexpr int kHeight = 280;

OKCancelDialog::ShowHook& Hook() {
    static OKCancelDialog::ShowHook hook;
    return hook;
}

// A QPointer turns null by itself when the box is deleted, so mDial and the waiting timer cannot
// meet a dangling box.
QPointer<OKCancelDialog>& DeferredBox() {
    static QPointer<OKCancelDialog> box;
    return box;
}

} // namespace

// Hands back the hook that was in place, so that a test can restore it afterwards.
OKCancelDialog::ShowHook OKCancelDialog::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

OKCancelDialog* OKCancelDialog::mDial() { return DeferredBox().data(); }

OKCancelDialog::OKCancelDialog() {
    CreateControls();
    Open();
}

// fMsgStr is the text GrowToMessage measures, while the label is filled from DoModal_'s own
// message argument. Callers have to pass the same text to both, or the height will not fit what is
// shown.
OKCancelDialog::OKCancelDialog(const QString& message) : fMsgStr(message) {
    CreateControls();
    Open();
}

void OKCancelDialog::CreateControls() {
    setModal(true);
    // With only the title hint the title bar carries no close button, which leaves the answer to
    // the box's own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);

    QPalette textPalette;
    textPalette.setColor(QPalette::WindowText, DialogServices::GetCustomTextColor());

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(21, 16, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    m_Message = new QLabel(this);
    m_Message->setObjectName(QStringLiteral("m_Message"));
    m_Message->setGeometry(97, 14, 423, 208);
    m_Message->setWordWrap(true);
    // Plain text keeps a message containing angle brackets or tags from being interpreted as rich
    // text.
    m_Message->setTextFormat(Qt::PlainText);
    m_Message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_Message->setPalette(textPalette);
    m_Message->setTextInteractionFlags(Qt::NoTextInteraction);

    m_Cancel = new QPushButton(DialogServices::Text().cancel, this);
    m_Cancel->setObjectName(QStringLiteral("m_Cancel"));
    m_Cancel->setGeometry(332, 234, 88, 22);
    // An auto-default button would take over Return as soon as it got the focus. With this off on
    // all three buttons, Return stays with the one DoModal_ makes the default.
    m_Cancel->setAutoDefault(false);

    m_OK = new QPushButton(DialogServices::Text().ok, this);
    m_OK->setObjectName(QStringLiteral("m_OK"));
    m_OK->setGeometry(432, 234, 88, 22);
    m_OK->setAutoDefault(false);

    m_Third = new QPushButton(this);
    m_Third->setObjectName(QStringLiteral("m_Third"));
    m_Third->setGeometry(97, 234, 88, 22);
    m_Third->setAutoDefault(false);
    m_Third->setVisible(false);

    m_DontShowAgain = new QCheckBox(this);
    m_DontShowAgain->setObjectName(QStringLiteral("m_DontShowAgain"));
    m_DontShowAgain->setGeometry(21, 238, 16, 20);

    m_DontShowAgainLabel = new QLabel(DialogServices::Text().dontShowAgain, this);
    m_DontShowAgainLabel->setObjectName(QStringLiteral("m_DontShowAgainLabel"));
    m_DontShowAgainLabel->setGeometry(42, 240, 267, 40);
    m_DontShowAgainLabel->setWordWrap(true);
    m_DontShowAgainLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_DontShowAgainLabel->setPalette(textPalette);
    // The label captions the check box: a click on it toggles the box.
    m_DontShowAgainLabel->installEventFilter(this);

    setTabOrder(m_DontShowAgain, m_OK);
    setTabOrder(m_OK, m_Cancel);

    connect(m_OK, &QPushButton::clicked, this, &OKCancelDialog::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &OKCancelDialog::m_Cancel_Action);
    connect(m_Third, &QPushButton::clicked, this, &OKCancelDialog::m_Third_Action);
}

void OKCancelDialog::Event_Open() {
    Canvas1->setPixmap(
        QPixmap::fromImage(DialogServices::Icon().scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setWindowTitle(DialogServices::WindowTitle());
    fUpdateControlPosition = true;
    update();
}

int64_t OKCancelDialog::DoModal(const QString& message, bool showCancel, const QString& cancelCaption,
                                const QString& okCaption, bool showDontShowAgain, const QString& dontShowAgainKey,
                                int64_t defaultButton, uint32_t displayId, int64_t placement) {
    OKCancelDialog box(message);
    return DoModal_(box, message, showCancel, cancelCaption, okCaption, showDontShowAgain, dontShowAgainKey,
                    defaultButton, displayId, placement);
}

int64_t OKCancelDialog::DoModalThree(const QString& message, const QString& cancelCaption, const QString& okCaption,
                                     const QString& thirdCaption, uint32_t displayId, int64_t placement) {
    OKCancelDialog box(message);
    // The third button is set up here because DoModal_ never touches its caption or visibility; in
    // the other paths it stays hidden as created.
    box.m_Third->setText(thirdCaption);
    box.m_Third->setVisible(true);
    return DoModal_(box, message, !cancelCaption.isEmpty(), cancelCaption, okCaption, false, QString(), 1, displayId,
                    placement);
}

int64_t OKCancelDialog::DoModal_(OKCancelDialog& box, const QString& message, bool showCancel,
                                 const QString& cancelCaption, const QString& okCaption, bool showDontShowAgain,
                                 const QString& dontShowAgainKey, int64_t defaultButton, uint32_t displayId,
                                 int64_t placement) {
    // A remembered answer returns 1 before anything is shown or the hook is called. An empty key
    // or a missing preference store means the question is asked.
    if (showDontShowAgain) {
        Preferences* prefs = DialogServices::Prefs();
        if (prefs && !dontShowAgainKey.isEmpty() && prefs->GetValueBoolean(dontShowAgainKey))
            return 1;
    }
    box.m_Message->setText(framework::DisplayedLines(message));
    box.m_Cancel->setVisible(showCancel);

    QString cancel = cancelCaption;
    QString ok = okCaption;
    // A caption that spells the standard word in any letter case is replaced by the shared text,
    // so "CANCEL" becomes Text().cancel while "Retry" stays as given.
    if (cancel.toLower() == QLatin1String("cancel"))
        cancel = DialogServices::Text().cancel;
    if (ok.toLower() == QLatin1String("ok"))
        ok = DialogServices::Text().ok;
    box.m_Cancel->setText(cancel);
    box.m_OK->setText(ok);

    box.m_DontShowAgain->setChecked(false);
    // On the deferred path the argument refers to this same field, so the string is assigned to
    // itself, which QString allows.
    box.mDontShowAgainIndex = dontShowAgainKey;
    box.m_DontShowAgain->setVisible(showDontShowAgain);
    box.m_DontShowAgainLabel->setVisible(showDontShowAgain);

    // Return presses the default button. Cancel can only take that role while it is shown.
    const bool cancelIsDefault = defaultButton == 2 && showCancel;
    // With defaultButton 2 and Cancel shown, Tab runs check box, Cancel, OK, third button;
    // otherwise check box, OK, Cancel, third button.
    QPushButton* first = cancelIsDefault ? box.m_Cancel : box.m_OK;
    QPushButton* second = cancelIsDefault ? box.m_OK : box.m_Cancel;
    QWidget::setTabOrder(box.m_DontShowAgain, first);
    QWidget::setTabOrder(first, second);
    QWidget::setTabOrder(second, box.m_Third);
    first->setDefault(true);
    second->setDefault(false);
    first->setFocus();

    // Grown to its message and placed at that size, over the window it belongs to.
    if (box.fUpdateControlPosition)
        box.GrowToMessage();
    DialogServices::PlaceAlert(&box, displayId, placement);

    // Cleared before showing, so a box that closes without a button press leaves 0.
    box.mMsg = 0;
    if (Hook()) {
        Hook()(box);
    } else {
        box.setVisible(true);
        box.exec();
    }
    return box.mMsg;
}

void OKCancelDialog::DoTimer(const QString& message, bool showCancel, const QString& cancelCaption,
                             const QString& okCaption, bool showDontShowAgain, const QString& dontShowAgainKey,
                             int64_t defaultButton, uint32_t displayId, int64_t placement) {
    // Only the latest deferred box is kept; an earlier one still waiting goes away, and its call does nothing.
    if (OKCancelDialog* previous = DeferredBox().data())
        previous->deleteLater();
    // The box has no parent. It is scheduled for deletion by the next DoTimer call or when the
    // application quits.
    auto* box = new OKCancelDialog(message);
    DeferredBox() = box;
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
    // The arguments are copied because the caller's strings may be gone when the timer fires.
    box->mStr = message;
    box->mShowCancel = showCancel;
    box->mCancelCaption = cancelCaption;
    box->mOKCaption = okCaption;
    box->mDontShowAgain = showDontShowAgain;
    box->mDontShowAgainIndex = dontShowAgainKey;
    box->mDefaultTabIndex = defaultButton;
    box->mPositionOnDevice = displayId;
    box->mPositionWindow = placement;

    // The check inside makes an overtaken call harmless: of two calls 100 ms apart, the first
    // timer finds the second box in DeferredBox and shows nothing.
    framework::CallAfter(250, box, [box] {
        if (DeferredBox() == box)
            box->PerformAction();
    });
}

// Shows the current deferred box, or this one when there is none, with the arguments stored in
// this object. The answer is dropped, as nobody waits for it.
void OKCancelDialog::PerformAction() {
    OKCancelDialog* target = DeferredBox() ? DeferredBox().data() : this;
    DoModal_(*target, mStr, mShowCancel, mCancelCaption, mOKCaption, mDontShowAgain, mDontShowAgainIndex,
             mDefaultTabIndex, mPositionOnDevice, mPositionWindow);
}

// Writes the tick as it stands, so an unticked box stores False. Without a key there is nowhere to
// store it.
void OKCancelDialog::StoreDontShowAgain() {
    if (mDontShowAgainIndex.isEmpty())
        return;
    if (Preferences* prefs = DialogServices::Prefs())
        prefs->SetValue(mDontShowAgainIndex, m_DontShowAgain->isChecked());
}

// DoModal_ returns mMsg and not the dialog's result, because Cancel and the third button both end
// as Rejected. It has to be set before done lets the modal loop return.
void OKCancelDialog::m_OK_Action() {
    mMsg = 1;
    StoreDontShowAgain();
    done(QDialog::Accepted);
}

void OKCancelDialog::m_Cancel_Action() {
    mMsg = 2;
    // Nothing is stored: a remembered Cancel would come back as a silent OK.
    done(QDialog::Rejected);
}

void OKCancelDialog::m_Third_Action() {
    mMsg = 3;
    done(QDialog::Rejected);
}

// isHidden reports only an explicit hide. isVisible would also be false for a shown Cancel while
// the window itself is not yet on screen, as it can be under a hook.
QPushButton* OKCancelDialog::CancelRoleButton() const { return m_Cancel->isHidden() ? m_OK : m_Cancel; }

void OKCancelDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is turned into a click so that the button's handler sets mMsg; the dialog's own
    // Escape handling would close the box with 0.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelRoleButton()->click();
        return;
    }
    HackWindow::keyPressEvent(event);
}

bool OKCancelDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_DontShowAgainLabel && event->type() == QEvent::MouseButtonPress) {
        if (m_DontShowAgain->isEnabled())
            m_DontShowAgain->toggle();
        // The press is consumed even when the check box is disabled and does not toggle.
        return true;
    }
    return HackWindow::eventFilter(watched, event);
}

void OKCancelDialog::Event_Paint(QPainter&) {
    if (fUpdateControlPosition)
        GrowToMessage();
}

void OKCancelDialog::GrowToMessage() {
    const QFontMetrics metrics(m_Message->font());
    // The rectangle has the label's width and a practically unlimited height, so word wrapping
    // alone decides the height needed.
    const int needed = metrics
                           .boundingRect(QRect(0, 0, m_Message->width(), 1 << 20), Qt::TextWordWrap,
                                         framework::DisplayedLines(fMsgStr))
                           .height();
    if (m_Message->height() < needed) {
        // Four button heights make 88, which leaves the label 16 pixels more than the text needs.
        // For a text of 300 the window becomes 388 high, 108 above its base height, and the label
        // 208 + 108 = 316, so the next measurement does not grow it again.
        setFixedSize(width(), needed + 4 * m_OK->height());
        // Called directly because a window that is still hidden gets its resize event only when it
        // is shown.
        AnchorControls();
    }
    fUpdateControlPosition = false;
}

void OKCancelDialog::AnchorControls() {
    // CreateControls fixes the window size before it makes the controls, so a resize can arrive
    // while there is nothing to place.
    if (!m_OK)
        return;
    const int grow = height() - kHeight;
    m_Message->setGeometry(97, 14, width() - kWidth + 423, 208 + grow);
    m_Cancel->move(width() - kWidth + 332, 234 + grow);
    m_OK->move(width() - kWidth + 432, 234 + grow);
    m_Third->move(97, 234 + grow);
    m_DontShowAgain->move(21, 238 + grow);
    m_DontShowAgainLabel->move(42, 240 + grow);
}

void OKCancelDialog::resizeEvent(QResizeEvent* event) {
    HackWindow::resizeEvent(event);
    AnchorControls();
}

void OKCancelDialog::moveEvent(QMoveEvent* event) {
    HackWindow::moveEvent(event);
    Event_Moved();
}

// A drag brings many move events; while one timer exists, further ones are ignored.
void OKCancelDialog::Event_Moved() {
    if (fWindowMovedTimer)
        return;
    fWindowMovedTimer = new WindowMovedTimer(this, 4, 50, this);
    fWindowMovedTimer->Start();
}

// Only sets the mark; the next paint does the measuring.
void OKCancelDialog::DoMovedEvent() { fUpdateControlPosition = true; }

void OKCancelDialog::DoWindowsWindowMovedMouseUp() {
    DoMovedEvent();
    if (fWindowMovedTimer) {
        fWindowMovedTimer->Stop();
        // Deletion waits for the event loop, so this may run inside the timer's own notification.
        // Clearing the pointer lets the next move start a new timer.
        fWindowMovedTimer->deleteLater();
        fWindowMovedTimer = nullptr;
    }
}
