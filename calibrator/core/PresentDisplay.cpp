/*
 * Guards a dereference: the reference returned stays valid only while some shared_ptr owns the
 * display.
 */
#include "calibrator/core/PresentDisplay.h"

#include "platform/framework/RuntimeException.h"

Lutrix& PresentDisplay(const std::shared_ptr<Lutrix>& display, const char* where) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("%1: no current display object").arg(QLatin1String(where)));
    return *display;
}
