#pragma once

#include "common/prefs/XmlPreferences.h"

// The analysis program's view of the shared preference store: the calibration program's defaults without its
// soft-proof defaults, which the analysis program neither uses nor writes. Keys already in the file are kept.
class RavelPreferences : public XmlPreferences {
public:
    RavelPreferences(const QString& company, const QString& applicationFolder, const QString& fileName);

    void SetDefaultBrindleValues() override;
};
