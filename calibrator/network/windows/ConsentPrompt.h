#pragma once

#include "common/prefs/PrefKeys.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The window of one first-run yes/no question: the application icon, the question, "No" and "Yes", a separator
// and an explanation below it, on the dark background. Each button stores its answer at once as the Boolean
// preference named by the window ("True" for Yes, "False" for No) and ends the window. Return, Enter and Escape
// push nothing. Closed from outside (the window system) without an answer, it stores nothing.
class ConsentPrompt : public QDialog {
public:
    ConsentPrompt(const PrefKeys::Key& preferenceKey, const QString& question, int questionHeight,
                  const QString& explanation);

    // Runs the window modally; tests install a hook that presses its buttons instead (an empty function removes
    // it). Answers the stored answer, nothing when the window ended without one.
    using ShowHook = std::function<void(ConsentPrompt& prompt)>;
    static ShowHook SetShowHook(ShowHook hook);
    std::optional<bool> ShowModal();

    QString PreferenceKey() const { return mKey.Name(); }
    QLabel* m_Text() const { return mQuestion; }
    QLabel* m_Text1() const { return mExplanation; }
    QPushButton* PB_OK() const { return mYes; }
    QPushButton* PB_Cancel2() const { return mNo; }

    void PB_OK_Action();
    void PB_Cancel2_Action();

    // Escape ends nothing.
    void reject() override {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer(bool yes);

    PrefKeys::Key mKey;
    std::optional<bool> mAnswer;
    QLabel* mQuestion = nullptr;
    QLabel* mExplanation = nullptr;
    QPushButton* mYes = nullptr;
    QPushButton* mNo = nullptr;
};
