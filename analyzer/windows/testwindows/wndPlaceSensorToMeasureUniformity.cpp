#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

#include <algorithm>

wndPlaceSensorToMeasureUniformity::wndPlaceSensorToMeasureUniformity() {
    setObjectName(QStringLiteral("wndPlaceSensorToMeasureUniformity"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kToMeasureScreenUniformity(),
                            {115, 26, 318, 71});
    auto* measure =
        TestWindows::AddButton(*this, QStringLiteral("Measure"), Ravel_Strings1::kMeasure(), {175, 138, 115, 22}, true);
    auto* cancel =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kCancel(), {318, 138, 115, 22}, false);
    connect(measure, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

bool wndPlaceSensorToMeasureUniformity::ShowModalAt(const QPoint& topLeft) {
    wndPlaceSensorToMeasureUniformity prompt;
    if (!topLeft.isNull())
        prompt.move(topLeft);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}

QPoint wndPlaceSensorToMeasureUniformity::PlaceBeside(const QRect& patch, int patchline, int cell, QSize prompt) {
    const double n = std::max(patchline, 1);
    const int cellWidth = int(patch.width() / n), cellHeight = int(patch.height() / n);
    const int column = cell % 3, row = cell / 3;
    const int left = int(patch.left() + column * cellWidth + cellWidth / 2.0 - prompt.width() / 2.0);
    const int top =
        row < 2 ? patch.top() + (row + 1) * cellHeight + 20 : patch.top() + row * cellHeight - prompt.height() - 20;
    return {left, top};
}
