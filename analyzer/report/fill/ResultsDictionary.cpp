/*
 * Turns a tree of XML elements into nested dictionaries that keep the order of insertion. A vector
 * holds the entries and a hash maps each key to its position in it; both grow together in Slot,
 * and no entry is removed, so stored positions stay valid. ReadFields walks the elements and calls
 * itself for each level.
 */
#include "analyzer/report/fill/ResultsDictionary.h"

#include "analyzer/app/UniqueName.h"

#include <QDomNamedNodeMap>
#include <QDomNodeList>

// The returned reference holds only until the next new key, as a growing vector may move its
// entries.
ResultsDictionary::Value& ResultsDictionary::Slot(const QString& key) {
    const auto found = mIndex.constFind(key);
    if (found != mIndex.constEnd())
        return mEntries[*found].second;
    mIndex.insert(key, mEntries.size());
    mEntries.emplace_back(key, QString());
    return mEntries.back().second;
}

void ResultsDictionary::Insert(const QString& key, const QString& text) { Slot(key) = text; }

ResultsDictionary& ResultsDictionary::InsertDictionary(const QString& key) {
    Value& slot = Slot(key);
    // A nested dictionary lives on the heap, so the returned reference survives later insertions,
    // but storing under the same key again destroys it.
    slot = std::make_unique<ResultsDictionary>();
    return *std::get<std::unique_ptr<ResultsDictionary>>(slot);
}

const QString* ResultsDictionary::Text(const QString& key) const {
    const auto found = mIndex.constFind(key);
    return found == mIndex.constEnd() ? nullptr : std::get_if<QString>(&mEntries[*found].second);
}

QString ResultsDictionary::Lookup(const QString& key, const QString& fallback) const {
    const QString* text = Text(key);
    return text ? *text : fallback;
}

const ResultsDictionary* ResultsDictionary::Dictionary(const QString& key) const {
    const auto found = mIndex.constFind(key);
    if (found == mIndex.constEnd())
        return nullptr;
    const auto* nested = std::get_if<std::unique_ptr<ResultsDictionary>>(&mEntries[*found].second);
    return nested ? nested->get() : nullptr;
}

// Attribute names are not numbered: a repeated one on the same level replaces the earlier text.
void ReadAttributes(const QDomElement& element, ResultsDictionary& into) {
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        into.Insert(attribute.name(), attribute.value());
    }
}

void ReadFields(const QDomElement& element, ResultsDictionary& into, UniqueName* counter) {
    UniqueName own;
    UniqueName& names = counter ? *counter : own;
    const QDomNodeList children = element.childNodes();
    const int count = children.count();
    for (int i = 0; i < count; ++i) {
        const QDomNode child = children.item(i);
        const bool hasChildren = child.hasChildNodes();
        if (hasChildren && child.childNodes().count() == 1 && !child.firstChild().hasChildNodes()) {
            // Text-only: its attributes and its single node land on this level.
            ReadAttributes(child.toElement(), into);
            // Sharing the counter numbers repeats across siblings. The single node can also be an
            // empty element with attributes, which then lands here under its own name.
            ReadFields(child.toElement(), into, &names);
        } else if (hasChildren) {
            ResultsDictionary& nested = into.InsertDictionary(names.Name(child.nodeName()));
            ReadAttributes(child.toElement(), nested);
            ReadFields(child.toElement(), nested, nullptr);
        } else if (child.nodeType() == QDomNode::TextNode) {
            // The text is named after its parent element, which is why the text-only case passes
            // the child down.
            into.Insert(names.Name(element.nodeName()), child.nodeValue());
        } else if (child.isElement() && child.attributes().count() > 0) {
            // An empty element without attributes leaves no entry.
            ReadAttributes(child.toElement(), into.InsertDictionary(names.Name(child.nodeName())));
        }
    }
}
