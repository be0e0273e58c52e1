/*
 * Builds a message box in a fixed order and runs it until one of its two buttons hides it. The
 * constructors go through Layout, CreateControls, Event_Open and Finish, so the dialog is already
 * visible when ShowModal takes over. The button handlers store the answers in fCancelled and
 * fDontShowChecked before hiding, and the caller reads those fields instead of a result code.
 * Mouse presses on the caption reach the check box through an event filter.
 */
#include "common/dialogs/AlertDialog.h"

#include "common/controls/BetterLookingButton.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/KeyHandling.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/Localization.h"
#include "plugins/lutrix/Lutrix.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

constexpr int kWidth = 580;
constexpr int kHeight = 270;

// A local static is built at first use, so the hook can be set from other static initialisers too.
// The reference lets SetShowHook replace it in place.
AlertDialog::ShowHook& Hook() {
    static AlertDialog::ShowHook hook;
    return hook;
}

QFont SystemFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

QString AlertDialog::kOK(const QString& language) {
    return l10n::Lookup(QStringLiteral("AlertDialog.kOK"), QStringLiteral("OK"), language);
}
QString AlertDialog::kCancel(const QString& language) {
    return l10n::Lookup(QStringLiteral("AlertDialog.kCancel"), QStringLiteral("Cancel"), language);
}
QString AlertDialog::kDontShowThisAgain(const QString& language) {
    return l10n::Lookup(QStringLiteral("AlertDialog.kDontShowThisAgain"), QStringLiteral("Don't show this again"),
                        language);
}

// The earlier hook is handed back so that a caller can restore it afterwards. The moved-from
// function is overwritten at once, as its state after the move is unspecified.
AlertDialog::ShowHook AlertDialog::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

// exec blocks until the dialog is hidden. A hook replaces that wait entirely: if it presses no
// button, the answers stay as Finish set them.
void AlertDialog::ShowModal(AlertDialog& dialog) {
    if (Hook()) {
        Hook()(dialog);
        return;
    }
    dialog.exec();
}

AlertDialog::AlertDialog(const QString& message, bool showCancel, const QImage& icon, bool noPositioning,
                         int64_t enlargeAmount, int64_t) {
    Layout();
    CreateControls();
    // A virtual call inside a constructor reaches this class's own version, so an override of
    // Event_Open in a derived class is not run here.
    Event_Open();
    Finish(message, false, false, showCancel, icon, noPositioning, DialogServices::CurrentDisplay(), enlargeAmount);
}

AlertDialog::AlertDialog(const QString& message, bool initialBoxState, bool showCancel, const QImage& icon,
                         bool noPositioning, int64_t enlargeAmount, int64_t) {
    Layout();
    CreateControls();
    Event_Open();
    Finish(message, true, initialBoxState, showCancel, icon, noPositioning, DialogServices::CurrentDisplay(),
           enlargeAmount);
}

AlertDialog::AlertDialog(const QString& message, const Lutrix* display, bool initialBoxState, bool showCancel,
                         const QImage& icon, bool noPositioning, int64_t enlargeAmount, int64_t) {
    Layout();
    CreateControls();
    Event_Open();
    // Without a display object the dialog goes to the main screen rather than failing to show its message.
    Finish(message, true, initialBoxState, showCancel, icon, noPositioning, display ? display->GetMonitorHandle() : 0,
           enlargeAmount);
}

void AlertDialog::Layout() {
    setModal(true);
    // Asks for a title bar without a close button, since Qt::WindowCloseButtonHint is left out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // Sets the minimum and maximum to the same size, so the user cannot resize the window.
    // DoEnlarge has to set it again to change the height.
    setFixedSize(kWidth, kHeight);
    DialogServices::UseCustomBackColor(this);
    setAutoFillBackground(true);
    // The default placement, kept by an alert that does not place itself: over the window it belongs to, else
    // centred on the main screen.
    DialogServices::PlaceAlert(this, 0, 1);
}

void AlertDialog::CreateControls() {
    QPalette grey = palette();
    // Labels draw their text in the WindowText role; this copy of the palette leaves the dialog's
    // own unchanged.
    grey.setColor(QPalette::WindowText, DialogServices::GetCustomTextColor());

    mAlertCanvas = new QLabel(this);
    mAlertCanvas->setObjectName(QStringLiteral("AlertCanvas"));
    mAlertCanvas->setGeometry(30, 26, 72, 72);
    mAlertCanvas->setFocusPolicy(Qt::NoFocus);
    mAlertCanvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    mAlertText = new QLabel(this);
    mAlertText->setObjectName(QStringLiteral("AlertText"));
    mAlertText->setGeometry(124, 26, 428, 190);
    mAlertText->setWordWrap(true);
    // Keeps markup in a message literal: "<b>" is shown as typed.
    mAlertText->setTextFormat(Qt::PlainText);
    mAlertText->setTextInteractionFlags(Qt::NoTextInteraction);
    mAlertText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mAlertText->setPalette(grey);
    mAlertText->setFont(SystemFont(font(), 13));

    mOKButton = new BetterLookingButton(kOK(), this);
    mOKButton->setObjectName(QStringLiteral("OKButton"));
    mOKButton->setGeometry(453, 232, 99, 20);
    mOKButton->setFont(SystemFont(font(), 13));
    // Push buttons in a QDialog are auto-default, so the focused one would take Return. Turning
    // this off for both leaves the choice to Finish.
    mOKButton->setAutoDefault(false);

    mCancelButton = new BetterLookingButton(kCancel(), this);
    mCancelButton->setObjectName(QStringLiteral("CancelButton"));
    mCancelButton->setGeometry(330, 232, 99, 20);
    mCancelButton->setFont(SystemFont(font(), 13));
    mCancelButton->setAutoDefault(false);

    mDontShowBox = new QCheckBox(this);
    mDontShowBox->setObjectName(QStringLiteral("DontShowBox"));
    mDontShowBox->setGeometry(14, 232, 20, 20);
    mDontShowBox->setFont(SystemFont(font(), 12));

    mDontShowText = new QLabel(kDontShowThisAgain(), this);
    mDontShowText->setObjectName(QStringLiteral("DontShowText"));
    mDontShowText->setGeometry(38, 232, 274, 20);
    mDontShowText->setTextFormat(Qt::PlainText);
    mDontShowText->setTextInteractionFlags(Qt::NoTextInteraction);
    mDontShowText->setPalette(grey);
    mDontShowText->setFont(SystemFont(font(), 13));
    // A QLabel has no click signal, so eventFilter watches for presses on the caption.
    mDontShowText->installEventFilter(this);

    // Tab order is the creation order.
    setTabOrder(mOKButton, mCancelButton);
    setTabOrder(mCancelButton, mDontShowBox);

    connect(mOKButton, &QPushButton::clicked, this, &AlertDialog::OKButton_Action);
    connect(mCancelButton, &QPushButton::clicked, this, &AlertDialog::CancelButton_Action);
}

// Needs the controls to exist and must show the window last, once its text, buttons, size and
// place are settled. Without the box, the new check box stays unchecked, so the button handlers
// still record false.
void AlertDialog::Finish(const QString& message, bool withBox, bool initialBoxState, bool showCancel,
                         const QImage& icon, bool noPositioning, uint32_t displayId, int64_t enlargeAmount) {
    fCancelled = false;
    mAlertText->setText(framework::DisplayedLines(message));
    if (withBox) {
        mDontShowBox->setChecked(initialBoxState);
        mDontShowBox->setVisible(true);
        mDontShowText->setVisible(true);
        fDontShowChecked = initialBoxState;
    } else {
        fDontShowChecked = false;
        mDontShowBox->setVisible(false);
        mDontShowText->setVisible(false);
    }
    mCancelButton->setVisible(showCancel);
    // Return is OK; Escape and a close from the window system are Cancel, or OK where that is the only button.
    KeyHandling::SetAnswerButtons(mOKButton, showCancel ? mCancelButton : mOKButton);
    // Passes false for the button that does not answer Escape: OK when Cancel is shown, the hidden
    // Cancel otherwise.
    KeyHandling::SetCancelButton(showCancel ? mOKButton : mCancelButton, false);
    mOKButton->setFocus();
    if (!icon.isNull())
        mAlertCanvas->setPixmap(QPixmap::fromImage(icon));
    // DoEnlarge takes its amount from this field, so it is stored first. Zero or a negative amount
    // keeps the height of 270.
    fEnlargeAmount = enlargeAmount;
    if (fEnlargeAmount > 0)
        DoEnlarge();
    // Placed at its final size, over the window it belongs to.
    if (!noPositioning)
        DialogServices::PlaceAlert(this, displayId, 1);
    setVisible(true);
}

void AlertDialog::ShowPlain(const QString& message) {
    AlertDialog dialog(message, false, DialogServices::Icon(), false, 0);
    // Titled as the program's other windows, as the toolkit's box was.
    dialog.setWindowTitle(DialogServices::WindowTitle());
    // A long text makes the window taller instead of being cut, up to the height of the screen (a long call stack
    // is cut at its end).
    const QLabel* text = dialog.AlertText();
    // Measures the wrapped text at the label's width in a rectangle so tall that it does not limit
    // the result.
    const int needed =
        text->fontMetrics().boundingRect(QRect(0, 0, text->width(), 1 << 20), Qt::TextWordWrap, text->text()).height();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().height() - 40 - dialog.height() : 0;
    // On a screen with 1040 available, room is 1040 - 40 - 270 = 730. A text needing 300 in the
    // 190 high label grows by 110; one needing 1000 asks for 810 and gets 730. A short text gives
    // a negative number, and without a screen the cap is 0, so neither grows.
    const int grow = std::min(needed - text->height(), std::max(room, 0));
    if (grow > 0) {
        // Hidden while it grows, so that it is not the modal window it is placed over.
        dialog.hide();
        // The dialog stays hidden from here until exec shows it again, so a hook sees it hidden.
        dialog.fEnlargeAmount = grow;
        dialog.DoEnlarge();
        DialogServices::PlaceAlert(&dialog, DialogServices::CurrentDisplay(), 1);
    }
    ShowModal(dialog);
}

// Works from the present geometry, so a second call grows the window again. With 100 the window
// becomes 370 high, the text 290, and the bottom row moves from 232 to 332. The amount must fit in
// an int.
void AlertDialog::DoEnlarge() {
    const int n = int(fEnlargeAmount);
    setFixedSize(width(), height() + n);
    mCancelButton->move(mCancelButton->x(), mCancelButton->y() + n);
    mOKButton->move(mOKButton->x(), mOKButton->y() + n);
    mDontShowText->move(mDontShowText->x(), mDontShowText->y() + n);
    mDontShowBox->move(mDontShowBox->x(), mDontShowBox->y() + n);
    mAlertText->resize(mAlertText->width(), mAlertText->height() + n);
}

// Hiding a QDialog ends its exec loop. The box is read before that, as the caller goes on to read
// the stored copy.
void AlertDialog::OKButton_Action() {
    fCancelled = false;
    fDontShowChecked = mDontShowBox->isChecked();
    hide();
}

// QDialog sends both Escape and a close request here. The base version is not called: the answer
// goes by way of a button, whose handler records it.
void AlertDialog::reject() { KeyHandling::PushNormalButton(this, 1); }

// The state of the box is kept on Cancel as well, so a caller can find both DidCancel and DontShow
// true.
void AlertDialog::CancelButton_Action() {
    fCancelled = true;
    fDontShowChecked = mDontShowBox->isChecked();
    hide();
}

bool AlertDialog::DontShowText_MouseDown(int, int) {
    mDontShowBox->setChecked(!mDontShowBox->isChecked());
    return false;
}

bool AlertDialog::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click arrives as a double click: it toggles the box as well.
    if (watched == mDontShowText &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        DontShowText_MouseDown(at.x(), at.y());
        // The press counts as handled and does not travel on to the label or the dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Turns off the automatic fill that Layout switched on, since Event_Paint lays down the background
// itself.
void AlertDialog::Event_Open() {
    if (autoFillBackground())
        setAutoFillBackground(false);
    fCancelled = false;
}

void AlertDialog::Event_Activate() { update(); }

void AlertDialog::Event_Paint(QPainter& g) {
    // The extra pixel in each direction falls outside the widget and is clipped.
    g.fillRect(0, 0, width() + 1, height() + 1, DialogServices::GetCustomBackColor());
}

void AlertDialog::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void AlertDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends ActivationChange on losing activation too; the second test lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
