#pragma once

#include <QString>

#include <set>

namespace softproof {

// Guards a descent through folders: each folder is entered at most once, by its canonical path (so a symlink leading
// back into a folder being scanned ends there), and no deeper than the bound.
class FolderVisits {
public:
    explicit FolderVisits(int maxDepth) : mMaxDepth(maxDepth) {}

    // True when folder at depth (0 for a starting folder) may be entered now; records it as visited.
    bool Enter(const QString& folder, int depth);
    // True when the subfolders of a folder at depth may be entered.
    bool MayDescendFrom(int depth) const { return depth < mMaxDepth; }

private:
    int mMaxDepth;
    std::set<QString> mVisited;
};

} // namespace softproof
