/*
 * Holds two callbacks that the program installs, one to show help and one to answer IsConsona, and
 * builds the help names. Until they are installed, the calls do nothing or answer false.
 */
#include "common/controls/ControlHelp.h"

#include <QVariant>
#include <QWidget>

namespace ControlHelp {

namespace {
// A static inside the function is created on first use, so a handler can be installed even during
// static initialisation.
Handler& HandlerStorage() {
    static Handler handler;
    return handler;
}
ConsonaQuery& ConsonaStorage() {
    static ConsonaQuery query;
    return query;
}
} // namespace

// Hands back the previous handler so that the caller can restore it; an empty one turns help off.
Handler SetHandler(Handler handler) {
    Handler previous = std::move(HandlerStorage());
    HandlerStorage() = std::move(handler);
    return previous;
}

void DisplayControlHelp(QWidget* control, bool extended) {
    if (HandlerStorage())
        HandlerStorage()(control, extended);
}

ConsonaQuery SetIsConsona(ConsonaQuery query) {
    ConsonaQuery previous = std::move(ConsonaStorage());
    ConsonaStorage() = std::move(query);
    return previous;
}

bool IsConsona() { return ConsonaStorage() ? ConsonaStorage()() : false; }

QString HelpName(const QWidget* control, bool extended) {
    if (!control)
        return {};
    QString name = control->objectName();
    const QVariant index = control->property("controlIndex");
    // An index of 0 counts too: "Info" with index 0 gives "Info0", or "Info0_Ampla" when extended.
    if (index.isValid())
        name += QString::number(index.toLongLong());
    if (extended)
        name += QStringLiteral("_Ampla");
    return name;
}

} // namespace ControlHelp
