/*
 * Holds one program-wide map from button name to handler, open only to the names in a fixed list.
 * Set fills it, Get copies a handler out, and Available looks up a test's start button in it.
 */
#include "analyzer/windows/main/TestStarts.h"

#include <QHash>

#include <utility>

namespace TestStarts {

namespace {

const Button kButtons[] = {
    {"cmdNext_Page2", 1, true},        {"cmdMeasureWhite", 2, true},   {"cmdYesGammaSetting", 3, true},
    {"cmdNoGammaSetting", 3, false},   {"cmdMeasureGamma", 3, false},  {"cmdNewMeasurentGamma", 3, false},
    {"cmdNextForLuminance", 3, false}, {"cmdStartContrast", 4, true},  {"cmdOSDpresent", 5, true},
    {"cmdMeasureBlack11", 5, false},   {"cmdAddOSDSetting", 5, false}, {"cmdNextGotoOSDMeasurement", 5, false},
};

QHash<QString, Handler>& Handlers() {
    static QHash<QString, Handler> handlers;
    return handlers;
}

} // namespace

const Button* FindButton(const QString& name) {
    for (const Button& button : kButtons)
        if (name == QLatin1String(button.name))
            return &button;
    return nullptr;
}

Handler Set(const QString& button, Handler handler) {
    if (!FindButton(button))
        return {};
    // Taking the old entry out first means an empty handler leaves no entry behind, so Available
    // can rely on contains alone.
    Handler previous = Handlers().take(button);
    if (handler)
        Handlers().insert(button, std::move(handler));
    return previous;
}

// A button without a handler yields an empty function, which throws if called, so test it first.
Handler Get(const QString& button) { return Handlers().value(button); }

bool Available(int test) {
    for (const Button& button : kButtons)
        if (button.test == test && button.start)
            return Handlers().contains(QLatin1String(button.name));
    return false;
}

} // namespace TestStarts
