#include "analyzer/texts/Ravel_Strings1.h"
#include "analyzer/windows/controls/StautsBarCanvas.h"
#include "analyzer/windows/main/MainLayout.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/controls/HelpPopupMenu.h"
#include "common/controls/HelpRectangle.h"
#include "common/help/HelpPageView.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using MainLayout::Control;
using MainLayout::Kind;

bool IsKind(const QWidget* widget, Kind kind) {
    switch (kind) {
    case Kind::Label:
        return qobject_cast<const QLabel*>(widget);
    case Kind::PushButton:
        return qobject_cast<const QPushButton*>(widget);
    case Kind::CheckBox:
        return qobject_cast<const QCheckBox*>(widget);
    case Kind::ListBox:
        return qobject_cast<const QListWidget*>(widget);
    case Kind::Rectangle:
        return qobject_cast<const QFrame*>(widget) && !qobject_cast<const HelpRectangle*>(widget);
    case Kind::HelpRectangle:
        return qobject_cast<const HelpRectangle*>(widget);
    case Kind::HelpPopupMenu:
        return qobject_cast<const HelpPopupMenu*>(widget);
    case Kind::TextField:
        return qobject_cast<const CopyPasteTextField*>(widget);
    case Kind::PagePanel:
        return qobject_cast<const QStackedWidget*>(widget);
    case Kind::HtmlViewer:
        return qobject_cast<const HelpPageView*>(widget);
    case Kind::StageBar:
        return qobject_cast<const StautsBarCanvas*>(widget);
    }
    return false;
}

// The page a widget lies on: the index of the page panel's page that holds it, -1 outside the panel.
int PageOf(const QWidget* widget, const QStackedWidget* panel) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w->parentWidget() == panel)
            return panel->indexOf(const_cast<QWidget*>(w));
    return MainLayout::kNoPage;
}

// The table itself: unique names, every control of a page inside the page panel, every held control inside its
// rectangle, and the pages no operation selects empty.
TEST(MainLayout, TheTableIsConsistent) {
    const QRect panel = MainLayout::Find(QStringLiteral("PagePanel1"))->place;
    const QRect window(0, 0, MainLayout::kWidth, MainLayout::kHeight);
    QSet<QString> names;
    QSet<int> pages;
    for (const Control& c : MainLayout::Controls()) {
        const QString name = QLatin1String(c.name);
        EXPECT_FALSE(names.contains(name)) << c.name;
        names.insert(name);
        EXPECT_TRUE(window.contains(c.place)) << c.name;
        if (c.page != MainLayout::kNoPage) {
            pages.insert(c.page);
            EXPECT_TRUE(panel.contains(c.place)) << c.name;
        }
        if (c.parent) {
            const Control* holder = MainLayout::Find(QLatin1String(c.parent));
            ASSERT_TRUE(holder) << c.name;
            // Held controls start inside their rectangle (one title runs past its right edge and is cut there).
            EXPECT_TRUE(holder->place.contains(c.place.topLeft())) << c.name;
            EXPECT_EQ(holder->page, c.page) << c.name;
        }
    }
    EXPECT_EQ(pages, QSet<int>({0, 1, 2, 4, 6, 7, 8, 9, 11, 12}));
}

// Every row of the table becomes a control of its kind and name, at its place in window coordinates, on its page,
// with its text in the current language.
TEST(MainLayout, TheBuiltWindowMatchesTheTable) {
    QWidget content;
    content.resize(MainLayout::kWidth, MainLayout::kHeight);
    auto* panel = qobject_cast<QStackedWidget*>(MainLayout::Build(&content));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->count(), MainLayout::kPages);
    EXPECT_EQ(panel->currentIndex(), 0);
    for (const Control& c : MainLayout::Controls()) {
        SCOPED_TRACE(c.name);
        auto* widget = content.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_TRUE(widget);
        EXPECT_TRUE(IsKind(widget, c.kind));
        EXPECT_EQ(QRect(widget->mapTo(&content, QPoint(0, 0)), widget->size()), c.place);
        if (c.kind != Kind::PagePanel) {
            EXPECT_EQ(PageOf(widget, panel), c.page);
        }
        const QString text = c.text ? c.text({}) : QString();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), text);
            EXPECT_EQ(label->palette().color(QPalette::WindowText), MainLayout::InkColour(c.ink));
            EXPECT_EQ(label->wordWrap(), bool(c.flags & MainLayout::kWrap));
            EXPECT_EQ(label->font().pointSize(), c.textSize);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), text);
            EXPECT_FALSE(button->isDefault() || button->autoDefault()) << "no default button";
        }
    }
}

// What the other code relies on of a fresh layout.
TEST(MainLayout, AFreshLayoutHasItsStartingState) {
    QWidget content;
    MainLayout::Build(&content);
    auto* backlight = content.findChild<QComboBox*>(QStringLiteral("BacklightPopup"));
    ASSERT_TRUE(backlight);
    QStringList rows;
    for (int i = 0; i < backlight->count(); ++i)
        rows << backlight->itemText(i);
    EXPECT_EQ(rows, QStringList({"Wide LED", "Standard LED", "General", "GB LED"}));
    EXPECT_EQ(backlight->currentIndex(), 0);
    EXPECT_EQ(content.findChild<QComboBox*>(QStringLiteral("cmbDisplay"))->count(), 0);
    for (auto* box : content.findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(content.findChildren<QCheckBox*>().size(), 6);
    EXPECT_EQ(content.findChild<QPushButton*>(QStringLiteral("cmdNextForCalibration"))->font().pointSize(), 13);
    EXPECT_EQ(content.findChild<QLabel*>(QStringLiteral("UniformityTextExpl"))->text(),
              Ravel_Strings1::kUniformityExpl());
    // The test boxes are stacked without gaps from 165.
    int top = 165;
    for (const char* area : {"GamutRect", "ToneResponseRect", "WhiteLumAndContrastRect", "WhitePointOSDRect",
                             "UniformityRect", "CalibrationAccuracyRect"}) {
        EXPECT_EQ(MainLayout::Find(QLatin1String(area))->place, QRect(170, top, 549, 70)) << area;
        top += 70;
    }
}

} // namespace
