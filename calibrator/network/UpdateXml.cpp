/*
 * Walks sibling nodes in document order: FindChild picks an element by name, ReadFields flattens
 * one into a record, and Find lower-cases its name exactly as ReadFields lower-cased the keys.
 */
#include "calibrator/network/UpdateXml.h"

namespace UpdateXml {

QDomElement FindChild(const QDomElement& element, const QString& name) {
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        if (child.tagName().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    return {};
}

QString TextValue(const QDomElement& element) {
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        if (child.nodeType() == QDomNode::TextNode)
            return child.nodeValue();
    return {};
}

void ReadFields(const QDomNode& element, Record& record) {
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // The recursion descends before the text check, and each call keys texts by its own
        // element: <a>1<b>2</b></a> gives a=1 and b=2.
        if (child.hasChildNodes())
            ReadFields(child, record);
        if (child.nodeType() == QDomNode::TextNode)
            record.insert(element.nodeName().toLower(), child.nodeValue());
    }
}

QString Find(const Record& record, const QString& name) { return record.value(name.toLower()); }

} // namespace UpdateXml
