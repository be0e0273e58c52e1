#include "calibrator/network/windows/TextPromptWindow.h"

#include "calibrator/state/App.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "common/controls/BetterLookingButton.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/PromptParts.h"
#include "common/dialogs/WindowPlacement.h"

#include <QLabel>
#include <QPainter>

namespace {

TextPromptWindow::ShowHook& Hook() {
    static TextPromptWindow::ShowHook hook;
    return hook;
}

} // namespace

TextPromptWindow::ShowHook TextPromptWindow::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void TextPromptWindow::ShowModal(TextPromptWindow& window) {
    if (Hook()) {
        Hook()(window);
        return;
    }
    window.exec();
}

TextPromptWindow::TextPromptWindow(const QString& text, bool withLink) {
    Layout();
    CreateControls();
    Event_Open();
    setWindowTitle(BrindleStrings::kWhatsNewTitlePrompt());
    // Enlarged by 1.4 in width and 1.6 in height, each cut to a whole number: 726 by 262.
    ResizeKeepingButtons(int(width() * 1.4), int(height() * 1.6));
    mReplyText->hide();
    mPromptText->resize(int(mPromptText->width() * 1.4), mPromptText->height() * 7);
    mPromptText->setText(text);
    if (withLink) {
        mOKButton->setText(BrindleStrings::kLearnMore());
        // Both buttons grow by four fifths of a button's width toward the left, keeping the gap between them.
        const int w = int(mOKButton->width() * 0.8);
        mCancelButton->setGeometry(mCancelButton->x() - 2 * w, mCancelButton->y(), mCancelButton->width() + w,
                                   mCancelButton->height());
        mOKButton->setGeometry(mOKButton->x() - w, mOKButton->y(), mOKButton->width() + w, mOKButton->height());
        mCancelButton->setText(Kestra_21_Strings::kCancel());
    } else {
        mOKButton->setText(Kestra_21_Strings::kOK());
        mCancelButton->hide();
    }
    mOKButton->setFocus();
    DoCenterOnScreen(0);
    setVisible(true);
}

TextPromptWindow::TextPromptWindow(const QString& prompt, const QString& defaultReply, bool showCancel,
                                   int64_t screenIndex) {
    Layout();
    CreateControls();
    Event_Open();
    if (!defaultReply.isEmpty()) {
        mReplyText->setText(defaultReply);
        mReplyText->setFocus();
    } else {
        mReplyText->hide();
        mPromptText->resize(mPromptText->width(), mIconCanvas->height());
        mOKButton->setFocus();
    }
    mPromptText->setText(prompt);
    if (!showCancel)
        mCancelButton->hide();
    if (screenIndex >= 0)
        DoCenterOnScreen(screenIndex);
    setVisible(true);
}

void TextPromptWindow::Layout() {
    setModal(true);
    // Movable, with no close, minimise or maximise button, and a fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(519, 164);
    QPalette background = palette();
    background.setColor(QPalette::Window, App::GetCustomBackColor());
    setPalette(background);
    setAutoFillBackground(true);
    // Centred over the parent window until a form centres it on a screen itself.
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
}

void TextPromptWindow::CreateControls() {
    mIconCanvas = PromptParts::MakeIcon(this, QRect(30, 26, 64, 64));
    mIconCanvas->setScaledContents(true);
    mPromptText = PromptParts::MakePromptText(this, QRect(123, 26, 376, 28), 12);
    mReplyText = new CopyPasteTextField(this);
    PromptParts::StyleReplyField(mReplyText, QStringLiteral("ReplyText"), QRect(123, 67, 376, 22), 12);
    mReplyText->setMaxLength(32767);
    mOKButton = PromptParts::MakeButton(this, QStringLiteral("OKButton"), Kestra_21_Strings::kOK(),
                                        QRect(393, 114, 99, 22), 13, true);
    mCancelButton = PromptParts::MakeButton(this, QStringLiteral("CancelButton"), Kestra_21_Strings::kCancel(),
                                            QRect(265, 114, 99, 22), 13, false);

    setTabOrder(mReplyText, mOKButton);
    setTabOrder(mOKButton, mCancelButton);

    connect(mOKButton, &QPushButton::clicked, this, &TextPromptWindow::OKButton_Action);
    connect(mCancelButton, &QPushButton::clicked, this, &TextPromptWindow::CancelButton_Action);
}

void TextPromptWindow::ResizeKeepingButtons(int newWidth, int newHeight) {
    const int dx = newWidth - width(), dy = newHeight - height();
    setFixedSize(newWidth, newHeight);
    for (QWidget* button : {static_cast<QWidget*>(mOKButton), static_cast<QWidget*>(mCancelButton)})
        button->move(button->x() + dx, button->y() + dy);
}

void TextPromptWindow::DoCenterOnScreen(int64_t screenIndex) { Utils::CenterOnScreenIndex(this, screenIndex); }

void TextPromptWindow::OKButton_Action() {
    fCancelled = false;
    fReply = mReplyText->text();
    hide();
}

void TextPromptWindow::CancelButton_Action() {
    fCancelled = true;
    hide();
}

void TextPromptWindow::Event_Open() {
    if (autoFillBackground())
        setAutoFillBackground(false);
    fCancelled = false;
    fReply.clear();
    mIconCanvas->setPixmap(QPixmap::fromImage(App::GetVireoIcon()));
}

void TextPromptWindow::Event_Paint(QPainter& g) {
    g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor());
}

void TextPromptWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}
