/*
 * Holds the patch colours and carries the five readings between threads as one flat list.
 * FromMessage checks the list's type and length, each number's type and finally that all are
 * finite, so the receiver gets a complete set or none.
 */
#include "analyzer/measurements/gamut/GamutReadings.h"

#include <QVariantList>

#include <cmath>

const std::array<QColor, GamutReadings::kPatches>& GamutReadings::Patches() {
    static const std::array<QColor, kPatches> patches{QColor(0, 0, 0), QColor(255, 0, 0), QColor(0, 255, 0),
                                                      QColor(0, 0, 255), QColor(255, 255, 255)};
    return patches;
}

bool GamutReadings::Validate() const {
    for (const XYZColor& c : readings)
        if (!std::isfinite(c.X) || !std::isfinite(c.Y) || !std::isfinite(c.Z))
            return false;
    return true;
}

QVariant GamutReadings::ToMessage() const {
    QVariantList list;
    for (const XYZColor& c : readings)
        list << c.X << c.Y << c.Z;
    return list;
}

std::optional<GamutReadings> GamutReadings::FromMessage(const QVariant& value) {
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = value.toList();
    if (list.size() != 3 * kPatches)
        return std::nullopt;
    GamutReadings result;
    for (int i = 0; i < 3 * kPatches; ++i) {
        // The stored type must be double: a text such as "1.0" would convert without complaint but
        // is refused.
        if (list[i].typeId() != QMetaType::Double)
            return std::nullopt;
        const double v = list[i].toDouble();
        // Three numbers per patch: i = 13 gives patch 4 and remainder 1, the Y of white.
        XYZColor& c = result.readings[size_t(i / 3)];
        (i % 3 == 0 ? c.X : i % 3 == 1 ? c.Y : c.Z) = v;
    }
    if (!result.Validate())
        return std::nullopt;
    return result;
}
