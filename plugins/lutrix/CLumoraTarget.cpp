#include "plugins/lutrix/CLumoraTarget.h"

// The path is kept exactly as given, so that a path stored by the program and handed over again names the same file.
void CLumoraTarget::SetFSSpec(const QString& spec, int64_t pathStyle) {
    mPath = spec;
    mPathStyle = pathStyle;
}
