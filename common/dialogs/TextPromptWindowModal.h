#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class BetterLookingButton;
class QLabel;
class QLineEdit;
class QPainter;

// The shared modal dialog that asks for one line of text: a title, an icon, a prompt of several lines, an entry
// field with the proposed reply (at most fMaxTextEntryLength characters), Cancel and OK (the default button).
// The constructor fills, centres and shows the dialog; the caller runs it with ShowModal, reads DidCancel and
// Reply, and drops it. OK and Cancel end the run by hiding the dialog; Escape ends nothing.
class TextPromptWindowModal : public QDialog {
    Q_OBJECT
public:
    static QString kOK(const QString& language = {});
    static QString kCancel(const QString& language = {});

    // A non-empty input mask also switches the field to the larger, centred masked layout. A maximum length of 0
    // or less sets no limit.
    TextPromptWindowModal(const QString& title, const QString& prompt, const QString& inputMask,
                          const QString& proposedReply, const QImage& icon, int64_t maxLength);

    // Runs the dialog modally. Tests install a hook that types and presses the buttons instead (an empty
    // function removes it).
    using ShowHook = std::function<void(TextPromptWindowModal& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);
    static void ShowModal(TextPromptWindowModal& dialog);

    bool DidCancel() const { return fCancelled; }
    QString Reply() const { return fReply; }
    // Called at opening and at every menu-enabling pass; the dialog changes no menu item.
    virtual void DoHideMenuItems() {}

    QLabel* IconCanvas() const { return mIconCanvas; }
    QLabel* PromptText() const { return mPromptText; }
    QLineEdit* ProfileNameText() const { return mProfileNameText; }
    BetterLookingButton* OKButton() const { return mOKButton; }
    BetterLookingButton* CancelButton() const { return mCancelButton; }

    void ProfileNameText_TextChange();
    void OKButton_Action();
    void CancelButton_Action();

    bool fCancelled = false;
    QString fReply;
    int64_t fMaxTextEntryLength = 0;

    // Escape (and closing from the frame) does not end the dialog.
    void reject() override {}

protected:
    virtual void Event_Open();
    virtual void Event_Activate();
    virtual void Event_EnableMenuItems();
    virtual void Event_Paint(QPainter& g);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    int FieldLimit() const;

    QLabel* mIconCanvas = nullptr;
    QLabel* mPromptText = nullptr;
    QLineEdit* mProfileNameText = nullptr;
    BetterLookingButton* mOKButton = nullptr;
    BetterLookingButton* mCancelButton = nullptr;
};
