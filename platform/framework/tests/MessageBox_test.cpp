#include "platform/framework/MessageBox.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessageBoxTest, HookReceivesEveryTextAndCanBeReplaced) {
    QStringList shown;
    const framework::MessageBoxHook before =
        framework::SetMessageBoxHook([&shown](const QString &text) { shown.append(text); });
    EXPECT_FALSE(before);

    framework::ShowMessageBox(QStringLiteral("The application is already running in another window"));
    framework::ShowMessageBox(QStringLiteral("Zweite Meldung: äöü"));
    std::thread([] { framework::ShowMessageBox(QStringLiteral("from a worker")); }).join();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("The application is already running in another window"),
                                  QStringLiteral("Zweite Meldung: äöü"), QStringLiteral("from a worker")}));

    const framework::MessageBoxHook replaced = framework::SetMessageBoxHook({});
    ASSERT_TRUE(replaced);
    replaced(QStringLiteral("direct"));
    EXPECT_EQ(shown.size(), 4);
}

TEST(MessageBoxTest, WithoutHookAWorkerThreadWritesToStandardError) {
    framework::SetMessageBoxHook({});
    ::testing::internal::CaptureStderr();
    std::thread([] { framework::ShowMessageBox(QStringLiteral("no window from here")); }).join();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no window from here"), std::string::npos);
}

} // namespace
