#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QString>

#include <cstdint>

class Lutrix;
class QLabel;
class QRadioButton;
class StaticTextEX;

// The page that shows the result of the ambient-light measurement (the level, a comment on it and the
// recommended target white luminance and white point) and, on Next, applies the recommendation to the current
// display's target unless the user keeps the settings already chosen.
class TGT_AmbientAnalysis : public WizardPage {
    Q_OBJECT
public:
    explicit TGT_AmbientAnalysis(const PageContext& context, QWidget* parent = nullptr);

    // Fills the result labels from the measurement's shared results. Does not move the keyboard focus.
    void OnSetActive() override;
    // Next: applies an accepted recommendation; with neither choice selected it beeps and keeps the page.
    void OnButtonClick(bool& handled, int64_t button) override;
    // The recommended white point (kelvin) and white luminance made the display's target, named untitled; nothing
    // without a recommendation (either value 0 or less).
    static void TakeRecommendation(Lutrix& display, int64_t white, int64_t level);

    static QString GetStr5555(int64_t index);
    // The comment that completes "This level is #1" for a level 0-4, "Str5566" for any other.
    static QString GetStr5566(int64_t index);
    // Sets the width of "Room light is" to its measured width and puts the level right after it; once.
    void LayoutLevelLine();

    QRadioButton* m_ChangeSettings[2] = {nullptr, nullptr};
    StaticTextEX* StaticTextEX1 = nullptr;
    StaticTextEX* StaticTextEX2 = nullptr;
    QLabel* StaticText1 = nullptr;
    QLabel* StaticTextAmbientLevel = nullptr;
    QLabel* StaticTextComment = nullptr;
    QLabel* StaticTextBrightness = nullptr;
    QLabel* StaticTextWhitePoint = nullptr;
    bool fUpdatedLabel = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
