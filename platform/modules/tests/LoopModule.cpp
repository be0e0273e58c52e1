/*
 * Supplies the loader tests' module: a LoopInterface table whose one call doubles its argument.
 */
#include "LoopInterface.h"

#include "platform/modules/ModuleLoader.h"

namespace {
int Twice(int value) { return 2 * value; }
const LoopInterface kLoop{&Twice};
} // namespace

TAMSIN_MODULE_ENTRY(LoopInterface, kLoop)
