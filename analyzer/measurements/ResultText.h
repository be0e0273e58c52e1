#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QColor>
#include <QDomDocument>
#include <QString>

// The text forms of the values in the results document, independent of the locale: an XYZ reading as X;Y;Z and a
// Lab colour as L;a;b with four decimals each (a minus sign only for a value that shows as negative), an RGB colour as
// three zero-padded 3-digit components, a colour difference with four decimals.
namespace ResultText {

QString XYZ2Str(const XYZColor& colour);
QString Lab2Str(const Types::LabColor& colour);
QString RGB2Str(const QColor& colour);
QString DeltaE2Str(double value);

// Appends to parent a child element of that name holding one text node.
void AddTextElement(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text);

} // namespace ResultText
