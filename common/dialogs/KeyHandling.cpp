#include "common/dialogs/KeyHandling.h"

#include <QPushButton>

namespace KeyHandling {

namespace {

const char* const kCancelProperty = "cancelButton";

} // namespace

bool ProcessKeyDown(QWidget* window, const QString& key) {
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    if (code == 13 || code == 3)
        return PushNormalButton(window, 0);
    if (code == 27)
        return PushNormalButton(window, 1);
    return false;
}

bool PushNormalButton(QWidget* window, int64_t which) {
    if (!window || (which != 0 && which != 1))
        return false;
    // The list is taken afresh before each control: a pushed button may change the window.
    for (qsizetype i = 0;; ++i) {
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        if (i >= buttons.size())
            return false;
        QPushButton* button = buttons.at(i);
        if (!button->isEnabled())
            continue;
        const bool match = which == 0 ? button->isDefault() : button->property(kCancelProperty).toBool();
        if (match) {
            button->click();
            return true;
        }
    }
}

void SetCancelButton(QWidget* button, bool cancel) {
    if (button)
        button->setProperty(kCancelProperty, cancel);
}

} // namespace KeyHandling
