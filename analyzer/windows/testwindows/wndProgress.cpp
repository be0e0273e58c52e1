#include "analyzer/windows/testwindows/wndProgress.h"

#include "analyzer/measurements/task/Task.h"
#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndTarget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

wndProgress::wndProgress()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("wndProgress"));
    mText = TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kMeasurementsInProgress(),
                                    {115, 26, 306, 36}, 0);
    mCancel =
        TestWindows::AddButton(*this, QStringLiteral("Cancel"), Ravel_Strings1::kCancel(), {106, 138, 115, 22}, false);
    mCancel->setVisible(false);
    connect(mCancel, &QPushButton::clicked, this, &wndProgress::Cancel);
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

void wndProgress::SetCancelHandler(std::function<void()> handler) { SetCancelHandler(std::move(handler), nullptr); }

void wndProgress::SetCancelHandler(std::function<void()> handler, std::shared_ptr<RunToken> token) {
    wndProgress& window = Instance();
    window.mOnCancel = std::move(handler);
    window.mToken = window.mOnCancel ? std::move(token) : nullptr;
    window.mCancel->setVisible(bool(window.mOnCancel));
}

void wndProgress::Cancel() {
    if (mCancelling || !mOnCancel)
        return;
    mCancelling = true;
    // Workers first: whatever they wait for, they wake and end without touching a window. A run already ended
    // elsewhere is not abandoned a second time: its handler would act on the run that followed it.
    const std::shared_ptr<RunToken> token = std::move(mToken);
    const bool live = !token || !token->Cancelled();
    if (token)
        token->Cancel();
    mText->setText(QStringLiteral("Closing"));
    mText->repaint();
    const std::function<void()> handler = std::move(mOnCancel);
    mOnCancel = nullptr;
    mCancel->setVisible(false);
    if (live)
        handler();
    wndPatch::Close();
    wndTarget::Close();
    Close();
}

void wndProgress::KeepAbove(QWidget& patch) {
    patch.winId(); // the native windows exist from here on
    winId();
    QWindow* parent = patch.windowHandle();
    if (!parent || windowHandle()->transientParent() == parent)
        return;
    windowHandle()->setTransientParent(parent);
    // The window manager reads the transient's parent when the window is mapped.
    if (isVisible()) {
        hide();
        show();
    }
}

void wndProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (wndPatch::Exists())
        KeepAbove(wndPatch::Instance());
    raise();
}

void wndProgress::keyPressEvent(QKeyEvent* event) {
    // Escape cancels where Cancel would; no button of this window is pressed by another key.
    if (event->key() == Qt::Key_Escape)
        Cancel();
    event->accept();
}

void wndProgress::closeEvent(QCloseEvent* event) {
    // The program closes the window through Close; a close by the window system cancels where Cancel would.
    if (!mCancelling && isVisible() && mOnCancel)
        Cancel();
    event->accept();
}
