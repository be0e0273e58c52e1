/*
 * Formats numbers for the results document: decimals go through one four-digit formatter, and the
 * parts of a triple are joined with semicolons.
 */
#include "analyzer/measurements/ResultText.h"

namespace ResultText {

namespace {

// For example, -0.00004 formats as "-0.0000" and comes out as "0.0000", while -0.0001 keeps its
// sign.
QString Fixed4(double value) {
    QString text = QString::number(value, 'f', 4);
    // A negative value that rounds to zero (or a negative zero) is written without its sign.
    if (text == QLatin1String("-0.0000"))
        text.remove(0, 1);
    return text;
}

QString Triple(double a, double b, double c) { return Fixed4(a) + u';' + Fixed4(b) + u';' + Fixed4(c); }

// Pads to three digits, so 7 becomes "007"; a longer number would not be cut.
QString Component(int value) { return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')); }

} // namespace

QString XYZ2Str(const XYZColor& colour) { return Triple(colour.X, colour.Y, colour.Z); }

QString Lab2Str(const Types::LabColor& colour) { return Triple(colour.L, colour.a, colour.b); }

QString RGB2Str(const QColor& colour) {
    return Component(colour.red()) + u';' + Component(colour.green()) + u';' + Component(colour.blue());
}

QString DeltaE2Str(double value) { return Fixed4(value); }

void AddTextElement(QDomDocument& document, QDomElement& parent, const QString& name, const QString& text) {
    QDomElement element = document.createElement(name);
    parent.appendChild(element);
    element.appendChild(document.createTextNode(text));
}

} // namespace ResultText
