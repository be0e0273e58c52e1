/*
 * Finds a module's shared library, loads it and asks its entry for the interface table of the
 * wanted version. Entry answers from the map of loaded interfaces first; otherwise it goes through
 * SearchFolders, and the first folder that holds the file decides. Successes are kept until
 * SetFolderForTests clears them; failures are not kept, so a later call looks again.
 */
#include "platform/modules/ModuleLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace modules {

namespace {

struct State {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, const void*> loaded; // the interfaces had so far, by module and version
    QString testFolder;
};

State& Shared() {
    static State state;
    return state;
}

// The folders a module is looked for in, in turn.
QStringList SearchFolders(const QString& testFolder) {
    if (!testFolder.isEmpty())
        return {testFolder};
    if (const QString given = qEnvironmentVariable("TAMSIN_MODULE_DIR"); !given.isEmpty())
        return {given};
    // The link's target, so a program started through a symbolic link still looks beside its real
    // place.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString programFolder = QFileInfo(program).absolutePath();
    QStringList folders = {QDir::cleanPath(programFolder + QStringLiteral("/../" TAMSIN_MODULE_INSTALL_DIR)),
                           programFolder};
    const QString buildTree = QStringLiteral(TAMSIN_BUILD_TREE);
    // The slash keeps a sibling apart: with a build tree /src/build, the program /src/build2/app
    // does not match.
    if (program.startsWith(buildTree + QLatin1Char('/')))
        folders << QStringLiteral(TAMSIN_BUILD_MODULE_DIR);
    return folders;
}

} // namespace

QString FileName(const char* name) { return QStringLiteral("libtamsinquell-%1.so").arg(QLatin1String(name)); }

const void* Entry(const char* name, int version, QString* why) {
    State& state = Shared();
    // Held through dlopen and the module's entry as well, so two threads cannot load a module at
    // once, and neither a module's initialisers nor its entry may call back into Entry.
    std::lock_guard lock(state.mutex);
    if (auto found = state.loaded.find({name, version}); found != state.loaded.end())
        return found->second;
    const QString file = FileName(name);
    const QStringList folders = SearchFolders(state.testFolder);
    // A missing file moves on to the next folder, but one that is there and fails ends the search,
    // so a broken module is reported and not hidden by another copy.
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + file;
        if (!QFileInfo(path).isFile())
            continue;
        // Kept loaded for the life of the process: the interface it gives out is used from anywhere.
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!handle) {
            if (why)
                *why =
                    QStringLiteral("the module %1 cannot be loaded: %2.").arg(path, QString::fromLocal8Bit(dlerror()));
            return nullptr;
        }
        using EntryCall = const void* (*)(int);
        auto entry = reinterpret_cast<EntryCall>(dlsym(handle, "tamsin_module_entry"));
        const void* table = entry ? entry(version) : nullptr;
        // Reached for a library without the entry symbol as well as for one that refuses the
        // version; both get the same words.
        if (!table) {
            if (why)
                *why = QStringLiteral("the module %1 does not belong to this version of the program.").arg(path);
            return nullptr;
        }
        state.loaded.emplace(std::pair<std::string, int>(name, version), table);
        return table;
    }
    if (why)
        *why = QStringLiteral("the module %1 is not installed (looked for in %2).")
                   .arg(file, folders.join(QStringLiteral(", ")));
    return nullptr;
}

void SetFolderForTests(const QString& folder) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.testFolder = folder;
    // Otherwise a module found earlier would come back from the map whatever the folder.
    state.loaded.clear();
}

} // namespace modules
