#pragma once

#include "bench/CalibrationCheck.h"
#include "calibrator/pages/tests/DisplayPagesFixture.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AppDialog;
class CopyPasteTextField;
class QComboBox;
class QWidget;
class WizardSheet;

// The roads through the real main window: alerts recorded with the message boxes, soft-proof windows not shown,
// and the user's clicks, keys and menu choices.
class PagesRoad : public DisplayPagesFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the main window as start-up does and shows it.
    void OpenMainWindow();
    WizardSheet* Sheet() const;
    int64_t Current() const;
    void Click(QWidget* control);
    void Next();
    // Picks the menu's row that reads the text (or the text and a mark after a blank) as a user does with the
    // arrow keys.
    static void ChooseRow(QComboBox* menu, const QString& text);
    // Replaces the field's text by typing, then presses Return.
    static void TypeAndReturn(CopyPasteTextField* field, const QString& text);

    // The first pages: the calibrate-or-soft-proof choice when offered (calibration, its default), and the
    // introduction with its four points ticked, left with Next.
    void PassIntroduction();
    // The current display's calibration checked through the simulated instrument (without noise when the world has
    // none) against a white of that temperature, the gamma and the white luminance (0: none).
    static calibrationcheck::Figures CheckByInstrument(int64_t kelvin, double gamma, double luminance);

    // From now on, every page entered with the main window's stage bar as it stands once the switch is over (in
    // the writing of StageBarText), a page and bar noted once while they stay.
    void TrailTheStageBar();
    using Trail = std::vector<std::pair<int64_t, std::string>>;
    Trail mTrail;

    std::unique_ptr<AppDialog> mWindow;
};
