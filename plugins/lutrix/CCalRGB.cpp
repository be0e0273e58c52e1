#include "plugins/lutrix/CCalRGB.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

CCalRGB::CCalRGB(const Lutrix &from) : Lutrix(from) {}

std::shared_ptr<CCalRGB> AsCCalRGB(const std::shared_ptr<Lutrix> &display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalRGB"));
    std::shared_ptr<CCalRGB> viewed = std::dynamic_pointer_cast<CCalRGB>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalRGB"));
    return viewed;
}
