/*
 * Asks for the sensor to be placed on a cell and reports the answer as a bool, with Measure as
 * accept and Cancel as the one rejection.
 */
#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

wndPlaceSensorToMeasureUniformity::wndPlaceSensorToMeasureUniformity() {
    setObjectName(QStringLiteral("wndPlaceSensorToMeasureUniformity"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kToMeasureScreenUniformity(),
                            {115, 26, 318, 71});
    auto* measure =
        TestWindows::AddButton(*this, QStringLiteral("Measure"), Ravel_Strings1::kMeasure(), {175, 138, 115, 22}, true);
    auto* cancel =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kCancel(), {318, 138, 115, 22}, false);
    connect(measure, &QPushButton::clicked, this, &QDialog::accept);
    // Calls done directly because reject is overridden to accept; going through reject would make
    // Cancel measure the cell.
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

bool wndPlaceSensorToMeasureUniformity::ShowModalAt(const QPoint& topLeft) {
    wndPlaceSensorToMeasureUniformity prompt;
    // A QPoint is null when both coordinates are 0, so (0, 0) also counts as no position given.
    if (!topLeft.isNull())
        prompt.move(topLeft);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
