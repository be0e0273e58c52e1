#pragma once

#include "common/prefs/Preferences.h"

#include <QString>

// The calibration program's own settings store: Preferences with the program's defaults. After every read it puts
// back two values whatever the file holds: "suctionCup" reads "False", and "profileLocation" reads "1" (profiles are
// always installed for the user only on this system).
//
// "shareInformation" (the user agrees to send usage and error reports) defaults to "False" and reads false while
// "firstRun" reads true: no report leaves the machine before the user has answered the first-run sharing question
// with yes.
class XmlPreferences : public Preferences {
public:
    // softProofFolder is the soft-proof sample content, a picture or a folder of them (empty when there is none); it
    // becomes the default of "defaultSPContentPath" when it exists.
    XmlPreferences(const QString& company, const QString& applicationFolder, const QString& fileName,
                   const QString& writerName = {}, const QString& softProofFolder = {});

    using Preferences::GetValueBoolean;
    bool GetValueBoolean(const QString& key) override;
    void ReadFile() override;
    void SetDefaultValues() override;
    // The seven soft-proof defaults, in memory only; the soft-proof window calls it again when it finds
    // "SoftProofWorkingSpaceName" empty.
    virtual void SetDefaultBrindleValues();

    // The soft-proof sample folder used by later SetDefaultBrindleValues calls.
    void SetSoftProofFolder(const QString& folder) { mSoftProofFolder = folder; }
    const QString& SoftProofFolder() const { return mSoftProofFolder; }

protected:
    // For subclasses with further overrides: they call Open() from their own constructor.
    XmlPreferences(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
                   const QString& writerName, const QString& softProofFolder);

private:
    QString mSoftProofFolder;
};
