#pragma once

#include "common/dialogs/HackWindow.h"
#include "common/dialogs/WindowMovedTimer.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

// The program's one message box: the application icon, a message of any length, OK, an optional Cancel and an
// optional "Don't show again" check box whose state is kept as a Boolean in the application preference store.
// Callers use the class-wide DoModal (shows at once, answers 1 OK, 2 Cancel, 0 closed without a button) or
// DoTimer (shows the same box 250 ms later on the program's clock and answers nothing). DoModalThree shows the box
// with a third answer.
//
// The don't-show-again state is stored only when the user answers OK (or Yes): a ticked Cancel (or No) is not
// turned into a permanent silent OK, since a box whose key reads True answers 1 without being shown.
class OKCancelDialog : public HackWindow, public WindowMovedTarget {
    Q_OBJECT
public:
    // Shows the box at once and returns the answer. defaultButton 2 makes Cancel the default button, every other
    // value OK; displayId and placement say where the box goes (see DialogServices::PlaceWindow).
    static int64_t DoModal(const QString& message, bool showCancel, const QString& cancelCaption,
                           const QString& okCaption, bool showDontShowAgain, const QString& dontShowAgainKey,
                           int64_t defaultButton, uint32_t displayId, int64_t placement);
    // The box with three answers and no check box: OK is the default button (Return, answer 1), Cancel is pressed by
    // Escape (2), the third button stands apart at the left (3); 0 when the box was closed without a button, as a
    // close from the window system does. An empty cancelCaption leaves Cancel out: Escape then presses OK, as in a
    // box of one answer, and only a press of the third button gives 3.
    static int64_t DoModalThree(const QString& message, const QString& cancelCaption, const QString& okCaption,
                                const QString& thirdCaption, uint32_t displayId, int64_t placement);
    // Prepares the box and shows it 250 ms later; returns at once.
    static void DoTimer(const QString& message, bool showCancel, const QString& cancelCaption, const QString& okCaption,
                        bool showDontShowAgain, const QString& dontShowAgainKey, int64_t defaultButton,
                        uint32_t displayId, int64_t placement);
    // Both entry points end here.
    static int64_t DoModal_(OKCancelDialog& box, const QString& message, bool showCancel, const QString& cancelCaption,
                            const QString& okCaption, bool showDontShowAgain, const QString& dontShowAgainKey,
                            int64_t defaultButton, uint32_t displayId, int64_t placement);

    // Every showing passes through here: tests install a hook that inspects the box and presses its buttons
    // instead of running it modally (an empty function removes it).
    using ShowHook = std::function<void(OKCancelDialog& box)>;
    static ShowHook SetShowHook(ShowHook hook);

    // The most recently prepared deferred box, or none.
    static OKCancelDialog* mDial();

    OKCancelDialog();
    explicit OKCancelDialog(const QString& message);

    // The deferred path's timer notification.
    void PerformAction();
    void DoMovedEvent();
    void DoWindowsWindowMovedMouseUp() override;
    void m_OK_Action();
    void m_Cancel_Action();
    void m_Third_Action();
    // Grows the window when the message needs more height than m_Message has (never shrinks); run by the paint
    // after an opening or a finished move.
    void GrowToMessage();

    QLabel* Canvas1 = nullptr;
    QLabel* m_Message = nullptr;
    QPushButton* m_Cancel = nullptr;
    QPushButton* m_OK = nullptr;
    // Hidden but in DoModalThree.
    QPushButton* m_Third = nullptr;
    QCheckBox* m_DontShowAgain = nullptr;
    QLabel* m_DontShowAgainLabel = nullptr;

    QString fMsgStr;
    bool fUpdateControlPosition = false;
    QPointer<WindowMovedTimer> fWindowMovedTimer;
    int64_t mMsg = 0;
    QString mDontShowAgainIndex;

    // The deferred path's stored arguments.
    QString mStr;
    bool mShowCancel = false;
    QString mCancelCaption;
    QString mOKCaption;
    bool mDontShowAgain = false;
    int64_t mDefaultTabIndex = 0;
    uint32_t mPositionOnDevice = 0;
    int64_t mPositionWindow = 0;

protected:
    void Event_Open() override;
    void Event_Paint(QPainter& g) override;
    virtual void Event_Moved();

    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // Places the anchored controls for the current window height.
    void AnchorControls();
    // The button that Escape presses: Cancel while it is shown, else OK.
    QPushButton* CancelRoleButton() const;
    void StoreDontShowAgain();
};
