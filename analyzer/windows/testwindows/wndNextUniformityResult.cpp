#include "analyzer/windows/testwindows/wndNextUniformityResult.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/TestWindows.h"
#include "common/dialogs/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

wndNextUniformityResult::wndNextUniformityResult(const QString& text)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("wndNextUniformityResult"));
    setWindowTitle(Ravel_Strings1::kMeasurementsScreenUniformity());
    setFixedSize(kWidth, kHeight);
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(text.isNull() ? Ravel_Strings1::kMeasurementsScreenUniformity() : text, this);
    label->setObjectName(QStringLiteral("UniformityText"));
    label->setWordWrap(true);
    column->addWidget(label, 1);
    // Named Cancel, as the window it stands for names its only button; its caption is Next.
    auto* next = new QPushButton(Ravel_Strings1::kNext(), this);
    next->setObjectName(QStringLiteral("Cancel"));
    next->setDefault(true);
    column->addWidget(next, 0, Qt::AlignRight);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::Centered);
}

void wndNextUniformityResult::ShowModal(const QString& text) {
    wndNextUniformityResult window(text);
    TestWindows::RunModal(window);
}
