#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QWidget;

namespace softproof {

// One open dialog of the soft-proof engine, described apart from showing it: the window shows it through
// ShowOpenPrompt, tests answer it themselves.
struct OpenPrompt {
    enum class Choose {
        Files,          // one or several existing files
        FilesOrFolders, // files and folders at once
        Folder,         // one folder
    };

    Choose choose = Choose::Files;
    bool multiple = false;
    bool showHidden = false;
    // The item filter's kind (HideInOpenDialog): 1 folders and images.
    int64_t kind = 1;
    // Empty: the framework's own title for the dialog.
    QString title;
    QString acceptLabel;
    // Empty: the dialog's own.
    QString cancelLabel;
    // A line above the folder view; empty for none.
    QString prompt;

    // The single-image prompt of the proof-view pages.
    static OpenPrompt SingleImage();
    // The image list's three add prompts.
    static OpenPrompt AddListContent();
    static OpenPrompt AddListFiles();
    static OpenPrompt AddListFolder();
    // The settings dialog's default content location: one folder or image file.
    static OpenPrompt DefaultContentLocation();
};

// Shows the prompt modally; the chosen items as absolute paths in the dialog's order, none when cancelled.
using PromptAnswer = std::function<QStringList(const OpenPrompt& prompt)>;
QStringList ShowOpenPrompt(const OpenPrompt& prompt, QWidget* parent = nullptr);
// Tests answer every prompt ShowOpenPrompt would show (an empty function shows the dialog again); returns the
// previous answer.
PromptAnswer SetOpenPromptAnswer(PromptAnswer answer);

// The single-image prompt: one image file, no folders, hidden files not shown; empty when cancelled.
QString DoPromptGetImageFile(QWidget* parent = nullptr);

} // namespace softproof
