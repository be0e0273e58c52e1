#include "common/records/DisplayInfo.h"
#include "common/records/DisplayInfoTable.h"

#include "common/records/RecordServices.h"
#include "plugins/lutrix/LutrixTracker.h"

#include "platform/display/DisplayServices.h"
#include "platform/framework/CheckedNumber.h"

#include <QRegularExpression>

#include <array>
#include <optional>
#include <vector>

namespace DisplayInfo {

namespace {

// The number a text begins with (0 when it begins with none), as records store numbers.
double LeadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

// That number truncated toward zero; 0, as for a text without a number, when it is no 64-bit integer.
int64_t LeadingInteger(const QString& text) { return framework::CheckedInteger(LeadingNumber(text)).value_or(0); }

// The record fields copied into the display's object, in copying order.
using Member = int64_t Lutrix::*;
const std::array<std::pair<const char*, Member>, 11> kCopiedFields{{
    {"DisplayType", &Lutrix::mDisplayType},
    {"DisplayTechnology", &Lutrix::mDisplayTechnology},
    {"BacklightTechnology", &Lutrix::mBacklightTechnology},
    {"UseThisDisplay", &Lutrix::mCalibrateThisDisplay},
    {"CertifyThisDisplay", &Lutrix::mCertifyThisDisplay},
    {"HasBrightness", &Lutrix::mHasBrightness},
    {"HasContrast", &Lutrix::mHasContrast},
    {"HasBacklight", &Lutrix::mHasBacklight},
    {"HasKelvinPresets", &Lutrix::mHasKelvinPresets},
    {"HasKelvinSlider", &Lutrix::mHasKelvinSlider},
    {"HasRGBSliders", &Lutrix::mHasRGBSliders},
}};

// Whether the record is the display's: by UUID when the record has one, else by name, width, height and depth. A
// display whose identity another display shares has the connector in its UUID; a record written under the bare
// identity before is still its own when it carries the display's name (the names tell such displays apart).
bool IsRecordOf(const DisplayRecord& record, const QString& uuid, const QString& sharedIdentity, const QString& name,
                int64_t width, int64_t height, int64_t depth) {
    if (record.Has(QStringLiteral("UUID"))) {
        const QString held = record.Value(QStringLiteral("UUID"));
        if (held.compare(uuid, Qt::CaseInsensitive) == 0)
            return true;
        return !sharedIdentity.isEmpty() && held.compare(sharedIdentity, Qt::CaseInsensitive) == 0 &&
               record.Value(QStringLiteral("DisplayName")).compare(name, Qt::CaseInsensitive) == 0;
    }
    const QString keys[] = {QStringLiteral("DisplayName"), QStringLiteral("ResolutionHorizontal"),
                            QStringLiteral("ResolutionVertical"), QStringLiteral("ColorDepth")};
    for (const QString& key : keys) {
        if (!record.Has(key))
            return false;
    }
    return record.Value(keys[0]).compare(name, Qt::CaseInsensitive) == 0 &&
           LeadingNumber(record.Value(keys[1])) == static_cast<double>(width) &&
           LeadingNumber(record.Value(keys[2])) == static_cast<double>(height) &&
           LeadingNumber(record.Value(keys[3])) == static_cast<double>(depth);
}

// Binds the display to the first fitting record not yet given to another display (claimed may be null). A record
// with the display's UUID that also carries the display's current name is preferred, so that displays that report
// one UUID (two panels of one model without serial numbers) keep their own records.
void Bind(Lutrix* gamma, std::vector<bool>* claimed) {
    QString uuid;
    gamma->GetDeviceUUIDString(uuid);
    gamma->mDI_Index = -1;
    int64_t top = 0, left = 0, width = 0, height = 0, depth = 0;
    gamma->GetMonitorBounds(top, left, width, height, depth);
    const QString name = RecordServices::MonitorName(gamma->GetMonitorHandle());
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(gamma->GetMonitorHandle());
    const QString sharedIdentity = active && active->sharedIdentity ? active->identity : QString();

    for (const bool sameNameOnly : {true, false}) {
        for (int64_t slot = 0; slot < numRecords; ++slot) {
            if (claimed && (*claimed)[static_cast<size_t>(slot)])
                continue;
            try {
                const DisplayRecord* record = RecordAt(slot);
                if (!record || !IsRecordOf(*record, uuid, sharedIdentity, name, width, height, depth))
                    continue;
                if (sameNameOnly &&
                    record->Value(QStringLiteral("DisplayName")).compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                // All fields or none: a record that lacks one leaves the object as it was.
                std::array<int64_t, kCopiedFields.size()> values{};
                bool complete = true;
                for (size_t i = 0; i < kCopiedFields.size() && complete; ++i) {
                    const QString key = QString::fromLatin1(kCopiedFields[i].first);
                    complete = record->Has(key);
                    if (complete)
                        values[i] = LeadingInteger(record->Value(key));
                }
                if (!complete)
                    continue;
                for (size_t i = 0; i < kCopiedFields.size(); ++i)
                    gamma->*kCopiedFields[i].second = values[i];
                SetOldMonitorType(gamma);
                gamma->mDI_Index = slot;
                const lutrix::MonitorType type = gamma->GetMonitorType();
                if ((type == lutrix::MonitorType::LCD || type == lutrix::MonitorType::Laptop) &&
                    gamma->mHasBrightness == lutrix::Control::Present) {
                    gamma->mHasBacklight = 1;
                    gamma->mHasBrightness = 0;
                }
                if (claimed)
                    (*claimed)[static_cast<size_t>(slot)] = true;
                return;
            } catch (const std::exception&) {
                // A record that cannot be examined is passed over.
            }
        }
    }
}

} // namespace

void UpdateGamma(Lutrix* gamma) {
    if (gamma)
        Bind(gamma, nullptr);
}

void SetOldMonitorType(Lutrix* gamma) {
    if (!gamma)
        return;
    using lutrix::MonitorType;
    MonitorType type = MonitorType::None;
    switch (gamma->mDisplayType) {
    case 1:
        type = gamma->mDisplayTechnology == 1 ? MonitorType::CRT : MonitorType::LCD;
        break;
    case 2:
        type = MonitorType::Laptop;
        break;
    case 3:
        type = MonitorType::Projector;
        break;
    default:
        break;
    }
    gamma->SetMonitorType(type);
}

void detail::BindDisplays(const LutrixTracker* tracker) {
    if (!tracker)
        return;
    std::vector<bool> claimed(static_cast<size_t>(kRecordSlots), false);
    for (std::shared_ptr<Lutrix> g = tracker->GetFirstGammaObject(); g; g = tracker->GetNextGammaObject(g))
        Bind(g.get(), &claimed);
}

} // namespace DisplayInfo
