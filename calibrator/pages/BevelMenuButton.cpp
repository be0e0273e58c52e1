/*
 * Keeps a drop-down menu and a list of row texts in step: the menu actions carry the escaped text,
 * while RowText gives back the text as it came in. A user's choice stores the row before it raises
 * RowChosen, so a handler already finds it in MenuValue.
 */
#include "calibrator/pages/BevelMenuButton.h"

#include <QAction>
#include <QMenu>

namespace {
// The text a menu row or a button caption shows as given: Qt reads a single "&" as a shortcut mark.
QString Literal(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }
} // namespace

BevelMenuButton::BevelMenuButton(QWidget* parent) : QToolButton(parent), mMenu(new QMenu(this)) {
    setMenu(mMenu);
    setPopupMode(QToolButton::InstantPopup);
}

void BevelMenuButton::DeleteAllRows() {
    mMenu->clear();
    mRows.clear();
    mValue = -1;
}

void BevelMenuButton::AddRow(const QString& text) {
    QAction* action = mMenu->addAction(Literal(text));
    mRows.append(text);
    // Taken after the append, so the third row added reports 2. The captured number stays right
    // because rows leave only all together.
    const int64_t index = RowCount() - 1;
    connect(action, &QAction::triggered, this, [this, index] {
        mValue = index;
        emit RowChosen(index);
    });
}

int64_t BevelMenuButton::RowCount() const { return mRows.size(); }

QString BevelMenuButton::RowText(int64_t index) const {
    return index >= 0 && index < mRows.size() ? mRows.at(static_cast<qsizetype>(index)) : QString();
}

void BevelMenuButton::SetCaption(const QString& text) {
    mCaption = text;
    setText(Literal(text));
}

void BevelMenuButton::SetMenuValue(int64_t index) { mValue = index >= 0 && index < RowCount() ? index : -1; }
