/*
 * Opens the preference store with the Brindle defaults overridden to set nothing.
 */
#include "analyzer/app/RavelPreferences.h"

RavelPreferences::RavelPreferences(const QString& company, const QString& applicationFolder, const QString& fileName)
    : XmlPreferences(DeferOpen{}, company, applicationFolder, fileName, QString(), QString()) {
    // A virtual call made inside the base constructor would not reach this class's override; from
    // here it does.
    Open();
}

void RavelPreferences::SetDefaultBrindleValues() {}
