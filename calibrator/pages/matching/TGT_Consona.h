#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <array>
#include <cstdint>

class CopyPasteTextField;
class HelpRectangle;
class PageCanvas;
class QCheckBox;
class QLabel;
class QRadioButton;
class StaticTextEX;

// The first page of the display-matching track: which of the attached displays are matched (one row each, at most
// six), and whether they are matched with displays of other computers, whose lowest brightness the user types.
// Leaving forward stores the choice, marks every chosen display as not measured and announces the measurement of
// each display's maximum brightness; Back ends the track.
class TGT_Consona : public WizardPage {
    Q_OBJECT
public:
    static constexpr int kRows = 6;

    explicit TGT_Consona(const PageContext& context, QWidget* parent = nullptr);

    void OnSetActive() override;
    bool OnKillActive() override;
    void OnButtonClick(bool& handled, int64_t button) override;

    void Selected_Action();
    void MatchType_Action(int index);

    QLabel* ScreenTitle = nullptr;
    QLabel* StaticText2 = nullptr;
    HelpRectangle* Rect = nullptr;
    HelpRectangle* RectangleMessages = nullptr;
    std::array<StaticTextEX*, kRows> Name{};
    std::array<QCheckBox*, kRows> Selected{};
    QLabel* Title1 = nullptr;
    HelpRectangle* RectangleLowestBrightness = nullptr;
    CopyPasteTextField* m_LuminanceTargetValue = nullptr;
    PageCanvas* QuestionHelpLink = nullptr;
    QLabel* StaticText1 = nullptr;
    std::array<QRadioButton*, 2> MatchType{};
    StaticTextEX* Title11 = nullptr;
    StaticTextEX* Title111 = nullptr;
    PageCanvas* HalcyraIcon = nullptr;

    bool ignoreUpdates = false;
    bool fExpandedText2 = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateMatchType();
    void UpdateMonitorsSelection();
    void SelectMatchType(int index);
    void SetNextEnabled(bool enabled);
};
