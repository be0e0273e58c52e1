#pragma once

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLineEdit;
class QPushButton;

// The modal profile-name dialog: one name field, OK and Cancel.
class ProfileName : public QDialog {
    Q_OBJECT
public:
    // Opens the dialog with the name in its field and waits until it is closed; name then holds the field's text,
    // whichever button closed it. 1 for OK, 2 for Cancel.
    static int64_t DoModal(QString& name);

    // Tests answer the dialog instead of the user: the hook edits the field and presses a button (an empty function
    // removes it). A hook that presses nothing counts as Cancel.
    using ShowHook = std::function<void(ProfileName& dialog)>;
    static ShowHook SetShowHook(ShowHook hook);

    explicit ProfileName(QWidget* parent = nullptr);

    void PB_OK_Action();
    void PB_Cancel_Action();

    QLineEdit* mName = nullptr;
    QPushButton* PB_OK = nullptr;
    QPushButton* PB_Cancel = nullptr;
};
