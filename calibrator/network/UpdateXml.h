#pragma once

#include <QDomElement>
#include <QHash>
#include <QString>

// Reading the update server's documents: element names compare without regard to letter case and the first
// element of a name counts; an element's text is its first direct text node (comments, CDATA sections and
// attributes give nothing).
namespace UpdateXml {

// The first direct child element of that name; a null element when there is none (or element is null).
QDomElement FindChild(const QDomElement& element, const QString& name);
// The value of the element's first direct text node; empty when it has none.
QString TextValue(const QDomElement& element);

// A record: every text node at any depth below an element, keyed by the (lower-cased) name of the element that
// directly holds it; a later text of the same key replaces an earlier one.
using Record = QHash<QString, QString>;
void ReadFields(const QDomNode& element, Record& record);
// The entry of that name in the record (letter case aside); empty when absent.
QString Find(const Record& record, const QString& name);

} // namespace UpdateXml
