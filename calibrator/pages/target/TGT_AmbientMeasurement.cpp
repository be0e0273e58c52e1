/*
 * Takes one room-light reading when the user leaves the page and turns it into a level with a
 * recommended white point and luminance. OnKillActive calls Perform, which runs the reading's Y
 * through LevelsFor and LevelOf to get an index, then uses that index for the level name and both
 * recommendation tables. The results go into static members, so they outlive the page.
 * KeptLevelName classifies the reading stored with a display by the same steps but publishes
 * nothing.
 */
#include "calibrator/pages/target/TGT_AmbientMeasurement.h"

#include "calibrator/pages/PageControls.h"
#include "calibrator/runs/windows/AppJobs.h"
#include "calibrator/state/App.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "calibrator/texts/Tolva3_10_WizardStringsCHANGED.h"
#include "common/controls/HelpRectangle.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/probex/Probex.h"

#include <QLabel>

#include <cmath>

using namespace PageControls;

int64_t TGT_AmbientMeasurement::gAmbientIndex = 0;
QString TGT_AmbientMeasurement::gAmbientText;
int64_t TGT_AmbientMeasurement::gWhitePointRecommendation = 0;
int64_t TGT_AmbientMeasurement::gWhiteLevelRecommendation = 0;
std::vector<int64_t> TGT_AmbientMeasurement::gWpRecc(6, 0);
std::vector<int64_t> TGT_AmbientMeasurement::gWlRecc(6, 0);
QPointer<TGT_AmbientMeasurement> TGT_AmbientMeasurement::gSelf;

TGT_AmbientMeasurement::TGT_AmbientMeasurement(const PageContext& context, QWidget* parent)
    : WizardPage(context, parent), mLevelLCD{3, 13, 30, 65, 9999}, mLevelCRT{3, 13, 30, 65, 9999} {
    // Each constructor rewrites these shared tables. They need one entry per level bound, because
    // Perform indexes them with LevelOf's result through at(), which throws when the index is out
    // of range.
    gWpRecc = {5000, 5800, 6500, 6500, 6500};
    gWlRecc = {90, 120, 180, 200, 200};
    // A page built later replaces this pointer, and QPointer turns null by itself when the page is
    // deleted, so readers have to test it.
    gSelf = this;

    SetUpPage(this);
    const QColor panelGrey(0x2F, 0x2F, 0x2F);
    HelpRectangle* right =
        Panel(this, this, QStringLiteral("Rectangle2"), {620, 169, 346, 450}, panelGrey, panelGrey, panelGrey, 1);
    Label(right, this, QStringLiteral("StaticText3"), {670, 515, 287, 77},
          Tolva3_10_WizardStrings::IDS_TGT_AmbientMeasurement3(), 14, kCaptionGray, true);
    Label(right, this, QStringLiteral("StaticText2"), {762, 234, 195, 133},
          Tolva3_10_WizardStrings::IDS_TGT_AmbientMeasurement2(), 14, kCaptionGray, true);
    Picture(right, this, QStringLiteral("Canvas1"), {670, 217, 81, 84}, QStringLiteral("Lighting"));
    HelpRectangle* left =
        Panel(this, this, QStringLiteral("Rectangle1"), {171, 169, 450, 450}, panelGrey, Qt::black, Qt::black, 1);
    Picture(left, this, QStringLiteral("Canvas3"), {240, 219, 334, 350}, QStringLiteral("TamsinDevice"));
    Line(left, this, QStringLiteral("Line1"), {172, 169}, {172, 619}, 2);
    ScreenTitle = Label(this, this, QStringLiteral("ScreenTitle"), {174, 81, 799, 28},
                        Tolva3_10_WizardStrings::IDS_TGT_AmbientMeasurement(), 20, Qt::white);
    m_Instructions = Label(this, this, QStringLiteral("m_Instructions"), {182, 135, 791, 22},
                           Tolva3_10_WizardStringsCHANGED::IDS_TGT_AmbientMeasurement1(), 16, Qt::white, true);
}

TGT_AmbientMeasurement::~TGT_AmbientMeasurement() = default;

// Leaves the recommendation tables and gSelf alone, so a page already built can measure again
// afterwards.
void TGT_AmbientMeasurement::ResetResults() {
    gAmbientIndex = 0;
    gAmbientText.clear();
    gWhitePointRecommendation = 0;
    gWhiteLevelRecommendation = 0;
}

QString TGT_AmbientMeasurement::GetStr5555(int64_t index) {
    switch (index) {
    case 0:
        return Tolva3_10_Strings::IDS_STRL5555();
    case 1:
        return Tolva3_10_Strings::IDS_STRL5556();
    case 2:
        return Tolva3_10_Strings::IDS_STRL5557();
    case 3:
        return Tolva3_10_Strings::IDS_STRL5558();
    case 4:
        return Tolva3_10_Strings::IDS_STRL5559();
    default:
        return QStringLiteral("Str5555");
    }
}

int64_t TGT_AmbientMeasurement::LevelOf(double y, const std::vector<int64_t>& bounds) {
    if (!std::isfinite(y) || bounds.empty())
        return -1;
    // The bounds must ascend, because the first one not below y wins. With 3, 13, 30, 65, 9999 a Y
    // of 13 gives 1, 13.5 gives 2 and a negative Y gives 0.
    for (size_t i = 0; i < bounds.size(); ++i) {
        if (static_cast<double>(bounds[i]) >= y)
            return static_cast<int64_t>(i);
    }
    return static_cast<int64_t>(bounds.size()) - 1;
}

int64_t TGT_AmbientMeasurement::Perform() {
    if (!App::SensorIsSelected(Context().Session(), true, 0))
        return 2;
    XYZColor reading;
    if (Sensor()->ReadAmbientLight(reading) != 0)
        return 2;
    // A reading that is not a number is a failed reading: it is neither kept nor classified.
    if (!std::isfinite(reading.X) || !std::isfinite(reading.Y) || !std::isfinite(reading.Z))
        return 2;
    Display()->SetAmbientLight(reading);
    // Y is finite and the bounds are not empty here, so the index is never -1 and the casts below
    // cannot wrap. A Y of 20 gives level 2, hence luminance 180 and white point 6500.
    const int64_t index = LevelOf(reading.Y, LevelsFor(*Display()));
    gAmbientIndex = index;
    gAmbientText = GetStr5555(index);
    gWhiteLevelRecommendation = gWlRecc.at(static_cast<size_t>(index));
    gWhitePointRecommendation = gWpRecc.at(static_cast<size_t>(index));
    return 1;
}

const std::vector<int64_t>& TGT_AmbientMeasurement::LevelsFor(const Lutrix& display) const {
    return display.GetMonitorType() == lutrix::MonitorType::CRT ? mLevelCRT : mLevelLCD;
}

QString TGT_AmbientMeasurement::KeptLevelName(const Lutrix& display) const {
    XYZColor reading;
    display.GetAmbientLight(reading);
    // A display that was never given a reading keeps one of no light.
    if (!std::isfinite(reading.Y) || reading.Y <= 0.0)
        return {};
    // The level is worked out anew from the display's present kind, independently of gAmbientText,
    // which belongs to the last measurement.
    return GetStr5555(LevelOf(reading.Y, LevelsFor(display)));
}

bool TGT_AmbientMeasurement::OnKillActive() {
    // A shortcut jump leaves without measuring, so the shared results remain those of the earlier
    // measurement.
    if (ShortcutChanged(this))
        return true;
    if (Perform() == 1)
        return true;
    App::DoBeep();
    return false;
}
