/*
 * Keeps the fields of a results document as an ordered list of keyed entries and fills it from a
 * DOM tree. Both setters go through Slot, which finds or appends the entry, so a key occurs once
 * per level. ReadRoot starts ReadFields at the document element; from there ReadFields calls
 * itself, with the same dictionary and counter for a leaf, or with a new nested dictionary and a
 * fresh counter. Attributes bypass the counter and are stored under their bare names.
 */
#include "analyzer/report/ResultsDictionary.h"

#include "analyzer/app/UniqueName.h"

#include <QDomDocument>
#include <QDomNamedNodeMap>

#include <algorithm>
#include <optional>

// The reference points into mEntries and holds only until the next append, which may move the
// entries.
ResultsDictionary::Entry& ResultsDictionary::Slot(const QString& key) {
    for (Entry& entry : mEntries)
        if (entry.key == key)
            return entry;
    mEntries.push_back(Entry{key, {}, nullptr});
    return mEntries.back();
}

void ResultsDictionary::SetText(const QString& key, const QString& text) {
    Entry& entry = Slot(key);
    entry.text = text;
    // IsDictionary looks only at this pointer, so dropping it is what turns the entry into a text.
    entry.dict.reset();
}

ResultsDictionary& ResultsDictionary::SetDictionary(const QString& key) {
    Entry& entry = Slot(key);
    entry.text.clear();
    // The dictionary lives on the heap, so the returned reference outlasts a move of the entries
    // when mEntries grows.
    entry.dict = std::make_unique<ResultsDictionary>();
    return *entry.dict;
}

const ResultsDictionary::Entry* ResultsDictionary::Find(const QString& key) const {
    const auto found = std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.key == key; });
    return found == mEntries.end() ? nullptr : &*found;
}

QString ResultsDictionary::Text(const QString& key, const QString& fallback) const {
    const Entry* entry = Find(key);
    return entry && !entry->IsDictionary() ? entry->text : fallback;
}

const ResultsDictionary* ResultsDictionary::Dictionary(const QString& key) const {
    const Entry* entry = Find(key);
    return entry ? entry->dict.get() : nullptr;
}

QStringList ResultsDictionary::Keys() const {
    QStringList keys;
    for (const Entry& entry : mEntries)
        keys << entry.key;
    return keys;
}

namespace ResultsReading {

void ReadAttributes(const QDomElement& element, ResultsDictionary& dictionary) {
    // The parsed document keeps no attribute order (its map is hashed): they are taken in name order, so that a
    // reading is the same on every run.
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<QDomAttr> sorted;
    for (int i = 0; i < attributes.count(); ++i)
        sorted.push_back(attributes.item(i).toAttr());
    std::sort(sorted.begin(), sorted.end(), [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    for (const QDomAttr& attribute : sorted)
        dictionary.SetText(attribute.name(), attribute.value());
}

void ReadFields(const QDomElement& element, ResultsDictionary& dictionary, UniqueName* counter) {
    // Holds the level's own counter while the loop runs; counter points into it when the caller
    // gave none.
    std::optional<UniqueName> own;
    if (!counter)
        counter = &own.emplace();
    const QDomNodeList children = element.childNodes();
    const int count = children.count();
    for (int i = 0; i < count; ++i) {
        const QDomNode child = children.item(i);
        const int grandchildren = child.childNodes().count();
        if (grandchildren == 1 && !child.firstChild().hasChildNodes()) {
            // One text (or one empty node): a leaf of this level, counted with it.
            if (child.isElement()) {
                ReadAttributes(child.toElement(), dictionary);
                // The recursion meets the bare text and stores it under the child's name. An
                // element a with text 5 and attribute x of 1 gives this level x = 1, then a = 5; a
                // later leaf with an attribute x replaces the first x.
                ReadFields(child.toElement(), dictionary, counter);
            }
        } else if (grandchildren > 0) {
            if (child.isElement()) {
                ResultsDictionary& nested = dictionary.SetDictionary(counter->Name(child.nodeName()));
                ReadAttributes(child.toElement(), nested);
                ReadFields(child.toElement(), nested, nullptr);
            }
        } else if (child.nodeType() == QDomNode::TextNode) {
            // A CDATA section is a text node to the parser too, but it carries no value here.
            dictionary.SetText(counter->Name(element.nodeName()), child.nodeValue());
        } else if (child.isElement() && child.attributes().count() > 0) {
            ResultsDictionary& nested = dictionary.SetDictionary(counter->Name(child.nodeName()));
            ReadAttributes(child.toElement(), nested);
        }
    }
}

ResultsDictionary ReadRoot(const QDomDocument& document) {
    ResultsDictionary root;
    ReadFields(document.documentElement(), root);
    return root;
}

} // namespace ResultsReading
