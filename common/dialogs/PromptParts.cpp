/*
 * Makes the controls the dark one-line prompts have in common. Each Make function creates its
 * control as a child of the given window, so Qt deletes it together with that window and the
 * caller must not free the returned pointer. StyleReplyField only dresses a field that the caller
 * has already made and parented.
 */
#include "common/dialogs/PromptParts.h"

#include "common/controls/BetterLookingButton.h"

#include <QLabel>
#include <QLineEdit>

namespace PromptParts {

namespace {

// Changes the size on a copy, so family, weight and style carry over from the base font.
QFont SystemFont(const QFont& base, int points) {
    QFont font = base;
    font.setPointSize(points);
    return font;
}

} // namespace

QLabel* MakeIcon(QWidget* window, const QRect& place) {
    auto* icon = new QLabel(window);
    icon->setObjectName(QStringLiteral("IconCanvas"));
    icon->setGeometry(place);
    icon->setFocusPolicy(Qt::NoFocus);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

QLabel* MakePromptText(QWidget* window, const QRect& place, int points) {
    auto* text = new QLabel(window);
    text->setObjectName(QStringLiteral("PromptText"));
    text->setGeometry(place);
    text->setWordWrap(true);
    // Plain text keeps a prompt that contains markup characters from being read as rich text:
    // "<b>" appears as typed.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette grey = text->palette();
    grey.setColor(QPalette::WindowText, QColor(0x9A, 0x9A, 0x9A));
    text->setPalette(grey);
    text->setFont(SystemFont(window->font(), points));
    return text;
}

void StyleReplyField(QLineEdit* field, const QString& name, const QRect& place, int points) {
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFrame(false);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, QColor(0xDC, 0xDC, 0xDC));
    colours.setColor(QPalette::Base, QColor(0x3E, 0x3E, 0x3E));
    field->setPalette(colours);
    field->setFont(SystemFont(field->font(), points));
}

BetterLookingButton* MakeButton(QWidget* window, const QString& name, const QString& caption, const QRect& place,
                                int points, bool isDefault) {
    auto* button = new BetterLookingButton(caption, window);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFont(SystemFont(window->font(), points));
    // Qt makes buttons in a dialog auto-default, and such a button takes over Return when it has
    // the focus; switching that off leaves Return to the button made with isDefault.
    button->setAutoDefault(false);
    button->setDefault(isDefault);
    return button;
}

} // namespace PromptParts
