#include "calibrator/ui/MenuHandlers.h"

#include <QHash>

namespace {
QHash<QString, MenuHandlers::Handler>& Table() {
    static QHash<QString, MenuHandlers::Handler> table;
    return table;
}
} // namespace

namespace MenuHandlers {

Handler Set(const QString& itemName, Handler handler) {
    Handler previous = Table().take(itemName);
    if (handler)
        Table().insert(itemName, std::move(handler));
    return previous;
}

bool Has(const QString& itemName) { return Table().contains(itemName); }

bool Invoke(const QString& itemName) {
    const auto it = Table().constFind(itemName);
    if (it == Table().constEnd())
        return false;
    // A copy, so that a handler may replace itself while it runs.
    const Handler handler = it.value();
    return handler();
}

void Clear() { Table().clear(); }

} // namespace MenuHandlers
