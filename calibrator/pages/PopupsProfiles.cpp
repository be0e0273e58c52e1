/*
 * Fills the display-profile menu from the profile folders of three domains. The folder scan yields
 * a flat list of files, which is narrowed to those carrying the private tag; each file kept
 * becomes one menu row and one entry in the caller's list. On request, the row whose text equals
 * the display's own profile name is then selected.
 */
#include "calibrator/pages/BevelMenuButton.h"
#include "calibrator/pages/Popups.h"

#include "calibrator/core/CMSSupport.h"
#include "platform/colormgmt/ColorManagement.h"
#include "plugins/lutrix/Lutrix.h"

#include <QDir>

namespace Popups {

std::vector<QFileInfo> InstalledProfiles() {
    std::vector<QFileInfo> profiles;
    for (const colormgmt::Domain domain :
         {colormgmt::Domain::User, colormgmt::Domain::Local, colormgmt::Domain::System}) {
        const QDir folder(colormgmt::ProfileFolder(domain));
        if (!folder.exists())
            continue;
        for (const QFileInfo& item : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
            profiles.push_back(item);
    }
    return profiles;
}

void DisplayProfilePopup_Setup(BevelMenuButton* button, const Lutrix* display, bool selectCurrent,
                               std::vector<QFileInfo>& files) {
    const std::vector<QFileInfo> installed = InstalledProfiles();
    button->DeleteAllRows();
    files.clear();
    for (const QFileInfo& file : installed) {
        // Only profiles this program made: they carry the private tag. A file that is no profile is left out.
        if (!colormgmt::ReadRawTagFromFile(file.absoluteFilePath(), "QV02"))
            continue;
        QString text = file.fileName();
        const QString last = text.right(4).toLower();
        if (text.size() >= 4 && (last == QLatin1String(".icc") || last == QLatin1String(".icm")))
            text.chop(4);
        AddToListBevel(button, text, QString(), false);
        // Added in step with the row, so files[i] stays the file behind row i; a skipped file must
        // add to neither.
        files.push_back(file);
    }
    QString name;
    QString extension;
    if (display)
        CMSSupport::GetProfileName(display, name, extension);
    if (!selectCurrent)
        return;
    for (int64_t i = 0; i < button->RowCount(); ++i) {
        // The scan runs User, Local, System, so if two folders hold a profile of the same name,
        // the user's row is met first and wins. Without a match the menu value is not set here.
        if (QString::compare(button->RowText(i), name, Qt::CaseInsensitive) == 0) {
            button->SetMenuValue(i);
            return;
        }
    }
}

} // namespace Popups
