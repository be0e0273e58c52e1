#pragma once

#include "calibrator/core/CMSSupport.h"

#include <QFileInfo>
#include <QString>

#include <cstdint>

// The profile-folder work behind CMSSupport, over the desktop's colour management.
namespace CMSSupportMac {

// 0 when the domain's profile folder exists, else all 32 bits set (after reporting it); see
// CMSSupport::GetColorDirectory.
uint32_t GetColorDirectory_Mac(QFileInfo& folder, QString& message, bool userDomain,
                               const CMSSupport::ErrorReport& report);
// The profile folder below a domain's data folder (its child "icc"); an empty reference (none) for none.
QFileInfo GetCSProfileFolderFromParent_Mac(const QFileInfo& parent);

} // namespace CMSSupportMac
