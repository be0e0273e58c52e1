#pragma once

#include "platform/modules/ModuleLoader.h"

#include <QTemporaryDir>

namespace modules {

// For tests: while it lives, modules are looked for in an empty folder of its own, so every module is missing;
// afterwards the usual search is back.
class WithoutModules {
public:
    WithoutModules() { SetFolderForTests(folder_.isValid() ? folder_.path() : QStringLiteral("/nonexistent")); }
    ~WithoutModules() { SetFolderForTests({}); }
    WithoutModules(const WithoutModules&) = delete;
    WithoutModules& operator=(const WithoutModules&) = delete;

    QString Folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

} // namespace modules
