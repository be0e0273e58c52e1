/*
 * Turns readings into the fixed text forms of the results document: numbers with four decimals or
 * three digits, joined by semicolons.
 */
#include "analyzer/tests/ResultText.h"

namespace ResultText {

namespace {

// QString::number ignores the locale, so the decimal mark is a point.
QString Fixed4(double value) { return QString::number(value, 'f', 4); }

// Pads with zeros: 7 becomes 007.
QString Component(int value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); }

} // namespace

QString XYZ2Str(const XYZColor& colour) { return Fixed4(colour.X) + u';' + Fixed4(colour.Y) + u';' + Fixed4(colour.Z); }

QString Lab2Str(const Types::LabColor& colour) {
    return Fixed4(colour.L) + u';' + Fixed4(colour.a) + u';' + Fixed4(colour.b);
}

QString RGB2Str(const QColor& colour) {
    return Component(colour.red()) + u';' + Component(colour.green()) + u';' + Component(colour.blue());
}

QString DeltaE2Str(double value) { return Fixed4(value); }

void AddTextElement(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text) {
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    // A text node, so markup characters are escaped on saving.
    element.appendChild(document.createTextNode(text));
}

} // namespace ResultText
