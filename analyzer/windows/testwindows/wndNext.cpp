/*
 * Builds a prompt with one button, whose click and the frame's close both end in Print_Action.
 */
#include "analyzer/windows/testwindows/wndNext.h"

#include "analyzer/texts/Ravel_Strings1.h"

#include <QPushButton>

wndNext::wndNext() {
    setObjectName(QStringLiteral("wndNext"));
    TestWindows::AddMessage(*this, QStringLiteral("StaticText1"), Ravel_Strings1::kMeasurementCompleted(),
                            {115, 26, 316, 34});
    auto* next =
        TestWindows::AddButton(*this, QStringLiteral("Print"), Ravel_Strings1::kNext(), {321, 135, 115, 22}, true);
    connect(next, &QPushButton::clicked, this, &wndNext::Print_Action);
    TestWindows::MakeDarkFrame(*this, {kWidth, kHeight});
}

void wndNext::Print_Action() {
    // Sets the accepted result and hides the dialog before Close() takes down the single instance.
    done(QDialog::Accepted);
    Close();
}
