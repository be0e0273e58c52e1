#pragma once

#include <QDialog>
#include <QDomDocument>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QTreeWidget;

// The report window in its plain form: it keeps a results document (root "Ravel") and lists it, one row per test
// element with its readings below it. At the end of a run it offers to save the document in the results folder;
// it also shows a results document saved earlier. A single instance, made on first use.
class wndReport : public QDialog {
    Q_OBJECT
public:
    static wndReport& Instance();
    static bool Exists();
    static void Release();
    ~wndReport() override;

    // Keeps the document, offers the save dialog (the results folder, the display name made into a file name with
    // ".xml") and writes the document whole to the chosen file; a failed write is told to the user and leaves any
    // earlier file as it was. Then lists the document. The file written, none when the user cancelled or the write
    // failed.
    std::optional<QString> SaveAndShowReport(const QDomDocument& document, const QString& displayName);
    // Reads a saved results document and lists it. Throws framework::IOException for a file that cannot be read,
    // is too large, is not well-formed, carries a DTD or entities, or is not a results document; what was shown
    // stays then.
    void LoadFromXML(const QString& path);
    // Shows the window modally; returns when the user has closed it.
    void ShowModal();

    // True while a reopened results document is shown.
    bool openprev = false;
    // Closing the window after a run (not a reopened document, not while the program quits) calls this.
    std::function<void()> closedAfterRun;

    const QDomDocument& Document() const { return mDocument; }
    QTreeWidget* Contents() const { return mContents; }
    QLabel* Header() const { return mHeader; }

    // The proposed file name: the display name with separators, "..", control characters and excess length taken
    // out, "Results" when nothing is left, and ".xml".
    static QString ProposedFileName(const QString& displayName);

    // The save and open dialogs: a chosen file or none. Tests answer them through the hook.
    enum class FileDialog { Save, Open };
    using FileDialogHook = std::function<std::optional<QString>(FileDialog kind, const QString& proposedPath)>;
    static FileDialogHook SetFileDialogHook(FileDialogHook hook);
    static std::optional<QString> ChooseFile(FileDialog kind, const QString& proposedPath);
    // ShowModal's loop; tests close the window from the hook instead.
    using ModalHook = std::function<void(wndReport& window)>;
    static ModalHook SetModalHook(ModalHook hook);

    void done(int result) override;

private:
    wndReport();
    void Fill();

    QDomDocument mDocument;
    QLabel* mHeader = nullptr;
    QTreeWidget* mContents = nullptr;
};
