#pragma once

#include <QString>

// Lookup of the translated texts of the text constants. A constant's key is its module name, ".", and its
// constant name ("STRs.IDS_PrefsFileName"). Translations are UTF-8 files, one per language, in the l10n folder of
// the shipped resources; where a language has no text for a key, the English default comes back unchanged.
namespace l10n {

// The text of key in language (empty = the current language), or englishDefault when there is no translation.
QString Lookup(const QString& key, const QString& englishDefault, const QString& language = {});

// The current user-interface language code ("en", "de", ...): the one set with SetCurrentLanguage, else
// $TAMSIN_LANGUAGE, else the system locale's language.
QString CurrentLanguage();
// Overrides the current language (an empty code goes back to the system's).
void SetCurrentLanguage(const QString& language);

// The folder the translation files are read from (the resources' l10n folder unless set); tests point it at
// a folder of their own. An empty path restores the default.
void SetTranslationsFolder(const QString& folder);
QString TranslationsFolder();

} // namespace l10n
