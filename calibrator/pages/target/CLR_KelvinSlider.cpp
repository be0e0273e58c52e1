/*
 * Gives the shared page its slider names, picture and 429 by 422 instruction area. The page calls
 * the two text functions itself, the instructions one repeatedly.
 */
#include "calibrator/pages/target/CLR_KelvinSlider.h"

#include "calibrator/texts/Tolva3_10_WizardStrings.h"

CLR_KelvinSlider::CLR_KelvinSlider(const PageContext& context, QWidget* parent)
    : CLR_KelvinPage(context,
                     {QStringLiteral("Rectangle1"), QStringLiteral("Canvas1"), QStringLiteral("KelvinSliders"),
                      QRect(185, 185, 429, 422), [] { return Tolva3_10_WizardStrings::IDS_CLR_KelvinSlider(); },
                      [] { return Tolva3_10_WizardStrings::IDS_CLR_KelvinSlider1(); }},
                     parent) {}
