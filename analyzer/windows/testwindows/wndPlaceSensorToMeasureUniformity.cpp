#include "analyzer/windows/testwindows/wndPlaceSensorToMeasureUniformity.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "common/dialogs/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

wndPlaceSensorToMeasureUniformity::wndPlaceSensorToMeasureUniformity()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("wndPlaceSensorToMeasureUniformity"));
    setWindowTitle(Ravel_Strings1::kPlaceSensorTitle());
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(Ravel_Strings1::kToMeasureScreenUniformity(), this);
    text->setObjectName(QStringLiteral("StaticText1"));
    text->setWordWrap(true);
    column->addWidget(text, 1);
    const auto [cancel, measure] = TestWindows::AddCancelMeasureRow(*this, *column);
    connect(measure, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
}

bool wndPlaceSensorToMeasureUniformity::ShowModalAt(const QPoint& topLeft) {
    wndPlaceSensorToMeasureUniformity prompt;
    if (!topLeft.isNull())
        prompt.move(topLeft);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
