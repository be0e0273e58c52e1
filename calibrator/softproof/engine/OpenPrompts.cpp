/*
 * Describes open dialogs as data and turns them into chosen paths. The factories fill an
 * OpenPrompt; ShowOpenPrompt passes it to an installed answer function if there is one, and
 * otherwise builds a Qt dialog from it. The answer function is a single static shared by the whole
 * process, so setting it affects every later prompt until it is replaced.
 */
#include "calibrator/softproof/engine/OpenPrompts.h"

#include "calibrator/softproof/engine/ImageKinds.h"
#include "calibrator/texts/BrindleStrings.h"
#include "calibrator/texts/Kestra_21_Strings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>

namespace softproof {

namespace {

// Hides what the dialog's kind does not show.
class KindFilter : public QSortFilterProxyModel {
public:
    KindFilter(int64_t kind, QObject* parent) : QSortFilterProxyModel(parent), kind_(kind) {}

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        // The kind can only be judged from a file system model; with another source model nothing
        // is hidden.
        if (!model)
            return true;
        return !HideInOpenDialog(kind_, model->fileName(index), model->isDir(index));
    }

private:
    int64_t kind_;
};

// A file dialog that accepts folders among the chosen files: the confirming button takes the selection as it is
// instead of opening a selected folder.
class ItemsDialog : public QFileDialog {
public:
    ItemsDialog(QWidget* parent, const QString& title, bool foldersToo)
        : QFileDialog(parent, title), mFoldersToo(foldersToo) {}

    void accept() override {
        if (!mFoldersToo) {
            QFileDialog::accept();
            return;
        }
        const QStringList chosen = selectedFiles();
        if (chosen.isEmpty())
            return;
        // QDialog::accept() below bypasses QFileDialog's own checks, so existence is tested here.
        // One missing item, such as a mistyped name, keeps the dialog open.
        for (const QString& item : chosen)
            if (!QFileInfo::exists(item))
                return;
        QDialog::accept();
    }

private:
    bool mFoldersToo;
};

OpenPrompt ImagesPrompt(OpenPrompt::Choose choose, bool multiple, const QString& title) {
    OpenPrompt prompt;
    prompt.choose = choose;
    prompt.multiple = multiple;
    prompt.kind = 1;
    prompt.title = title;
    prompt.acceptLabel = Tolva3_10_Strings::IDS_Continue();
    prompt.cancelLabel = Kestra_21_Strings::kCancel();
    return prompt;
}

} // namespace

OpenPrompt OpenPrompt::SingleImage() { return ImagesPrompt(Choose::Files, false, BrindleStrings::kSelectImageFile()); }

OpenPrompt OpenPrompt::AddListContent() {
    return ImagesPrompt(Choose::FilesOrFolders, true, BrindleStrings::kSelectFoldersOrImageFiles());
}

OpenPrompt OpenPrompt::AddListFiles() { return ImagesPrompt(Choose::Files, true, BrindleStrings::kSelectImageFiles()); }

// title and cancelLabel stay empty, so the dialog keeps its own texts for them; the instruction
// goes into prompt instead.
OpenPrompt OpenPrompt::AddListFolder() {
    OpenPrompt prompt;
    prompt.choose = Choose::Folder;
    prompt.acceptLabel = BrindleStrings::kChoose();
    prompt.prompt = BrindleStrings::kSelectAFolderToAdd();
    return prompt;
}

OpenPrompt OpenPrompt::DefaultContentLocation() {
    return ImagesPrompt(Choose::FilesOrFolders, false, BrindleStrings::kSelectFolderOrImageFileForDefaultContent());
}

namespace {

PromptAnswer& OpenPromptAnswer() {
    static PromptAnswer answer;
    return answer;
}

} // namespace

PromptAnswer SetOpenPromptAnswer(PromptAnswer answer) {
    // The old function is moved out before the new one goes in, so a caller can pass the returned
    // value back to restore the earlier state, including the empty one that shows the dialog.
    PromptAnswer previous = std::move(OpenPromptAnswer());
    OpenPromptAnswer() = std::move(answer);
    return previous;
}

QStringList ShowOpenPrompt(const OpenPrompt& prompt, QWidget* parent) {
    // The answer's list is returned as it is: dropping folders and making paths absolute, as done
    // below, apply to the real dialog only.
    if (OpenPromptAnswer())
        return OpenPromptAnswer()(prompt);
    ItemsDialog dialog(parent, prompt.title, prompt.choose == OpenPrompt::Choose::FilesOrFolders);
    // Proxy models and the overridden accept() need Qt's own dialog, and this option has to be set
    // before the other properties.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    switch (prompt.choose) {
    case OpenPrompt::Choose::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    case OpenPrompt::Choose::Files:
    case OpenPrompt::Choose::FilesOrFolders:
        dialog.setFileMode(prompt.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        // The dialog is the filter's parent and deletes it. Folder prompts need no filter, since
        // they list directories only.
        dialog.setProxyModel(new KindFilter(prompt.kind, &dialog));
        break;
    }
    if (!prompt.showHidden)
        dialog.setFilter(dialog.filter() & ~QDir::Hidden);
    if (!prompt.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, prompt.acceptLabel);
    if (!prompt.cancelLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Reject, prompt.cancelLabel);
    if (!prompt.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::LookIn, prompt.prompt);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList chosen;
    for (const QString& item : dialog.selectedFiles()) {
        // A folder in a files-only selection is dropped, so an accepted dialog can still give an
        // empty list.
        if (prompt.choose == OpenPrompt::Choose::Files && QFileInfo(item).isDir())
            continue;
        chosen.append(QFileInfo(item).absoluteFilePath());
    }
    return chosen;
}

QString DoPromptGetImageFile(QWidget* parent) {
    const QStringList chosen = ShowOpenPrompt(OpenPrompt::SingleImage(), parent);
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

} // namespace softproof
