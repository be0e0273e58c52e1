#include "analyzer/windows/testwindows/wndProgress.h"

#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/testwindows/wndPatch.h"
#include "analyzer/windows/testwindows/wndTarget.h"
#include "common/dialogs/WindowPlacement.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

wndProgress::wndProgress() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("wndProgress"));
    setWindowTitle(Ravel_Strings1::kAppTitle());
    auto* row = new QHBoxLayout(this);
    mText = new QLabel(Ravel_Strings1::kMeasurementsInProgress(), this);
    mText->setObjectName(QStringLiteral("StaticText1"));
    row->addWidget(mText, 1);
    auto* cancel = new QPushButton(Ravel_Strings1::kCancel(), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    row->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &wndProgress::Cancel);
    adjustSize();
    // Away from the sensor, which sits at the display's centre.
    Utils::PositionWindowOnThisDevice(this, TestWindows::MeasuredDisplay(), Utils::ePlacement::LowerRight);
}

void wndProgress::SetCancelHandler(std::function<void()> handler) { Instance().mOnCancel = std::move(handler); }

void wndProgress::Cancel() {
    if (mCancelling)
        return;
    mCancelling = true;
    mText->setText(QStringLiteral("Closing"));
    mText->repaint();
    const std::function<void()> handler = std::move(mOnCancel);
    mOnCancel = nullptr;
    if (handler)
        handler();
    wndPatch::Close();
    wndTarget::Close();
    Close();
}

void wndProgress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Cancel();
    else
        QWidget::keyPressEvent(event);
}

void wndProgress::closeEvent(QCloseEvent* event) {
    // The window frame's close cancels like the button; closing by the program (after Cancel or at the end of a
    // test) goes through Close.
    if (!mCancelling && isVisible())
        Cancel();
    event->accept();
}
