#pragma once

#include <QDomElement>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class UniqueName;

// A results document read into nested dictionaries: each key (an element name made unique within its level, or an
// attribute name) holds either a text or a nested dictionary. Entries keep the order in which they were added,
// which is document order; storing under a key already present replaces its value in its first place.
class ResultsDictionary {
public:
    struct Entry {
        QString key;
        QString text;                            // a text entry's value
        std::unique_ptr<ResultsDictionary> dict; // a nested entry's value, none for a text
        bool IsDictionary() const { return dict != nullptr; }
    };

    ResultsDictionary() = default;
    ResultsDictionary(const ResultsDictionary&) = delete;
    ResultsDictionary& operator=(const ResultsDictionary&) = delete;
    ResultsDictionary(ResultsDictionary&&) = default;
    ResultsDictionary& operator=(ResultsDictionary&&) = default;

    void SetText(const QString& key, const QString& text);
    // A new empty dictionary stored under key; the reference stays valid as long as this dictionary holds it.
    ResultsDictionary& SetDictionary(const QString& key);

    bool HasKey(const QString& key) const { return Find(key) != nullptr; }
    const Entry* Find(const QString& key) const;
    // The text under key; fallback when there is none or the entry is a dictionary.
    QString Text(const QString& key, const QString& fallback = {}) const;
    // The dictionary under key, none when there is none or the entry is a text.
    const ResultsDictionary* Dictionary(const QString& key) const;

    const std::vector<Entry>& Entries() const { return mEntries; }
    QStringList Keys() const;
    int Count() const { return static_cast<int>(mEntries.size()); }

private:
    Entry& Slot(const QString& key);

    std::vector<Entry> mEntries;
};

// Reading an element of a results document into a results dictionary.
namespace ResultsReading {

// Reads the children of element into dictionary. Repeated names of one level are numbered by counter ("meas",
// "meas1", "meas2"...); without a counter the level counts afresh. An element holding one text becomes a text entry
// of the current level (its attributes beside it); an element with more content a nested dictionary with its
// attributes and its own freshly counted children; an empty element with attributes a dictionary of them; text
// beside child elements is stored under its element's own name. Comments, CDATA sections, processing instructions
// and empty elements without attributes leave nothing. The attributes of element itself are not read.
void ReadFields(const QDomElement& element, ResultsDictionary& dictionary, UniqueName* counter = nullptr);
// Stores each attribute of element under its own name, in name order (the parsed document keeps no attribute
// order).
void ReadAttributes(const QDomElement& element, ResultsDictionary& dictionary);

// The root element of a results document ("Ravel") read by ReadFields.
ResultsDictionary ReadRoot(const QDomDocument& document);

} // namespace ResultsReading
