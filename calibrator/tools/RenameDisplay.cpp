#include "calibrator/tools/RenameDisplay.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Utils.h"
#include "calibrator/texts/DialogStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {
RenameDisplay::ShowHook gShowHook;

QLabel* Label(QWidget* parent, int left, int top, int width, int height, const QString& text, QColor colour,
              Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    label->setAlignment(alignment | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}
} // namespace

RenameDisplay::ShowHook RenameDisplay::SetShowHook(ShowHook hook) {
    std::swap(gShowHook, hook);
    return hook;
}

RenameDisplay::RenameDisplay(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Utils::GetApplicationName(false));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(500, 235);
    auto* group = new QGroupBox(this);
    group->setGeometry(20, 50, 460, 120);
    const QColor caption(0x9A, 0x9A, 0x9A), text(0xBF, 0xBF, 0xBF);
    m_Title1 = Label(group, 25, 34, 110, 16, Tolva3_10_Strings::IDS_OldName(), caption, Qt::AlignRight);
    m_Title2 = Label(group, 25, 66, 110, 16, Tolva3_10_Strings::IDS_NewName(), caption, Qt::AlignRight);
    m_OldName = Label(group, 147, 34, 280, 16, QStringLiteral("Old Name"), text, Qt::AlignLeft);
    m_NewName = new QLineEdit(QStringLiteral("New Name"), group);
    m_NewName->setGeometry(147, 62, 280, 22);
    m_OK = new QPushButton(DialogStrings::IDS_OK(), this);
    m_OK->setGeometry(392, 193, 88, 22);
    m_Cancel = new QPushButton(DialogStrings::IDS_Cancel(), this);
    m_Cancel->setGeometry(292, 193, 88, 22);
    for (QPushButton* b : {m_OK, m_Cancel})
        b->setAutoDefault(false);
    // Return in the name field presses OK.
    m_OK->setDefault(true);
    ScreenTitle =
        Label(this, 28, 20, 127, 20, Tolva3_10_Strings::IDS_Rename(), QColor(0x99, 0x99, 0x99), Qt::AlignLeft);
    connect(m_OK, &QPushButton::clicked, this, &RenameDisplay::m_OK_Action);
    connect(m_Cancel, &QPushButton::clicked, this, &RenameDisplay::m_Cancel_Action);
    setTabOrder(m_NewName, m_OK);
    setTabOrder(m_OK, m_Cancel);
}

void RenameDisplay::m_OK_Action() { done(1); }

void RenameDisplay::m_Cancel_Action() { done(2); }

void RenameDisplay::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), App::GetCustomBackColor());
}

int64_t RenameDisplay::DoModal(QString& name) {
    RenameDisplay dialog(App::mMainAppWindow);
    dialog.m_OldName->setText(name);
    dialog.m_NewName->setText(name);
    dialog.m_NewName->setFocus();
    dialog.setResult(2);
    if (gShowHook)
        gShowHook(dialog);
    else
        dialog.exec();
    name = dialog.m_NewName->text();
    return dialog.result() == 1 ? 1 : 2;
}
