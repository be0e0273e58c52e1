#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// A table of values drawn as a picture for a report page: a header row and the rows below it, in a ruled grid,
// at 144 pixels per inch. Rows shorter than the header leave their last cells empty.
namespace ValueTable {

QImage Draw(const QStringList& header, const QList<QStringList>& rows);

} // namespace ValueTable
