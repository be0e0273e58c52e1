#include "common/controls/HelpPopupMenu.h"

#include "common/controls/ControlHelp.h"
#include "common/controls/MenuSeparators.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace {

// The smallest size a row is shrunk to; below it the row is cut after all.
constexpr qreal kLeastPoints = 6.0;

// The font, made smaller in half points, in which the text fits the width.
QFont FittingFont(QFont font, const QString& text, int width) {
    if (font.pointSizeF() <= 0)
        font.setPointSizeF(QFontInfo(font).pointSizeF());
    while (QFontMetrics(font).horizontalAdvance(text) > width && font.pointSizeF() - 0.5 >= kLeastPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

} // namespace

HelpPopupMenu::HelpPopupMenu(QWidget* parent) : QComboBox(parent) { MenuSeparators::Follow(this); }

void HelpPopupMenu::Event_MouseEnter() {
    ControlHelp::DisplayControlHelp(this, false);
    emit MouseEnter();
}

void HelpPopupMenu::enterEvent(QEnterEvent* event) {
    QComboBox::enterEvent(event);
    Event_MouseEnter();
}

void HelpPopupMenu::paintEvent(QPaintEvent* event) {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the text one pixel in from each side of the field.
    const int room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
    if (isEditable() || fontMetrics().horizontalAdvance(option.currentText) <= room) {
        QComboBox::paintEvent(event);
        return;
    }
    // As the toolkit paints the menu, with the chosen row in the font that fits.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.setFont(FittingFont(font(), option.currentText, room));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
