#pragma once

#include "calibrator/tools/SettingsWindow.h"

#include <QString>

#include <cstdint>

class QGroupBox;

// The shared form of the custom gamma and custom luminance dialogs: the icon, a framed prompt with one number
// field, Cancel and OK. OK accepts a number within the dialog's bounds (both included) and hides the window with
// result 1; outside them it beeps, names the bounds and stays open with the user's text, as it does for a text the
// field's form does not take (a letter, a second decimal mark, a digit too many), which it names first. Cancel hides
// the window with result 2, as does every other ending.
class NumberValueDialog : public SettingsWindow {
    Q_OBJECT
public:
    // The field read as a number of its form (NumberEntry::Read); 0 for text the form does not take. No bound is
    // applied here.
    double GetValue() const;

    // The message of a refused value: the bounds with one decimal in the user's locale.
    static QString RangeMessage(double low, double high);

    void PB_OK1_Action();
    void PB_Cancel1_Action();

    int64_t mMsg = 0;
    QPushButton* PB_OK1 = nullptr;
    QPushButton* PB_Cancel1 = nullptr;
    QLabel* Canvas1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* ScreenTitle = nullptr;
    CopyPasteTextField* m_Value = nullptr;

protected:
    struct Form {
        QString title;
        QString prompt;
        QRect promptRect;
        QString fieldText;
        int integers = 0; // the digits the field takes before and after the decimal mark
        int decimals = 0;
        double low = 0.0;
        double high = 0.0;
    };
    NumberValueDialog(QWidget* parent, const Form& form);

    // Sets mMsg to 2 and runs the window until a button hides it.
    void Run(const std::function<void()>& hook);

    void Event_Open() override;

private:
    NumberForm mForm;
    double mLow = 0.0;
    double mHigh = 0.0;
};
