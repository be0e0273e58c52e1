#pragma once

#include <QString>

class QKeyEvent;

namespace framework {

// A key press as the windows' key handlers take it, a character code: Return 13, Enter 3, Escape 27, the arrows
// left, right, up and down 28 to 31; any other key the text it types (none for a modifier key alone).
QString KeyText(const QKeyEvent* event);

// True for Return and Enter, the two keys that press a window's default button.
bool IsReturnOrEnter(const QString& key);

} // namespace framework
