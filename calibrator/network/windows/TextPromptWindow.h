#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class BetterLookingButton;
class CopyPasteTextField;
class QLabel;
class QPainter;

// A small modal prompt on the program's dark background: the program's icon, a prompt text, a one-line reply field,
// OK (the default button) and Cancel. It has two forms, one per constructor:
// - the what's-new notice: no reply field, the window and the prompt enlarged, the what's-new title; with the link
//   its buttons are "Learn More" and "Cancel", without it the only button is "OK"; centred on the main screen;
// - the plain one-line prompt: the default reply in the field (no field when it is empty), Cancel only when asked
//   for, centred on the screen of the index given (0 the main screen; a negative index keeps the placement over the
//   parent window).
// The constructor shows the window; the caller runs it with ShowModal, reads DidCancel (and Reply) and drops it.
// Only the two buttons end it: neither Escape nor the window frame does.
class TextPromptWindow : public QDialog {
    Q_OBJECT
public:
    TextPromptWindow(const QString& text, bool withLink);
    TextPromptWindow(const QString& prompt, const QString& defaultReply, bool showCancel, int64_t screenIndex);

    // Runs the window modally. Tests install a hook that types and presses the buttons instead (an empty function
    // removes it).
    using ShowHook = std::function<void(TextPromptWindow& window)>;
    static ShowHook SetShowHook(ShowHook hook);
    static void ShowModal(TextPromptWindow& window);

    bool DidCancel() const { return fCancelled; }
    QString Reply() const { return fReply; }
    // Centres the window on the screen of that index (0 the main screen), on its whole rectangle.
    void DoCenterOnScreen(int64_t screenIndex);

    QLabel* IconCanvas() const { return mIconCanvas; }
    QLabel* PromptText() const { return mPromptText; }
    CopyPasteTextField* ReplyText() const { return mReplyText; }
    BetterLookingButton* OKButton() const { return mOKButton; }
    BetterLookingButton* CancelButton() const { return mCancelButton; }

    void OKButton_Action();
    void CancelButton_Action();

    bool fCancelled = false;
    QString fReply;

    // Escape (and closing from the frame) does not end the window.
    void reject() override {}

protected:
    virtual void Event_Open();
    virtual void Event_Paint(QPainter& g);
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void CreateControls();
    // Resizes the window and moves the buttons with its right and bottom edges, to which they are locked.
    void ResizeKeepingButtons(int width, int height);

    QLabel* mIconCanvas = nullptr;
    QLabel* mPromptText = nullptr;
    CopyPasteTextField* mReplyText = nullptr;
    BetterLookingButton* mOKButton = nullptr;
    BetterLookingButton* mCancelButton = nullptr;
};
