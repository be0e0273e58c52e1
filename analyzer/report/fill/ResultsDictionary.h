#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

class UniqueName;

// A results dictionary: text keys to either a text or a nested results dictionary, walked in the order the
// entries were added. Storing under a key already present replaces its value in place.
class ResultsDictionary {
public:
    using Value = std::variant<QString, std::unique_ptr<ResultsDictionary>>;

    void Insert(const QString& key, const QString& text);
    // A new empty dictionary stored under the key, returned for filling.
    ResultsDictionary& InsertDictionary(const QString& key);

    bool HasKey(const QString& key) const { return mIndex.contains(key); }
    // The text under the key, or none when the key is missing or holds a dictionary.
    const QString* Text(const QString& key) const;
    // The text under the key, or the fallback when there is no text under it.
    QString Lookup(const QString& key, const QString& fallback) const;
    // The dictionary under the key, or none when the key is missing or holds a text.
    const ResultsDictionary* Dictionary(const QString& key) const;

    const std::vector<std::pair<QString, Value>>& Entries() const { return mEntries; }
    qsizetype Count() const { return qsizetype(mEntries.size()); }

private:
    Value& Slot(const QString& key);
    std::vector<std::pair<QString, Value>> mEntries;
    QHash<QString, size_t> mIndex;
};

// Reads the children of an element into the dictionary: a text-only child becomes a text under its name, a
// child with content or an empty child with attributes a nested dictionary; repeated names of one level are
// numbered by the counter ("meas", "meas1", ...). Without a counter the level counts afresh. The element's own
// attributes are not read.
void ReadFields(const QDomElement& element, ResultsDictionary& into, UniqueName* counter = nullptr);
// Stores each attribute of the element under its own name.
void ReadAttributes(const QDomElement& element, ResultsDictionary& into);
