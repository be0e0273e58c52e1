/*
 * Asks the user for one line of text. The constructor builds the controls, fills them and already
 * shows the window; ShowModal then waits for the answer, or hands the dialog to an installed hook.
 * The buttons store the result in fCancelled and fReply and hide the window, which ends the
 * dialog's event loop, so the caller reads both fields after ShowModal returns.
 */
#include "common/dialogs/TextPromptWindowModal.h"

#include "common/controls/BetterLookingButton.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/PromptParts.h"
#include "platform/l10n/Localization.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// One hook serves all dialogs of this class. As a static inside a function it is constructed at
// its first use, whatever the initialization order of other files.
TextPromptWindowModal::ShowHook& Hook() {
    static TextPromptWindowModal::ShowHook hook;
    return hook;
}

QFont SystemFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    return font;
}

// A line edit refuses more than 32767 characters whatever it is told.
constexpr int kNoLimit = 32767;

} // namespace

QString TextPromptWindowModal::kOK(const QString& language) {
    return l10n::Lookup(QStringLiteral("TextPromptWindowModal.kOK"), QStringLiteral("OK"), language);
}
QString TextPromptWindowModal::kCancel(const QString& language) {
    return l10n::Lookup(QStringLiteral("TextPromptWindowModal.kCancel"), QStringLiteral("Cancel"), language);
}

// Returns the hook that was set before, so a caller can put it back later; an empty hook restores
// the normal display.
TextPromptWindowModal::ShowHook TextPromptWindowModal::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void TextPromptWindowModal::ShowModal(TextPromptWindowModal& dialog) {
    // A hook replaces the event loop entirely: nothing waits for the user here, and the dialog's
    // fields hold whatever the hook has brought about when it returns.
    if (Hook()) {
        Hook()(dialog);
        return;
    }
    dialog.exec();
}

TextPromptWindowModal::TextPromptWindowModal(const QString& title, const QString& prompt, const QString& inputMask,
                                             const QString& proposedReply, const QImage& icon, int64_t maxLength) {
    // The controls must exist before the lines below fill them, and Event_Open resets the result
    // before anyone can answer. Being called from the constructor, it runs in this class's version
    // even for a subclass.
    Layout();
    CreateControls();
    Event_Open();

    setWindowTitle(title);
    // The limit has to be in place before the reply is set. CreateControls left the field at 63
    // characters, so with maxLength 0 a proposed reply of 100 characters would otherwise be cut to
    // 63.
    fMaxTextEntryLength = maxLength;
    if (mProfileNameText->maxLength() != FieldLimit())
        mProfileNameText->setMaxLength(FieldLimit());
    // A masked entry gets a shorter prompt and a narrower, centred field in larger type. From the
    // layout's numbers the field moves to x = 123 + 35 = 158 and y = 26 + 65 = 91, with a width of
    // 375 - 70 = 305.
    if (!inputMask.isEmpty()) {
        mPromptText->resize(mPromptText->width(), 55);
        mProfileNameText->setInputMask(inputMask);
        mProfileNameText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        mProfileNameText->setGeometry(mProfileNameText->x() + 35, mPromptText->y() + 65, mProfileNameText->width() - 70,
                                      mProfileNameText->height());
        mProfileNameText->setFont(SystemFont(mProfileNameText->font(), 16));
    }
    QString reply = proposedReply;
    // With a limit of 5, "Profile" becomes "Profi"; a limit of 0 or less leaves the reply whole.
    if (fMaxTextEntryLength > 0 && reply.size() > fMaxTextEntryLength)
        reply.truncate(int(fMaxTextEntryLength));
    mPromptText->setText(prompt);
    mProfileNameText->setText(reply);
    if (!icon.isNull())
        mIconCanvas->setPixmap(QPixmap::fromImage(icon));
    // Over the window it belongs to, else centred on the display being worked on (the main screen when there is
    // none).
    DialogServices::PlaceAlert(this, DialogServices::CurrentDisplay(), 1);
    // Shown only after it has been filled and placed, so it does not appear empty or jump across
    // the screen.
    setVisible(true);
}

int TextPromptWindowModal::FieldLimit() const {
    // Limits of 0, -1 and 40000 all give 32767, while 40 stays 40. The upper check also keeps the
    // conversion to int in range.
    if (fMaxTextEntryLength <= 0 || fMaxTextEntryLength > kNoLimit)
        return kNoLimit;
    return int(fMaxTextEntryLength);
}

void TextPromptWindowModal::Layout() {
    setModal(true);
    // With CustomizeWindowHint the window gets only the decorations named here, so it has a title
    // bar but asks for no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(525, 223);
    QPalette background = palette();
    background.setColor(QPalette::Window, DialogServices::GetCustomBackColor());
    setPalette(background);
    setAutoFillBackground(true);
}

void TextPromptWindowModal::CreateControls() {
    mIconCanvas = PromptParts::MakeIcon(this, QRect(30, 26, 72, 72));
    mPromptText = PromptParts::MakePromptText(this, QRect(123, 26, 375, 72), 13);
    mProfileNameText = new QLineEdit(this);
    PromptParts::StyleReplyField(mProfileNameText, QStringLiteral("ProfileNameText"), QRect(123, 110, 375, 22), 13);
    // A provisional limit, which the constructor replaces with the caller's.
    mProfileNameText->setMaxLength(63);
    mOKButton = PromptParts::MakeButton(this, QStringLiteral("OKButton"), kOK(), QRect(392, 181, 99, 20), 13, true);
    mCancelButton =
        PromptParts::MakeButton(this, QStringLiteral("CancelButton"), kCancel(), QRect(264, 181, 99, 20), 13, false);

    setTabOrder(mProfileNameText, mOKButton);
    setTabOrder(mOKButton, mCancelButton);
    mProfileNameText->setFocus();

    // Connected before the constructor sets the proposed reply, so that first text passes through
    // the handler too.
    connect(mProfileNameText, &QLineEdit::textChanged, this, &TextPromptWindowModal::ProfileNameText_TextChange);
    connect(mOKButton, &QPushButton::clicked, this, &TextPromptWindowModal::OKButton_Action);
    connect(mCancelButton, &QPushButton::clicked, this, &TextPromptWindowModal::CancelButton_Action);
}

void TextPromptWindowModal::ProfileNameText_TextChange() {
    // Checked at each change so that a new value of fMaxTextEntryLength takes effect with the next
    // edit; the comparison skips the call when the limit is already in force.
    if (mProfileNameText->maxLength() != FieldLimit())
        mProfileNameText->setMaxLength(FieldLimit());
}

void TextPromptWindowModal::OKButton_Action() {
    fCancelled = false;
    fReply = mProfileNameText->text();
    hide();
}

// Leaves fReply alone, so after a cancel it is still empty from Event_Open.
void TextPromptWindowModal::CancelButton_Action() {
    fCancelled = true;
    hide();
}

void TextPromptWindowModal::Event_Open() {
    // Event_Paint fills the whole window itself, so the automatic fill that Layout switched on is
    // not needed.
    if (autoFillBackground())
        setAutoFillBackground(false);
    fCancelled = false;
    fReply.clear();
    DoHideMenuItems();
}

void TextPromptWindowModal::Event_Activate() { update(); }

void TextPromptWindowModal::Event_EnableMenuItems() { DoHideMenuItems(); }

void TextPromptWindowModal::Event_Paint(QPainter& g) {
    // The colour is fetched at each paint, so the repaint that Event_Activate requests picks up a
    // colour changed in the meantime.
    g.fillRect(0, 0, width() + 1, height() + 1, DialogServices::GetCustomBackColor());
}

void TextPromptWindowModal::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void TextPromptWindowModal::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
