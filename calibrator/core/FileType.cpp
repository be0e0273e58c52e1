/*
 * Keeps a process-wide list of document types and answers which type a file has, whether a filter
 * accepts it and how a filter looks in a file dialog. Types enter the list as copies when ToString
 * is called, which Define and the + operators do. Filters carry only names, so each name is looked
 * up in the list again when a filter is used. Registration order matters, because the first match
 * wins.
 */
#include "calibrator/core/FileType.h"

#include <deque>

namespace {

// The registered types in order of registration; the first one listing an extension decides a file's type.
// A deque keeps the addresses that Registered gives out.
std::deque<FileType>& Registry() {
    // A function-local static is built on first use, so registering works even during the start-up
    // of other globals.
    static std::deque<FileType> registry;
    return registry;
}

// The name alone identifies a type: a second one with the same name is dropped, even if its
// extensions differ. Later changes to the caller's object do not reach the stored copy.
void Register(const FileType& type) {
    for (const FileType& known : Registry()) {
        if (known.Name == type.Name)
            return;
    }
    Registry().push_back(type);
}

bool ListsExtension(const FileType& type, const QString& suffix) {
    if (suffix.isEmpty())
        return false;
    // QFileInfo gives the suffix without its dot, while the entries have one: "JPG" becomes ".JPG"
    // and matches ".jpg".
    const QString dotted = QLatin1Char('.') + suffix;
    for (const QString& extension : type.ExtensionList()) {
        if (extension.compare(dotted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<FileType> FileType::Define(const QString& name, const QString& extensions, const QString& macType,
                                           const QString& macCreator) {
    auto type = std::make_unique<FileType>();
    type->Name = name;
    type->Extensions = extensions;
    type->MacType = macType;
    type->MacCreator = macCreator;
    type->MimeType.clear();
    type->Imported = true;
    type->ConformsTo = QStringLiteral(", public.data");
    // Called for its side effect of registering; it must come last, because the registry copies
    // the fields as they are now.
    type->ToString();
    return type;
}

QString FileType::ToString() const {
    Register(*this);
    return Name;
}

QStringList FileType::ExtensionList() const { return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// Both tests are needed: "image/All" has the wildcard code but lists extensions, and the folder
// type lists none but has another code.
bool FileType::MatchesEveryFile() const { return Extensions.isEmpty() && MacType == QLatin1String("????"); }

bool FileType::IsFolderType() const { return MacType == QLatin1String("fold"); }

QString FileType::TypeOfFile(const QFileInfo& file) {
    // A folder never gets a type from its extension, so one named "a.tgt" is not a target file.
    if (file.isDir()) {
        for (const FileType& type : Registry()) {
            if (type.IsFolderType())
                return type.Name;
        }
        return {};
    }
    const QString suffix = file.suffix();
    for (const FileType& type : Registry()) {
        if (ListsExtension(type, suffix))
            return type.Name;
    }
    return {};
}

bool FileType::FilterAccepts(const QString& filter, const QFileInfo& item) {
    const QStringList names = filter.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool folder = item.isDir();
    const QString typeOfItem = TypeOfFile(item);
    for (const QString& name : names) {
        const FileType* type = Registered(name);
        // Names that are not registered are skipped, so an empty or wholly unknown filter accepts
        // nothing.
        if (!type)
            continue;
        // Folders are settled before the wildcard test, so "All Files" does not accept them.
        if (folder) {
            if (type->IsFolderType())
                return true;
            continue;
        }
        if (type->MatchesEveryFile() || type->Name == typeOfItem)
            return true;
    }
    return false;
}

QStringList FileType::DialogNameFilters(const QString& filter) {
    QStringList filters;
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const FileType* type = Registered(name);
        if (!type || type->IsFolderType())
            continue;
        QStringList patterns;
        if (type->MatchesEveryFile()) {
            patterns << QStringLiteral("*");
        } else {
            for (const QString& extension : type->ExtensionList())
                patterns << QLatin1Char('*') + extension;
        }
        // A type with neither extensions nor the wildcard code yields no pattern and is left out.
        if (!patterns.isEmpty())
            filters << QStringLiteral("%1 (%2)").arg(type->Name, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

// The comparison is exact, including letter case. The pointer refers to the registry's own copy
// and dangles after ClearRegistry.
const FileType* FileType::Registered(const QString& name) {
    for (const FileType& type : Registry()) {
        if (type.Name == name)
            return &type;
    }
    return nullptr;
}

void FileType::ClearRegistry() { Registry().clear(); }

QString operator+(const FileType& a, const FileType& b) { return a.ToString() + QLatin1Char(';') + b.ToString(); }

// An empty list gets no leading separator. Chaining a + b + c uses the other operator first and
// then this one.
QString operator+(const QString& names, const FileType& type) {
    return names.isEmpty() ? type.ToString() : names + QLatin1Char(';') + type.ToString();
}
