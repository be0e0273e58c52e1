/*
 * Passes profile questions on: the folder search goes to CMSSupportMac, the profile's name and
 * path come from the display object. Both display functions test the pointer before using it, so a
 * missing display reaches the caller as a framework exception that says which call failed.
 */
#include "calibrator/core/CMSSupport.h"

#include "calibrator/core/CMSSupportMac.h"
#include "platform/framework/RuntimeException.h"
#include "plugins/lutrix/Lutrix.h"

namespace CMSSupport {

int64_t GetColorDirectory(QFileInfo& folder, QString& message, bool userDomain, const ErrorReport& report) {
    // Widened without sign: the failure value is 2^32 - 1, not -1.
    return static_cast<int64_t>(CMSSupportMac::GetColorDirectory_Mac(folder, message, userDomain, report));
}

void GetProfileName(const Lutrix* display, QString& name, QString& extension) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("GetProfileName: no display object"));
    display->GetProfileName(name, extension);
}

void GetProfilePath(const Lutrix* display, QString& path) {
    if (!display)
        throw framework::NilObjectException(QStringLiteral("GetProfilePath: no display object"));
    display->GetProfilePath(path);
}

} // namespace CMSSupport
