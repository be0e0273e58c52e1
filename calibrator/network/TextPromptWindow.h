#pragma once

#include "common/dialogs/TextPromptWindowModal.h"

// The what's-new notice: the shared text prompt without its entry field, enlarged for a longer text and titled
// with the what's-new title. With the link its buttons are "Learn More" (the default) and "Cancel"; without it
// the only button is "OK". Run it with TextPromptWindowModal::ShowModal and read DidCancel.
class TextPromptWindow : public TextPromptWindowModal {
public:
    TextPromptWindow(const QString& text, bool withLink);
};
