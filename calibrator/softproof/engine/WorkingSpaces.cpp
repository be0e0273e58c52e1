/*
 * Builds a list of RGB profiles from the files of a folder and keeps one of them as the current
 * working space. Filling goes through the file names in order and appends a text and a profile
 * together, so that one index serves both lists. The choice then goes through Select, which keeps
 * the index and the current profile in step.
 */
#include "calibrator/softproof/engine/WorkingSpaces.h"

#include <QFileInfo>

namespace softproof {

const QStringList& WorkingSpaces::FileNames() {
    static const QStringList names{QStringLiteral("Adobe RGB (1998).icc"), QStringLiteral("Apple RGB.icc"),
                                   QStringLiteral("ColorMatch RGB.icc"), QStringLiteral("ProPhoto RGB.icc"),
                                   QStringLiteral("sRGB IEC61966-2.1.icc")};
    return names;
}

bool WorkingSpaces::DoFillWorkingSpacePopup(const std::optional<QDir>& folder, const QString& preferredName) {
    if (mFilled)
        return mSelected >= 0;
    mFilled = true;
    const bool haveFolder = folder && folder->exists();
    int selected = -1;
    const auto add = [&](const QString& text, LcmsProfile::Ptr profile) {
        // A later match overwrites an earlier one; the size before the append is the index of the
        // new row.
        if (text.contains(preferredName, Qt::CaseInsensitive))
            selected = static_cast<int>(mRows.size());
        mRows.append(text);
        fRGBWorkingSpaces.push_back(std::move(profile));
    };
    for (int i = 0; i < FileNames().size(); ++i) {
        const QFileInfo file(haveFolder ? folder->filePath(FileNames().at(i)) : QString());
        const bool isSRGB = i == FileNames().size() - 1;
        if (haveFolder && file.exists()) {
            if (LcmsProfile::Ptr profile = LcmsProfile::OpenProfileFromFile(file.filePath())) {
                if (isSRGB)
                    mSRGBRow = static_cast<int>(mRows.size());
                add(file.completeBaseName(), std::move(profile));
            }
        } else if (isSRGB) {
            if (LcmsProfile::Ptr profile = LcmsProfile::CreateSRGBProfile()) {
                mSRGBRow = static_cast<int>(mRows.size());
                // Read before the call, as the move into add's parameter may happen before its
                // other argument is evaluated.
                const QString text = profile->Description();
                add(text, std::move(profile));
            }
        }
    }
    // Without a folder the list holds at most one row, so a preferred name not found there gives
    // index 0 and sets the flag.
    if (selected < 0 && mSRGBRow >= 0) {
        selected = mSRGBRow;
        mUsedFallback = true;
    }
    Select(selected);
    return mSelected >= 0;
}

void WorkingSpaces::Select(int index) {
    if (index < 0 || index >= static_cast<int>(fRGBWorkingSpaces.size())) {
        mSelected = -1;
        fRGBWorkingSpace = nullptr;
        return;
    }
    mSelected = index;
    fRGBWorkingSpace = fRGBWorkingSpaces[static_cast<size_t>(index)];
}

} // namespace softproof
