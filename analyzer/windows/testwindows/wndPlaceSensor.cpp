#include "analyzer/windows/testwindows/wndPlaceSensor.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "common/dialogs/WindowPlacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

wndPlaceSensor::wndPlaceSensor(std::function<void()> onOk)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), mOnOk(std::move(onOk)) {
    setObjectName(QStringLiteral("wndPlaceSensor"));
    setWindowTitle(Ravel_Strings1::kPlaceSensorTitle());
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(Ravel_Strings1::kPlaceSensorPrompt(), this);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* ok = new QPushButton(Ravel_Strings1::kOK(), this);
    ok->setObjectName(QStringLiteral("cmdOKforMeasurement"));
    ok->setDefault(true);
    column->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (mOnOk)
            mOnOk();
        accept();
    });
    adjustSize();
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
}

bool wndPlaceSensor::ShowModal(const std::function<void()>& onOk) {
    wndPlaceSensor prompt(onOk);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
