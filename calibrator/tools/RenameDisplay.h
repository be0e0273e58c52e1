#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The modal dialog that renames a display: the old name, and an editable field holding it.
class RenameDisplay : public QDialog {
    Q_OBJECT
public:
    // Shows the name twice (unchanged, and in the field), waits until OK or Cancel is pressed, and hands back the
    // field's text whichever button ended it. 1 for OK, 2 for Cancel (also when the window was closed otherwise).
    static int64_t DoModal(QString& name);

    // Tests answer the dialog instead of the user: the hook edits the field and presses a button (an empty
    // function removes it). A hook that presses nothing counts as Cancel.
    using ShowHook = std::function<void(RenameDisplay& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit RenameDisplay(QWidget* parent = nullptr);

    void m_OK_Action();
    void m_Cancel_Action();

    QLabel* m_Title1 = nullptr;
    QLabel* m_Title2 = nullptr;
    QLabel* m_OldName = nullptr;
    QLineEdit* m_NewName = nullptr;
    QPushButton* m_OK = nullptr;
    QPushButton* m_Cancel = nullptr;
    QLabel* ScreenTitle = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
};
