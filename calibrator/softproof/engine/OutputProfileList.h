#pragma once

#include "calibrator/softproof/engine/LcmsProfile.h"
#include "calibrator/softproof/engine/ProfileClassification.h"
#include "platform/files/FileStamp.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace softproof {

// The installed output profiles: where they are, which pass the four filters of the soft-proof window, and the
// profile the user chose among them. The window shows the rows and applies the control states of a fill.
class OutputProfileList {
public:
    // Deepest folder level below a profiles folder that is searched.
    static constexpr int kMaxFolderDepth = 8;

    // The profile files below the given folders, in folder order, each folder's entries by name, files before
    // subfolders. Folders reached twice (symbolic-link loops, links to folders already searched) are searched once.
    static std::vector<QString> CollectProfileFiles(const std::vector<QString>& folders,
                                                    int maxDepth = kMaxFolderDepth);

    // The profiles folders of the system, local and user domains, and the installed profile files below them.
    struct Sources {
        QString systemFolder, localFolder, userFolder;
        std::vector<QString> files;
    };
    static Sources InstalledProfiles();

    // Rows of the type (0 all, 1 display, 2 printer, 3 tablet), domain (0 all, 1 system, 2 local, 3 user) and
    // creator (0 any, 1 maker only, 2 others) filters, and the name filter text.
    struct Filters {
        int type = 0, domain = 0, creator = 0;
        QString name;
    };

    // The outcome of a fill: the rows, the selected row (-1 for the single disabled "No Profiles" row), the
    // tooltip and the enabled states of the proofing controls.
    struct Fill {
        QStringList rows;
        int selected = -1;
        QString tooltip;
        bool listEnabled = false;
        bool previewEnabled = false;         // preview and gamut-warning labels and boxes
        bool printerControlsEnabled = false; // rendering intent and black point
        bool proofingIntentEnabled = false;
        bool simulationEnabled = false; // paper-colour and black-ink simulation
        QString selectError;            // the selection's alert ("" when it opened), to be shown once, later
    };

    // Rebuilds the list from the sources under the filters. A fill that produces rows selects the row named as the
    // last selection (the last such row), else the first, and opens it as the output profile. Each file's class
    // and name are kept from the first fill that read it while its full path, size and time of change stay the
    // same, so refilling (at every keystroke of the name filter) opens only files new or changed since; the chosen
    // output profile stays open while its file is unchanged.
    Fill DoFillProfilesPopup(const Sources& sources, const Filters& filters);

    // The list's change handler: opens the file of row index as the output profile. "" when it opened, else the
    // alert to show: a missing file keeps the output profile, a file that does not open leaves none.
    QString SelectRow(int index, ProfileClassification* classification = nullptr);

    // The chosen output profile, none while the list shows "No Profiles": proofing is then off.
    LcmsProfile::Ptr ProofProfile() const { return mNoProfiles ? nullptr : fSoftProofProfile; }
    bool IsPrinterProfile() const;
    bool HasNoProfiles() const { return mNoProfiles; }

    const std::vector<QString>& ProfileFolderItems() const { return fProfileFolderItems; }
    const QString& LastSelectedProfileName() const { return fLastSelectedProfileName; }

    // How many times a profile file was opened, to classify it or as the output profile.
    int ProfileFileOpens() const { return mProfileFileOpens; }

    // The window title: "SoftProof", with the display profile's name when showDisplayProfileName is set.
    static QString DoUpdateTitle(bool showDisplayProfileName, const LcmsProfile* displayProfile);

private:
    // A file's class and shown name, as read when it had that stamp (none: no regular file, never taken as known);
    // opened false when it is no profile.
    struct Classified {
        std::optional<files::FileStamp> stamp;
        bool opened = false;
        ProfileClassification classification;
        QString name;
    };
    const Classified& Classify(const QString& file);
    LcmsProfile::Ptr OpenFile(const QString& file);

    QHash<QString, Classified> mClassified; // by absolute path
    std::optional<files::FileStamp> mSoftProofStamp;
    QString mSoftProofFile;
    int mProfileFileOpens = 0;
    std::vector<QString> fProfileFolderItems;
    QStringList mRows;
    QString fLastSelectedProfileName;
    LcmsProfile::Ptr fSoftProofProfile;
    bool mNoProfiles = false;
};

} // namespace softproof
