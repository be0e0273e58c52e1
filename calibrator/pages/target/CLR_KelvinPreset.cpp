/*
 * Gives the shared page its preset names, picture and 418 by 421 instruction area. The texts go in
 * as functions, called when the page needs them.
 */
#include "calibrator/pages/target/CLR_KelvinPreset.h"

#include "calibrator/texts/Tolva3_10_WizardStrings.h"

CLR_KelvinPreset::CLR_KelvinPreset(const PageContext& context, QWidget* parent)
    : CLR_KelvinPage(context,
                     {QStringLiteral("Canvas2"), QStringLiteral("Canvas3"), QStringLiteral("KelvinPresets"),
                      QRect(185, 183, 418, 421), [] { return Tolva3_10_WizardStrings::IDS_CLR_KelvinPreset(); },
                      [] { return Tolva3_10_WizardStrings::IDS_CLR_KelvinPreset1(); }},
                     parent) {}
