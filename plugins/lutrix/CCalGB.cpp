#include "plugins/lutrix/CCalGB.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

CCalGB::CCalGB(const Lutrix &from) : Lutrix(from) {}

std::shared_ptr<CCalGB> AsCCalGB(const std::shared_ptr<Lutrix> &display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalGB"));
    std::shared_ptr<CCalGB> viewed = std::dynamic_pointer_cast<CCalGB>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalGB"));
    return viewed;
}
