/*
 * Builds a modal prompt whose OK button runs the caller's callback and then accepts, so the dialog
 * result tells the caller whether OK was pressed. Escape is turned into reject, which does nothing
 * unless the prompt was made cancellable.
 */
#include "analyzer/windows/testwindows/wndPlaceSensor.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QKeyEvent>
#include <QPushButton>

wndPlaceSensor::wndPlaceSensor(std::function<void()> onOk, bool cancellable)
    : mOnOk(std::move(onOk)), mCancellable(cancellable) {
    setObjectName(QStringLiteral("wndPlaceSensor"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kPlaceSensorPrompt(),
                            {115, 26, 318, 46});
    auto* ok = TestWindows::AddButton(*this, QStringLiteral("cmdOKforMeasurement"), Ravel_Strings1::kOK(),
                                      {338, 135, 99, 22}, true);
    connect(ok, &QPushButton::clicked, this, [this] {
        // An empty std::function throws when called, so a prompt without a callback just closes.
        if (mOnOk)
            mOnOk();
        accept();
    });
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

bool wndPlaceSensor::ShowModal(const std::function<void()>& onOk, bool cancellable) {
    wndPlaceSensor prompt(onOk, cancellable);
    return TestWindows::RunModal(prompt) == QDialog::Accepted;
}

void wndPlaceSensor::reject() {
    if (mCancellable)
        QDialog::reject();
}

void wndPlaceSensor::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape is handled here; with a modifier, or in a prompt that cannot be
    // cancelled, the key goes to the base class.
    if (mCancellable && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        reject();
        return;
    }
    TestWindows::Prompt::keyPressEvent(event);
}
