#include "calibrator/pages/tests/PageLayout.h"

#include "calibrator/pages/PageControls.h"
#include "common/controls/HelpRectangle.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

QWidget* FindControl(const QWidget* page, const char* name, int64_t index) {
    for (QWidget* control : page->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (PageControls::Index(control) == index)
            return control;
    return nullptr;
}

void ExpectLayout(const QWidget* page, const std::vector<ControlRow>& rows) {
    EXPECT_EQ(page->size(), QSize(999, 677));
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(std::string(row.name) + (row.index >= 0 ? "(" + std::to_string(row.index) + ")" : ""));
        const QWidget* control = FindControl(page, row.name, row.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(PageControls::OnPage(control, page), row.place);
        if (!row.text.isNull()) {
            QString expected = row.text;
            expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            if (const auto* label = qobject_cast<const QLabel*>(control))
                EXPECT_EQ(label->text(), expected);
            else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
                EXPECT_EQ(button->text(), expected);
            else
                ADD_FAILURE() << "a control without text";
        }
        if (row.pointSize > 0) {
            EXPECT_EQ(control->font().pointSize(), row.pointSize);
        }
        if (row.colour.isValid()) {
            if (const auto* frame = qobject_cast<const HelpRectangle*>(control))
                EXPECT_EQ(frame->FillColor(), row.colour);
            else
                EXPECT_EQ(PageControls::TextColor(control), row.colour);
        }
    }
}
