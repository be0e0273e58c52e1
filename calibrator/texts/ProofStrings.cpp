/*
 * Looks up the soft-proofing tool's title by key, with the English text as fallback.
 */
#include "calibrator/texts/ProofStrings.h"

#include "platform/l10n/Localization.h"

namespace ProofStrings {

QString kVireoProofTitle(const QString& language) {
    return l10n::Lookup(QStringLiteral("ProofStrings.kVireoProofTitle"), QStringLiteral(u"VireoProof"), language);
}

} // namespace ProofStrings
