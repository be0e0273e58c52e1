#include "plugins/lutrix/CCalG.h"

#include "platform/framework/RuntimeException.h"

#include <QStringLiteral>

CCalG::CCalG(const Lutrix &from) : Lutrix(from) {}

std::shared_ptr<CCalG> AsCCalG(const std::shared_ptr<Lutrix> &display) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("No display object to use as CCalG"));
    std::shared_ptr<CCalG> viewed = std::dynamic_pointer_cast<CCalG>(display);
    if (!viewed)
        throw framework::IllegalCastException(QStringLiteral("The display object is not a CCalG"));
    return viewed;
}
