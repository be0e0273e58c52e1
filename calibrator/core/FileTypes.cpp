/*
 * Runs the setup of each document type module in a fixed order, which fills the shared registry
 * and makes the modules' accessors return their types.
 */
#include "calibrator/core/FileTypes.h"

#include "calibrator/core/FileTypeCSV.h"
#include "calibrator/core/FileTypeCurve.h"
#include "calibrator/core/FileTypeFolder.h"
#include "calibrator/core/FileTypeImages.h"
#include "calibrator/core/FileTypeTarget.h"

namespace FileTypes {

void Initialize() {
    FileTypeTarget::_Initialize();
    FileTypeCurve::_Initialize();
    FileTypeCSV::_Initialize();
    FileTypeImages::_Initialize();
    FileTypeFolder::_Initialize();
}

} // namespace FileTypes
