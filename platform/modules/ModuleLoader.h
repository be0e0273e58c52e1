#pragma once

#include <QString>

// Parts of the programs that pull in many system libraries (picture decoders, sound, the HTTP stack) live in small
// shared libraries of their own, loaded when their feature is first used, so that the first window does not wait
// for libraries it never uses. Each module exports one entry, tamsin_module_entry(version), that answers its
// interface (a table of C++ calls) or nothing when it was built for another version of that interface.
//
// A module is looked for, in turn: in the folder given by TAMSIN_MODULE_DIR (or SetFolderForTests) alone when set;
// else in lib/tamsinquell beside the program's bin folder (the installed layout), beside the program, and, for a
// program inside its build tree, in the build tree's module folder. A module that is missing or cannot be loaded is
// reported to the feature that asked for it, each time it asks, and never stops anything else.
namespace modules {

// The file name of a module: libtamsinquell-<name>.so.
QString FileName(const char* name);

// The interface of module name, loaded on first use and kept loaded; nullptr when it cannot be had, with *why
// saying so in words for the user (which module, and what went wrong).
const void* Entry(const char* name, int version, QString* why);

// The interface of a module as its type: Interface::kModule names the module, Interface::kVersion is its version.
template <typename Interface> const Interface* Load(QString* why) {
    return static_cast<const Interface*>(Entry(Interface::kModule, Interface::kVersion, why));
}

// For tests: modules are looked for in folder alone (an empty string goes back to the usual search), and modules
// found before are looked for again (those already loaded stay in memory).
void SetFolderForTests(const QString& folder);

} // namespace modules

// What a module defines to be found (one per module, outside any namespace).
#define TAMSIN_MODULE_ENTRY(Interface, instance)                                                                       \
    extern "C" __attribute__((visibility("default"))) const void* tamsin_module_entry(int version) {                   \
        return version == Interface::kVersion ? static_cast<const Interface*>(&(instance)) : nullptr;                  \
    }
