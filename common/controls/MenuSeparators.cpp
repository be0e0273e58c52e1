/*
 * Gives the "-" rows of a combo box the role and flags of separators. Follow first has Mark go
 * over the rows already present, then has it go over each range the model reports through
 * rowsInserted, so early and late rows get the same treatment.
 */
#include "common/controls/MenuSeparators.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QStandardItemModel>

namespace MenuSeparators {

namespace {

void Mark(QComboBox* menu, int first, int last) {
    // With another kind of model the cast yields null: the rows still get the role, but their
    // flags stay as they are.
    auto* model = qobject_cast<QStandardItemModel*>(menu->model());
    for (int row = first; row <= last; ++row) {
        if (!IsSeparator(menu->itemText(row)))
            continue;
        // The role and flags the toolkit's own separators carry: its menu draws a line for the row.
        menu->setItemData(row, QStringLiteral("separator"), Qt::AccessibleDescriptionRole);
        if (QStandardItem* item = model ? model->item(row, menu->modelColumn()) : nullptr)
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
    }
}

} // namespace

bool IsSeparator(const QString& text) { return text == QLatin1String("-"); }

void Follow(QComboBox* menu) {
    if (!menu)
        return;
    Mark(menu, 0, menu->count() - 1);
    // The connection is made to the model the menu has now, so a setModel call has to come before
    // Follow.
    QObject::connect(menu->model(), &QAbstractItemModel::rowsInserted, menu,
                     [menu](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid())
                             Mark(menu, first, last);
                     });
}

} // namespace MenuSeparators
