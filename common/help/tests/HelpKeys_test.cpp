#include "common/help/HelpKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// F1 and Ctrl+P, typed anywhere in a window, press that window's Help or Print button (found by name or caption,
// visible and enabled only, never the help pane's dock button); F1 in a window without one goes to the fallback.
TEST(HelpKeys, TheKeysPressTheFrontWindowsOwnButtons) {
    QWidget* fellBack = nullptr;
    HelpKeys::Install({QStringLiteral("Help")}, {QStringLiteral("Print")}, [&](QWidget* w) { fellBack = w; });
    struct Case {
        const char* what;
        const char* name;
        const char* caption;
        bool visible, enabled;
        bool pressed; // else the fallback has F1
    } cases[] = {{"named", "HelpButton", "?", true, true, true},
                 {"by its caption with a mnemonic", "", "&Help", true, true, true},
                 {"hidden", "HelpButton", "Help", false, true, false},
                 {"disabled", "HelpButton", "Help", true, false, false},
                 {"the dock button", "DockHelpButton", "<", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* help = new QPushButton(QString::fromUtf8(c.caption), &window);
        help->setObjectName(QString::fromUtf8(c.name));
        help->setVisible(c.visible);
        help->setEnabled(c.enabled);
        auto* print = new QPushButton(QStringLiteral("&Print"), &window);
        int helped = 0, printed = 0;
        QObject::connect(help, &QPushButton::clicked, [&] { ++helped; });
        QObject::connect(print, &QPushButton::clicked, [&] { ++printed; });
        window.show();
        fellBack = nullptr;
        QTest::keyClick(field, Qt::Key_F1);
        EXPECT_EQ(helped, c.pressed ? 1 : 0);
        EXPECT_EQ(fellBack, c.pressed ? nullptr : &window);
        QTest::keyClick(field, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(printed, 1);
        // A plain P is typed as ever.
        QTest::keyClick(field, Qt::Key_P);
        EXPECT_EQ(field->text(), QStringLiteral("p"));
        EXPECT_EQ(printed, 1);
    }
    HelpKeys::Install({}, {}, {});
}

} // namespace
