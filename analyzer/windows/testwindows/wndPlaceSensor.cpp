#include "analyzer/windows/testwindows/wndPlaceSensor.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

wndPlaceSensor::wndPlaceSensor(std::function<void()> onOk) : mOnOk(std::move(onOk)) {
    setObjectName(QStringLiteral("wndPlaceSensor"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kPlaceSensorPrompt(),
                            {115, 26, 318, 46});
    auto* ok = TestWindows::AddButton(*this, QStringLiteral("cmdOKforMeasurement"), Ravel_Strings1::kOK(),
                                      {338, 135, 99, 22}, true);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (mOnOk)
            mOnOk();
        accept();
    });
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

bool wndPlaceSensor::ShowModal(const std::function<void()>& onOk) {
    wndPlaceSensor prompt(onOk);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
