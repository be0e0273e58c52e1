/*
 * Converts a reading to a plain list and back, checking everything on the way back.
 */
#include "analyzer/measurements/tone/TestReadings.h"

#include <QVariantList>

#include <cmath>

namespace TestReadings {

QVariant Pack(const XYZColor& reading) { return QVariantList{reading.X, reading.Y, reading.Z}; }

std::optional<XYZColor> Unpack(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = value.toList();
    if (list.size() != 3)
        return std::nullopt;
    double c[3];
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        c[k] = list[k].toDouble(&ok);
        if (!ok || !std::isfinite(c[k]))
            return std::nullopt;
    }
    return XYZColor{c[0], c[1], c[2]};
}

} // namespace TestReadings
