#pragma once

#include "common/prefs/Preferences.h"

#include <QString>

// The store of the sibling utility ("VireoUtility"), which the calibration program opens too: Preferences with the
// utility's defaults. Keys this program does not use stay in the file for the utility.
class Hxu_Prefs : public Preferences {
public:
    Hxu_Prefs(const QString& company, const QString& applicationFolder, const QString& fileName,
              const QString& writerName = {});

    void SetDefaultValues() override;

protected:
    Hxu_Prefs(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
              const QString& writerName);
};
