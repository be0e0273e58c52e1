/*
 * Finds a domain's ICC profile folder by going from the path that colour management gives up to
 * its parent and down again to the child "icc". A folder that is missing is reported to the
 * caller's callback.
 */
#include "calibrator/core/CMSSupportMac.h"

#include "platform/colormgmt/ColorManagement.h"

#include <QDir>

namespace CMSSupportMac {

QFileInfo GetCSProfileFolderFromParent_Mac(const QFileInfo& parent) {
    if (parent.filePath().isEmpty())
        return {};
    return QFileInfo(QDir(parent.filePath()).filePath(QStringLiteral("icc")));
}

uint32_t GetColorDirectory_Mac(QFileInfo& folder, QString& message, bool userDomain,
                               const CMSSupport::ErrorReport& report) {
    Q_UNUSED(message);
    const QString profiles = colormgmt::ProfileFolder(userDomain ? colormgmt::Domain::User : colormgmt::Domain::Local);
    // The domain's data folder holds its profile folder ("icc").
    const QFileInfo parent = profiles.isEmpty() ? QFileInfo() : QFileInfo(QFileInfo(profiles).path());
    folder = GetCSProfileFolderFromParent_Mac(parent);
    // QFileInfo caches what it learns about a file, so the existence test below should start from
    // the disk's present state.
    folder.refresh();
    if (folder.filePath().isEmpty() || !folder.exists()) {
        // Calling an empty std::function would throw, so a caller without a reporter just gets the
        // failure value.
        if (report)
            report(QStringLiteral("Couldn't locate the ColorSync profiles folder"), -1, QStringLiteral("CMSSupportMac"),
                   QStringLiteral("GetColorDirectory_Mac"));
        return 0xFFFFFFFFu;
    }
    return 0;
}

} // namespace CMSSupportMac
