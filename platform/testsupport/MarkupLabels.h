#pragma once

#include <QStringList>

namespace testsupport {

// The labels of every widget of the application whose text holds needle and that would render it as markup (rich
// text, or a text Qt guesses to be rich under Qt::AutoText), by object name (or class name when unnamed).
QStringList MarkupLabels(const QString& needle);

} // namespace testsupport
