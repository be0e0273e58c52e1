#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// The program's texts break lines with carriage returns; the boxes show them as line breaks.
TEST(MessageBoxTest, CarriageReturnsBreakLines) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"one\rtwo", "one\ntwo"},
                 {"one\r\rtwo", "one\n\ntwo"},
                 {"one\r\ntwo", "one\ntwo"},
                 {"one\ntwo", "one\ntwo"},
                 {"\r\n\r", "\n\n"},
                 {"", ""},
                 {"  \u2022 a\r  \u2022 b", "  \u2022 a\n  \u2022 b"}};
    for (const auto& c : cases)
        EXPECT_EQ(framework::DisplayedLines(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(MessageBoxTest, HookReceivesEveryTextAndCanBeReplaced) {
    QStringList shown;
    const framework::MessageBoxHook before =
        framework::SetMessageBoxHook([&shown](const QString& text) { shown.append(text); });
    EXPECT_FALSE(before);

    framework::ShowMessageBox(QStringLiteral("The application is already running in another window"));
    framework::ShowMessageBox(QStringLiteral("Zweite Meldung: äöü"));
    std::thread([] { framework::ShowMessageBox(QStringLiteral("from a worker")); }).join();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("The application is already running in another window"),
                                  QStringLiteral("Zweite Meldung: äöü"), QStringLiteral("from a worker")}));

    const framework::MessageBoxHook replaced = framework::SetMessageBoxHook({});
    ASSERT_TRUE(replaced);
    replaced(QStringLiteral("direct"), framework::MessageIcon::Information);
    EXPECT_EQ(shown.size(), 4);
}

TEST(MessageBoxTest, ErrorsShowTheErrorIcon) {
    using framework::MessageIcon;
    std::vector<MessageIcon> icons;
    framework::SetMessageBoxHook([&icons](const QString&, MessageIcon icon) { icons.push_back(icon); });
    framework::ShowMessageBox(QStringLiteral("saved"));
    framework::ShowMessageBox(QStringLiteral("the world file is bad"), MessageIcon::Error);
    EXPECT_EQ(icons, (std::vector<MessageIcon>{MessageIcon::Information, MessageIcon::Error}));

    // Without a hook the box on screen carries the icon.
    framework::SetMessageBoxHook({});
    const struct {
        MessageIcon icon;
        QMessageBox::Icon shown;
    } cases[] = {{MessageIcon::Information, QMessageBox::Information}, {MessageIcon::Error, QMessageBox::Critical}};
    for (const auto& c : cases) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        // Goes with this frame: should no events run before it ends, the call never comes in a later test.
        const QObject answering;
        QTimer::singleShot(0, &answering, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->icon();
                box->accept();
            }
        });
        framework::ShowMessageBox(QStringLiteral("text"), c.icon);
        EXPECT_EQ(seen, c.shown);
    }
}

// The boxes carry the program's window title when it gives one, else the application's display name.
TEST(MessageBoxTest, BoxesCarryTheProgramsTitle) {
    framework::SetMessageBoxHook({});
    for (const QString& given : {QStringLiteral("Program 1.0.0"), QString()}) {
        framework::SetMessageBoxTitle(given.isEmpty() ? std::function<QString()>() : [given] { return given; });
        QString seen;
        // Goes with this frame: should no events run before it ends, the call never comes in a later test.
        const QObject answering;
        QTimer::singleShot(0, &answering, [&seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->windowTitle();
                box->accept();
            }
        });
        framework::ShowMessageBox(QStringLiteral("text"));
        EXPECT_EQ(seen, given.isEmpty() ? QApplication::applicationDisplayName() : given);
    }
}

TEST(MessageBoxTest, WithoutHookAWorkerThreadWritesToStandardError) {
    framework::SetMessageBoxHook({});
    ::testing::internal::CaptureStderr();
    std::thread([] { framework::ShowMessageBox(QStringLiteral("no window from here")); }).join();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no window from here"), std::string::npos);
}

} // namespace
