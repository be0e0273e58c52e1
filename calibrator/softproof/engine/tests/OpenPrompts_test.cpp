#include "calibrator/softproof/engine/OpenPrompts.h"

#include "calibrator/texts/BrindleStrings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace softproof {
namespace {

// Answers the next modal file dialog: hands it to answer, which chooses and confirms or cancels. A dialog that
// stays open after its answer (a confirmation it did not take) is failed and closed, so the test cannot hang. The
// answer goes with context, the caller's frame: should no dialog open, it never runs in a later test.
void AnswerNextDialog(const QObject& context, std::function<void(QFileDialog&)> answer) {
    QTimer::singleShot(0, &context, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        QPointer<QFileDialog> open(dialog);
        QTimer::singleShot(2000, qApp, [open] {
            if (open && open->isVisible()) {
                ADD_FAILURE() << "the dialog did not take its answer";
                open->reject();
            }
        });
    });
}

class OpenPromptsTest : public ::testing::Test {
protected:
    OpenPromptsTest() {
        QDir().mkpath(mDir.filePath("folder"));
        for (const char* name : {"a.jpg", "b.png", "notes.txt"}) {
            QFile file(mDir.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    QString Path(const QString& name) const { return mDir.filePath(name); }
    QTemporaryDir mDir;
};

TEST_F(OpenPromptsTest, DialogsAreSetUpAsDescribedAndAnswerAbsolutePaths) {
    struct Case {
        const char* name;
        OpenPrompt prompt;
        QFileDialog::FileMode mode;
        QStringList choose; // names selected in the dialog
        QStringList answer; // names answered
    } cases[] = {
        {"content", OpenPrompt::AddListContent(), QFileDialog::ExistingFiles, {"folder", "a.jpg"}, {"folder", "a.jpg"}},
        {"files", OpenPrompt::AddListFiles(), QFileDialog::ExistingFiles, {"a.jpg", "b.png"}, {"a.jpg", "b.png"}},
        {"folder", OpenPrompt::AddListFolder(), QFileDialog::Directory, {"folder"}, {"folder"}},
        {"single", OpenPrompt::SingleImage(), QFileDialog::ExistingFile, {"b.png"}, {"b.png"}},
    };
    for (const Case& c : cases) {
        const QObject answering;
        AnswerNextDialog(answering, [&](QFileDialog& dialog) {
            // Without a title of its own (the folder prompt) the dialog keeps the framework's.
            if (!c.prompt.title.isEmpty()) {
                EXPECT_EQ(dialog.windowTitle(), c.prompt.title) << c.name;
            }
            EXPECT_EQ(dialog.fileMode(), c.mode) << c.name;
            EXPECT_EQ(dialog.labelText(QFileDialog::Accept), c.prompt.acceptLabel) << c.name;
            EXPECT_FALSE(dialog.filter() & QDir::Hidden) << c.name;
            dialog.setDirectory(mDir.path());
            QStringList quoted;
            for (const QString& name : c.choose)
                quoted.append('"' + name + '"');
            dialog.selectFile(c.choose.size() == 1 ? c.choose.constFirst() : quoted.join(' '));
            // The confirming button: the dialog's own accept, which a folder among the files must not open.
            QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
        });
        QStringList expected;
        for (const QString& name : c.answer)
            expected.append(Path(name));
        EXPECT_EQ(ShowOpenPrompt(c.prompt), expected) << c.name;
    }
    EXPECT_EQ(OpenPrompt::AddListFolder().prompt, BrindleStrings::kSelectAFolderToAdd());

    // Cancelled, the prompt answers nothing.
    const QObject answering;
    AnswerNextDialog(answering, [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(ShowOpenPrompt(OpenPrompt::AddListFiles()).isEmpty());
    AnswerNextDialog(answering, [](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(DoPromptGetImageFile().isEmpty());
}

} // namespace
} // namespace softproof
