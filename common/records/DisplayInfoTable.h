#pragma once

#include "common/records/DisplayRecord.h"

#include <cstdint>
#include <memory>

class LutrixTracker;

// Shared by the sources of the DisplayInfo module only.
namespace DisplayInfo::detail {

// Stores a new record in slot numRecords and counts it; -1 (nothing stored) when every slot is in use.
int64_t AddRecord(std::unique_ptr<DisplayRecord> record);
// Binds each display of the list, in list order, giving every record to one display at most.
void BindDisplays(const LutrixTracker* tracker);

} // namespace DisplayInfo::detail
