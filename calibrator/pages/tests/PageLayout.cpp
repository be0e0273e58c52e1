/*
 * Looks up controls by object name and compares them with expected rows. ExpectLayout finds each
 * row's control through FindControl, converts its place to page coordinates and reads its text
 * through TextOf. Nothing is changed on the page, so the functions can be called in any order.
 */
#include "calibrator/pages/tests/PageLayout.h"

#include "calibrator/pages/PageCanvas.h"
#include "calibrator/pages/PageControls.h"
#include "common/controls/HelpRectangle.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

QWidget* FindControl(const QWidget* page, const QString& name, std::optional<int64_t> index) {
    // The page itself matches only when no index is given; with one, even -1, just its descendants
    // are searched.
    if (!index && page->objectName() == name)
        return const_cast<QWidget*>(page);
    for (QWidget* control : page->findChildren<QWidget*>(name))
        if (!index || PageControls::Index(control) == *index)
            return control;
    return nullptr;
}

QStringList MissingPictures(const QWidget* window) {
    QStringList missing;
    for (const PageCanvas* canvas : window->findChildren<PageCanvas*>()) {
        if (!canvas->PictureName().isEmpty() && !canvas->ShowsPicture())
            missing << canvas->objectName() + QStringLiteral(": ") + canvas->PictureName();
    }
    return missing;
}

namespace {
QRect OnPage(const QWidget* control, const QWidget* page) {
    // The page is its own origin, so its rectangle starts at 0, 0.
    return control == page ? QRect(QPoint(), page->size()) : PageControls::OnPage(control, page);
}
} // namespace

QRect PageRect(const QWidget* page, const QString& name) {
    const QWidget* control = FindControl(page, name, std::nullopt);
    return control ? OnPage(control, page) : QRect();
}

QString TextOf(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    ADD_FAILURE() << "a control without text";
    return {};
}

void ExpectLayout(const QWidget* page, const std::vector<ControlRow>& rows, const QSize& size) {
    EXPECT_EQ(page->size(), size);
    for (const ControlRow& row : rows) {
        // Names the row in failure messages, as "Name(2)" for index 2 and as the bare name for -1
        // or no index.
        SCOPED_TRACE(std::string(row.name) +
                     (row.index.value_or(-1) >= 0 ? "(" + std::to_string(*row.index) + ")" : ""));
        const QWidget* control = FindControl(page, QString::fromLatin1(row.name), row.index);
        // A missing control ends the whole check, leaving later rows unchecked, while a mismatch
        // lets it go on.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(OnPage(control, page), row.place);
        if (row.shown) {
            // isVisibleTo asks whether the control would show if the page did, so the page need
            // not be on screen.
            EXPECT_EQ(control->isVisibleTo(page), *row.shown);
        }
        // Null skips the check, while an empty string demands an empty text.
        if (!row.text.isNull()) {
            EXPECT_EQ(TextOf(control), PageControls::Lines(row.text));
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

// GoogleTest finds these printers through the global namespace, where the Qt types live.
void PrintTo(const QRect& rect, std::ostream* os) {
    *os << rect.left() << ", " << rect.top() << ", " << rect.width() << " x " << rect.height();
}

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
