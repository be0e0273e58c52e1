#pragma once

#include "calibrator/tools/NumberEntry.h"
#include "calibrator/tools/SettingsControls.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/dialogs/HackWindow.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>
#include <utility>

class QGroupBox;
class QLabel;
class QLocale;
class QPushButton;
class QValidator;

// Base of the settings and value dialogs: a fixed-size movable modal window without close, minimise or maximise
// buttons, painted in the custom background colour. Return, Enter and Escape press a button only when one is marked
// as the window's default or cancel button (none of these dialogs marks one), so the dialogs end only through their
// own buttons. The helpers build the controls at window coordinates, also inside a group box.
class SettingsWindow : public HackWindow {
    Q_OBJECT
public:
    // The dialog's layout text colour of captions and the field colours.
    static QColor CaptionColor() { return settings::kCaptionGrey; }

    // The locale the dialogs show and read numbers in: the user's, without group separators.
    static QLocale NumberLocale();
    // A number typed in a field of that form (NumberEntry::Read); text the form does not take reads as 0.
    static double ReadNumber(const QString& text, NumberForm form);

    // A control's rectangle in the coordinates of its window.
    static QRect WindowRect(const QWidget* control);

protected:
    SettingsWindow(QWidget* parent, const QString& title, int width, int height);

    // Runs the window modally until a button hides it; a test's hook answers instead when one is installed.
    void RunModal(const std::function<void()>& hook);

    // The application icon in a 64 x 64 canvas.
    QLabel* IconCanvas(const char* name, const QRect& rect);
    QPushButton* Button(const char* name, const QString& text, const QRect& rect);
    QGroupBox* Group(const char* name, const QRect& rect);
    // parent is the window or a group box; rect is in window coordinates.
    QLabel* Label(QWidget* parent, const char* name, const QString& text, const QRect& rect, const QColor& colour,
                  Qt::Alignment alignment = Qt::AlignLeft);
    CopyPasteTextField* Field(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                              const QColor& textColour = Qt::black, const QColor& back = Qt::white);
    // The field validator of the form (NumberEntry::Validator).
    QValidator* NumberValidator(NumberForm form);
    // Return and Enter press ok, Escape presses cancel (through the window's key handling).
    static void AnswerReturnAndEscape(QPushButton* ok, QPushButton* cancel);
    // Keeps ok enabled only while the field holds a value the dialog takes (any text, or with blanksCount false
    // more than blanks): an empty value is not taken, and the user sees so before pressing OK.
    static void OKNeedsText(QPushButton* ok, CopyPasteTextField* field, bool blanksCount);

    // Sets the icon canvas's picture again, centres the window over the main window and asks for a repaint.
    void PlaceAndRepaint(QLabel* icon);

    void keyPressEvent(QKeyEvent* event) override;
};

// The test hook of one dialog class: it answers the dialog in place of the user (an empty function removes it).
template <typename Dialog> struct DialogHook {
    using Function = std::function<void(Dialog& dialog)>;
    static Function& Get() {
        static Function hook;
        return hook;
    }
    static Function Set(Function hook) {
        std::swap(Get(), hook);
        return hook;
    }
};

// The run of a dialog by its class's test hook, or nothing (then the window runs for the user).
template <typename Dialog> std::function<void()> HookedRun(Dialog& dialog) {
    const typename DialogHook<Dialog>::Function& hook = DialogHook<Dialog>::Get();
    if (!hook)
        return {};
    return [&hook, &dialog] { hook(dialog); };
}
