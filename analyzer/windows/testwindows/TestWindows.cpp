#include "analyzer/windows/testwindows/TestWindows.h"

#include "analyzer/tests/Measurements.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "platform/display/DisplayServices.h"
#include "platform/simulation/SensorPlacement.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace TestWindows {

namespace {

uint32_t gMeasuredDisplay = 0;
ModalHook gModalHook;
ShownHook gShownHook;

} // namespace

void SetMeasuredDisplay(uint32_t displayId) { gMeasuredDisplay = displayId; }

uint32_t MeasuredDisplay() { return gMeasuredDisplay; }

void SetModalHook(ModalHook hook) { gModalHook = std::move(hook); }

int RunModal(QDialog& prompt) {
    if (!gModalHook)
        return prompt.exec();
    prompt.setResult(QDialog::Rejected);
    prompt.show();
    const ModalHook hook = gModalHook; // the hook may replace itself
    hook(prompt);
    if (prompt.isVisible())
        prompt.close(); // a prompt that refuses its frame's close is still put away
    prompt.hide();
    return prompt.result();
}

bool Press(QWidget& window, const QString& buttonName) {
    auto* button = window.findChild<QAbstractButton*>(buttonName);
    if (!button || !button->isVisibleTo(&window) || !button->isEnabled())
        return false;
    button->click();
    return true;
}

std::pair<QPushButton*, QPushButton*> AddCancelMeasureRow(QDialog& prompt, QBoxLayout& column) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* cancel = new QPushButton(Ravel_Strings1::kCancel(), &prompt);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setAutoDefault(false);
    auto* measure = new QPushButton(Ravel_Strings1::kMeasure(), &prompt);
    measure->setObjectName(QStringLiteral("Measure"));
    measure->setDefault(true);
    row->addWidget(cancel);
    row->addWidget(measure);
    column.addLayout(row);
    return {cancel, measure};
}

void SetShownHook(ShownHook hook) { gShownHook = std::move(hook); }

void NotifyShown(const wndPatch& patch) {
    if (gShownHook)
        gShownHook(patch);
}

ShownHook SensorHook(Measurements& sensor) {
    return [&sensor](const wndPatch& patch) {
        uint32_t display = gMeasuredDisplay ? gMeasuredDisplay : display::DisplayServices::MainDisplay();
        if (patch.uniformity && !patch.checkboard && patch.patchline > 0) {
            const QPointF centre = patch.RelativeCellCentre(patch.patchnumber);
            simulation::SensorPlacement::Set(display, centre.x(), centre.y());
        } else {
            simulation::SensorPlacement::Set(display, 0.5, 0.5);
        }
        sensor.SetPatch(patch.patchcolorNS);
    };
}

} // namespace TestWindows
