#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>

// A kind of document the application opens, saves or accepts by drag and drop. A type is registered the first
// time it is turned into its name; a filter is a list of registered type names separated by ";".
class FileType {
public:
    QString Name;       // display name; names the type in filters and is the type reported for a file
    QString Extensions; // ".ext" entries separated by ";", empty when not recognised by extension
    QString MacType;    // kept as data: classic four-character type code ("????" = any)
    QString MacCreator; // kept as data: four-character creator code
    QString MimeType;
    QString UTI;
    QString ConformsTo;
    bool Imported = false;

    // A type as the application defines its document types (imported, conforming to ", public.data", no MIME
    // type), registered at once.
    static std::unique_ptr<FileType> Define(const QString& name, const QString& extensions, const QString& macType,
                                            const QString& macCreator);

    // The type's name; registers the type the first time.
    QString ToString() const;
    // The extensions as a list (".tgt").
    QStringList ExtensionList() const;
    // True for the type that matches every file: no extensions and the wildcard type code.
    bool MatchesEveryFile() const;
    // True for the type of folders.
    bool IsFolderType() const;

    // The name of the first registered type whose extensions hold the file's extension (letter case ignored);
    // for a folder the folder type's name; "" when no registered type lists it.
    static QString TypeOfFile(const QFileInfo& file);
    // True when a dialog or drop target given the filter accepts the item: a file of a listed type (a type that
    // matches every file accepts all files), or a folder when the folder type is listed.
    static bool FilterAccepts(const QString& filter, const QFileInfo& item);
    // The filter as name filters of a file dialog ("Target File (*.tgt)", "All Files (*)"); the folder type,
    // which names no files, is left out.
    static QStringList DialogNameFilters(const QString& filter);
    // The registered type of that name, nullptr when none is.
    static const FileType* Registered(const QString& name);
    // Forgets every registration (tests).
    static void ClearRegistry();
};

// Registers both and gives their names joined by ";".
QString operator+(const FileType& a, const FileType& b);
// Registers the type and appends its name to the list.
QString operator+(const QString& names, const FileType& type);
