/*
 * Shows a text with one button as a local, modal dialog, so each call to ShowModal builds a fresh
 * window that is gone when the call returns.
 */
#include "analyzer/windows/testwindows/wndNextUniformityResult.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

wndNextUniformityResult::wndNextUniformityResult(const QString& text) {
    setObjectName(QStringLiteral("wndNextUniformityResult"));
    // Only a null string selects the standard text; an empty but non-null one is shown as it is.
    TestWindows::AddMessage(*this, QStringLiteral("UniformityText"),
                            text.isNull() ? Ravel_Strings1::kMeasurementsScreenUniformity() : text, {115, 26, 295, 71});
    // Named Cancel, as the window it stands for names its only button; its caption is Next.
    auto* next =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kNext(), {295, 105, 115, 22}, true);
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

void wndNextUniformityResult::ShowModal(const QString& text, const QPoint& topLeft) {
    wndNextUniformityResult window(text);
    if (!topLeft.isNull())
        window.move(topLeft);
    TestWindows::RunModal(window);
}
