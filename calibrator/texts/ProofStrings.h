#pragma once

#include <QString>

// Texts of the soft-proofing tool.
// Each function returns the text of the key "ProofStrings.<name>" in the given language (empty = the current
// user-interface language), or its English default when there is no translation.
namespace ProofStrings {

QString kVireoProofTitle(const QString& language = {});

} // namespace ProofStrings
