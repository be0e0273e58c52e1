#pragma once

#include <QRect>
#include <QString>

class BetterLookingButton;
class QLabel;
class QLineEdit;
class QWidget;

// The controls of the dark one-line prompts, made alike: the icon beside the prompt, the grey prompt text that
// wraps, the light reply field without a frame on its darker ground, and the prompt's buttons.
namespace PromptParts {

QLabel* MakeIcon(QWidget* window, const QRect& place);
QLabel* MakePromptText(QWidget* window, const QRect& place, int points);
// Gives a reply field made by the caller its place, colours and font.
void StyleReplyField(QLineEdit* field, const QString& name, const QRect& place, int points);
// A push button that Return presses only when it is the default one.
BetterLookingButton* MakeButton(QWidget* window, const QString& name, const QString& caption, const QRect& place,
                                int points, bool isDefault);

} // namespace PromptParts
