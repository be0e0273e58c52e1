#pragma once

#include <QString>

class QComboBox;

// Popup menus built from a list of texts mark their separators with a row "-". Such a row is a separator: drawn as
// a line, skipped by the keys and the wheel, never chosen by the user. It keeps its text, so code that reads a menu's
// rows still recognises it.
namespace MenuSeparators {

bool IsSeparator(const QString& text);
// Makes every "-" row of the menu a separator, the rows there now and every row added later.
void Follow(QComboBox* menu);

} // namespace MenuSeparators
