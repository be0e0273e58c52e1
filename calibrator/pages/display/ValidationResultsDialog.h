#pragma once

#include "common/dialogs/HackWindow.h"

#include <QPointer>
#include <QString>

class Lutrix;
class QGroupBox;
class QLabel;
class QPushButton;

// The results of a validation run started from the menu: the CIE 1976 colour differences of the display's measured
// white and 50% gray from its target, one decimal each, as the run left them in the display's object. The window
// computes them once when it opens, changes nothing and closes only through its OK button.
class ValidationResultsDialog : public HackWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 300;

    // The window that is open, or a new one over the main window; shown without waiting. Closing destroys it.
    static ValidationResultsDialog* Shared();
    // Opens the shared window on the display's results (the menu's Validate hands the display it validated); a
    // window already open keeps the results it opened with.
    static void ShowResults(const Lutrix& display);

    // The two lines of the label for the display: "na" for a difference that could not be computed, for a target
    // without a gray, and for both lines when the target leaves the white point unadjusted.
    static QString DeltaEText(const Lutrix& display);

    void PB_OK1_Action();

    QPushButton* PB_OK1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* m_DeltaE = nullptr;
    QLabel* TargetLumValuesGroupText1 = nullptr;
    QLabel* Canvas1 = nullptr;

protected:
    explicit ValidationResultsDialog(QWidget* parent);
    void Event_Open() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    static QPointer<ValidationResultsDialog> sShared;
};
