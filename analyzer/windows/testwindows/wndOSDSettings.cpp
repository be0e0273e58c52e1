#include "analyzer/windows/testwindows/wndOSDSettings.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "common/dialogs/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

wndOSDSettings::wndOSDSettings(const QString& text, std::function<void()> onMeasure, std::function<void()> onCancel)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), mOnMeasure(std::move(onMeasure)),
      mOnCancel(std::move(onCancel)) {
    setObjectName(QStringLiteral("wndOSDSettings"));
    setWindowTitle(Ravel_Strings1::kAppTitle());
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lbText"));
    label->setWordWrap(true);
    column->addWidget(label);
    const auto [cancel, measure] = TestWindows::AddCancelMeasureRow(*this, *column);
    cancel->setVisible(bool(mOnCancel));
    connect(measure, &QPushButton::clicked, this, [this] {
        if (mOnMeasure)
            mOnMeasure();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &wndOSDSettings::reject);
    adjustSize();
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
}

void wndOSDSettings::reject() {
    if (!mOnCancel)
        return;
    QDialog::reject();
    mOnCancel();
}

bool wndOSDSettings::ShowModal(const QString& text, const std::function<void()>& onMeasure,
                               const std::function<void()>& onCancel) {
    wndOSDSettings prompt(text, onMeasure, onCancel);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
