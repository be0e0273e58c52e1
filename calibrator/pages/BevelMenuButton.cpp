#include "calibrator/pages/BevelMenuButton.h"

#include <QAction>
#include <QMenu>

BevelMenuButton::BevelMenuButton(QWidget* parent) : QToolButton(parent), mMenu(new QMenu(this)) {
    setMenu(mMenu);
    setPopupMode(QToolButton::InstantPopup);
}

void BevelMenuButton::DeleteAllRows() {
    mMenu->clear();
    mValue = -1;
}

void BevelMenuButton::AddRow(const QString& text) {
    QAction* action = mMenu->addAction(text);
    const int64_t index = RowCount() - 1;
    connect(action, &QAction::triggered, this, [this, index] {
        mValue = index;
        emit RowChosen(index);
    });
}

int64_t BevelMenuButton::RowCount() const { return mMenu->actions().size(); }

QString BevelMenuButton::RowText(int64_t index) const {
    const QList<QAction*> rows = mMenu->actions();
    return index >= 0 && index < rows.size() ? rows.at(static_cast<qsizetype>(index))->text() : QString();
}

void BevelMenuButton::SetMenuValue(int64_t index) { mValue = index >= 0 && index < RowCount() ? index : -1; }
