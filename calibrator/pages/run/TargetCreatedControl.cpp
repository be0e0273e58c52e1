#include "calibrator/pages/run/TargetCreatedControl.h"

#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "calibrator/texts/Tolva3_10_WizardStrings.h"
#include "common/prefs/PrefKeys.h"
#include "common/prefs/XmlPreferences.h"

#include <QLabel>

using namespace PageControls;

TargetCreatedControl::TargetCreatedControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TargetCreatedControl1"));
    resize(800, 200);
    setAttribute(Qt::WA_TranslucentBackground);
    const QColor white(0xFF, 0xFF, 0xFF);
    CheckMarkCanvas = Canvas(this, this, "CheckMarkCanvas", {20, 2, 96, 94}, QStringLiteral("Checkmark"));
    m_Instructions2 = Label(this, this, "m_Instructions2", {132, 14, 650, 36}, Tolva3_10_Strings::IDS_Congratulations(),
                            16, white, true);
    m_Path = Label(this, this, "m_Path", {132, 53, 650, 58}, QString(), 14, white, true);
    m_Instructions1 = Label(this, this, "m_Instructions1", {20, 114, 762, 74},
                            Tolva3_10_WizardStrings::IDS_CAL_SaveTarget_2(), 14, white, true);
}

void TargetCreatedControl::OnSetActive() {
    const QString path = Globals::gNewPrefs ? Globals::gNewPrefs->GetValue(PrefKeys::kOtherTarget) : QString();
    SetText(m_Path, Fill1(Tolva3_10_WizardStrings::IDS_CAL_SaveTarget_3(), path));
}
