#pragma once

#include <QString>

#include <functional>

// The table of menu handlers, keyed by item name. The menu bars carry no behaviour: choosing an item runs the
// handler registered under the item's name. The application registers its handlers at start-up; the wizard
// registers the one of the current page under its item name.
namespace MenuHandlers {

// Returns true when it handled the item.
using Handler = std::function<bool()>;

// Registers the handler for an item name (an empty function removes it); returns the one it replaces.
Handler Set(const QString& itemName, Handler handler);
// Whether a handler is registered under the name.
bool Has(const QString& itemName);
// Runs the handler registered under the name; false when there is none or it did not handle the item.
bool Invoke(const QString& itemName);
// Removes every handler.
void Clear();

} // namespace MenuHandlers
