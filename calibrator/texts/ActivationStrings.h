#pragma once

#include <QString>

// The caption of finished measuring windows and the label of the usage-sharing setting.
// Each function returns the text of the key "ActivationStrings.<name>" in the given language (empty = the
// current user-interface language), or its English default when there is no translation.
namespace ActivationStrings {

QString IDS_ActivationFinish(const QString& language = {});
QString IDS_Sharing(const QString& language = {});

} // namespace ActivationStrings
