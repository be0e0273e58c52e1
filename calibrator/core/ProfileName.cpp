/*
 * Asks for a profile name in a modal dialog built entirely in code. DoModal fills the field, runs
 * either the installed hook or the dialog's own event loop, and turns the stored result into 1 or
 * 2. The button handlers supply that result through done(), and the hook is shared by the whole
 * process.
 */
#include "calibrator/core/ProfileName.h"

#include "calibrator/core/Utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
ProfileName::ShowHook gShowHook;
} // namespace

ProfileName::ShowHook ProfileName::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(gShowHook);
    gShowHook = std::move(hook);
    return previous;
}

ProfileName::ProfileName(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utils::GetApplicationName(false));
    setModal(true);
    mName = new QLineEdit(this);
    PB_OK = new QPushButton(QStringLiteral("OK"), this);
    PB_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    PB_OK->setDefault(true);
    connect(PB_OK, &QPushButton::clicked, this, &ProfileName::PB_OK_Action);
    connect(PB_Cancel, &QPushButton::clicked, this, &ProfileName::PB_Cancel_Action);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PB_Cancel);
    buttons->addWidget(PB_OK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Profile name:"), this));
    layout->addWidget(mName);
    layout->addLayout(buttons);
}

void ProfileName::PB_OK_Action() { done(1); }

// 2 is neither QDialog::Accepted nor QDialog::Rejected, so this path emits finished(2) but not
// rejected().
void ProfileName::PB_Cancel_Action() { done(2); }

int64_t ProfileName::DoModal(QString& name) {
    ProfileName dialog;
    dialog.mName->setText(name);
    // The hook path starts no event loop, so without a press this 2 is what result() still holds.
    dialog.setResult(2);
    if (gShowHook)
        gShowHook(dialog);
    else
        dialog.exec();
    name = dialog.mName->text();
    // Closing by the window's close box or Escape counts as Cancel.
    return dialog.result() == 1 ? 1 : 2;
}
