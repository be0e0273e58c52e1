/*
 * Admits a folder within the depth bound whose canonical path is new; a folder that doesn't exist
 * has none.
 */
#include "calibrator/softproof/engine/FolderVisits.h"

#include <QFileInfo>

namespace softproof {

bool FolderVisits::Enter(const QString& folder, int depth) {
    if (depth > mMaxDepth)
        return false;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && mVisited.insert(canonical).second;
}

} // namespace softproof
