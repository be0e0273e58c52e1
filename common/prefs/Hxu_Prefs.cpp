/*
 * Gives the utility's store its own defaults on top of Preferences.
 */
#include "common/prefs/Hxu_Prefs.h"

#include "common/prefs/PrefKeys.h"

Hxu_Prefs::Hxu_Prefs(const QString& company, const QString& applicationFolder, const QString& fileName,
                     const QString& writerName)
    : Hxu_Prefs(DeferOpen{}, company, applicationFolder, fileName, writerName) {
    // Opened here and not in the base constructor, during which a virtual call would not yet reach
    // this class's SetDefaultValues.
    Open();
}

Hxu_Prefs::Hxu_Prefs(DeferOpen, const QString& company, const QString& applicationFolder, const QString& fileName,
                     const QString& writerName)
    : Preferences(DeferOpen{}, company, applicationFolder, fileName, writerName) {}

void Hxu_Prefs::SetDefaultValues() { PrefKeys::SetDefaults(*this, PrefKeys::Store::Utility); }
