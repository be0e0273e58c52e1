#pragma once

#include <QDialog>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

class BetterLookingButton;
class Lutrix;
class QCheckBox;
class QLabel;
class QPainter;

// The programs' modal message box: the icon at the upper left, a grey message beside it, OK as the default
// button, and on request Cancel and a "Don't show this again" box whose caption can be clicked. A constructor
// builds, places, fills and shows the dialog; the caller runs it with ShowModal and then reads DidCancel and
// DontShow. It opens over the window it belongs to when that window is on the display named below, else centred on
// that display (DialogServices::PlaceAlert); with noPositioning, over that window or centred on the main screen.
// OK and Cancel end the run by hiding the dialog; Return is OK, Escape and a close from the window frame are Cancel
// (OK when Cancel is not shown).
class AlertDialog : public QDialog {
    Q_OBJECT
public:
    static QString kOK(const QString& language = {});
    static QString kCancel(const QString& language = {});
    static QString kDontShowThisAgain(const QString& language = {});

    // Without the box, on the current display. The last integer is not used.
    AlertDialog(const QString& message, bool showCancel, const QImage& icon, bool noPositioning, int64_t enlargeAmount,
                int64_t unused = -1);
    // With the box, on the current display.
    AlertDialog(const QString& message, bool initialBoxState, bool showCancel, const QImage& icon, bool noPositioning,
                int64_t enlargeAmount, int64_t unused = -1);
    // With the box, on the given display (none: the main screen).
    AlertDialog(const QString& message, const Lutrix* display, bool initialBoxState, bool showCancel,
                const QImage& icon, bool noPositioning, int64_t enlargeAmount, int64_t unused = -1);

    // Runs the dialog modally. Tests install a hook that inspects the dialog and presses its buttons instead (an
    // empty function removes it).
    using ShowHook = std::function<void(AlertDialog& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);
    static void ShowModal(AlertDialog& dialog);

    // The plain message box of the programs (one text and OK) in this window's style, made as tall as its text.
    static void ShowPlain(const QString& message);

    bool DidCancel() const { return fCancelled; }
    bool DontShow() const { return fDontShowChecked; }
    // Grows the window and its text by fEnlargeAmount and moves the bottom row down by as much.
    void DoEnlarge();

    QLabel* AlertCanvas() const { return mAlertCanvas; }
    QLabel* AlertText() const { return mAlertText; }
    BetterLookingButton* OKButton() const { return mOKButton; }
    BetterLookingButton* CancelButton() const { return mCancelButton; }
    QCheckBox* DontShowBox() const { return mDontShowBox; }
    QLabel* DontShowText() const { return mDontShowText; }

    void OKButton_Action();
    void CancelButton_Action();
    // Toggles the box; the press is not followed further.
    bool DontShowText_MouseDown(int x, int y);

    bool fCancelled = false;
    bool fDontShowChecked = false;
    int64_t fEnlargeAmount = 0;

protected:
    virtual void Event_Open();
    virtual void Event_Activate();
    virtual void Event_Paint(QPainter& g);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    // Escape and a close from the frame: Cancel, or OK without it.
    void reject() override;

private:
    void Layout();
    void CreateControls();
    void Finish(const QString& message, bool withBox, bool initialBoxState, bool showCancel, const QImage& icon,
                bool noPositioning, uint32_t displayId, int64_t enlargeAmount);

    QLabel* mAlertCanvas = nullptr;
    QLabel* mAlertText = nullptr;
    BetterLookingButton* mOKButton = nullptr;
    BetterLookingButton* mCancelButton = nullptr;
    QCheckBox* mDontShowBox = nullptr;
    QLabel* mDontShowText = nullptr;
};
