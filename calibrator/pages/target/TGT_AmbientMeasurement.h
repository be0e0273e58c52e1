#pragma once

#include "calibrator/wizard/WizardPage.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class Lutrix;
class QLabel;

// The page that measures the room light: when the user presses Next it takes one ambient reading, hands it to the
// current display's correction object, sorts its Y into one of five levels and publishes the level, its name and
// the recommended target white point and white luminance for the ambient analysis page and the other readers.
class TGT_AmbientMeasurement : public WizardPage {
    Q_OBJECT
public:
    explicit TGT_AmbientMeasurement(const PageContext& context, QWidget* parent = nullptr);
    ~TGT_AmbientMeasurement() override;

    // Takes and classifies one reading: 1 on success, 2 on failure (no sensor, a failed reading, or a reading
    // whose Y is not a finite number; the shared results and the display's stored reading then stay as they were).
    int64_t Perform();
    // Measures unless a shortcut jump is under way; a failed measurement beeps and keeps the page.
    bool OnKillActive() override;
    // The level name of the room-light reading the display keeps (taken by Perform, or stored with its profile
    // and read back at a start); empty when it keeps none.
    QString KeptLevelName(const Lutrix& display) const;

    // The level name of an index 0-4, "Str5555" for any other.
    static QString GetStr5555(int64_t index);
    // The level of a Y against upper bounds (a Y equal to a bound belongs to it; above them all, the last level);
    // -1 for a Y that is not a finite number.
    static int64_t LevelOf(double y, const std::vector<int64_t>& bounds);

    // The results of the last successful measurement.
    static int64_t gAmbientIndex;
    static QString gAmbientText;
    static int64_t gWhitePointRecommendation;
    static int64_t gWhiteLevelRecommendation;
    // Recommended white point (kelvin) and white luminance (cd/m2) by level.
    static std::vector<int64_t> gWpRecc;
    static std::vector<int64_t> gWlRecc;
    // The page most recently made (the expert console measures through it).
    static QPointer<TGT_AmbientMeasurement> gSelf;
    // Puts the shared results back to their start values (tests and a fresh program state).
    static void ResetResults();

    // Upper bounds of the five levels, for tube displays and for every other kind.
    std::vector<int64_t> mLevelLCD;
    std::vector<int64_t> mLevelCRT;

private:
    const std::vector<int64_t>& LevelsFor(const Lutrix& display) const;

    QLabel* ScreenTitle = nullptr;
    QLabel* m_Instructions = nullptr;
};
