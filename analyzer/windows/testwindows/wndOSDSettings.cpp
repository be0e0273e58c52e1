/*
 * Asks the user to change a display setting and reports the choice both through callbacks and as
 * ShowModal's result. The constructor stores the two callbacks; the presence of the cancel one
 * decides whether the prompt can be refused at all.
 */
#include "analyzer/windows/testwindows/wndOSDSettings.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

wndOSDSettings::wndOSDSettings(const QString& text, std::function<void()> onMeasure, std::function<void()> onCancel)
    : mOnMeasure(std::move(onMeasure)), mOnCancel(std::move(onCancel)) {
    setObjectName(QStringLiteral("wndOSDSettings"));
    TestWindows::AddMessage(*this, QStringLiteral("lbText"), text, {115, 26, 318, 51});
    auto* measure =
        TestWindows::AddButton(*this, QStringLiteral("Measure"), Ravel_Strings1::kMeasure(), {175, 138, 115, 22}, true);
    auto* cancel =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kCancel(), {318, 138, 115, 22}, false);
    // A Cancel is offered only where it abandons something.
    cancel->setVisible(bool(mOnCancel));
    connect(measure, &QPushButton::clicked, this, [this] {
        // Runs while the prompt is still open; accept() ends the modal loop only after it returns.
        if (mOnMeasure)
            mOnMeasure();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &wndOSDSettings::reject);
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

void wndOSDSettings::reject() {
    // Without a cancel action the prompt stays open, so ShowModal cannot return false by this
    // path.
    if (!mOnCancel)
        return;
    // Closed first, the reverse of Measure, so the cancel action runs with the prompt already
    // hidden.
    QDialog::reject();
    mOnCancel();
}

bool wndOSDSettings::ShowModal(const QString& text, const std::function<void()>& onMeasure,
                               const std::function<void()>& onCancel) {
    wndOSDSettings prompt(text, onMeasure, onCancel);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}
