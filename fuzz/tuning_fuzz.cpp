// The display tuning record in a profile: the input is the display's whole profile (the tuned vcgt, the backup QV00
// and the record QV01), read as the tuning page reads it, then tuned and switched off again.
#include "fuzz/FuzzWorld.h"

#include "calibrator/tuning/VireoTune.h"
#include "plugins/lutrix/Lutrix.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Finite(const std::vector<double>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString& path = fuzzworld::DisplayProfilePath();
    fuzzworld::WriteFile(path, fuzzworld::Bytes(data, size));
    Lutrix& display = *fuzzworld::Display();

    const bool active = VireoTune::Active(display);
    const QString xml = VireoTune::GetXML(display);
    fuzzworld::Require(!active || !xml.isEmpty(), "an active tuning has a record text");

    VireoTune model;
    std::vector<int64_t> sliders{1, 2, 3, 4};
    std::vector<double> adjustments{5, 6, 7, 8, 9};
    if (!model.TuneValuesLoad(display, sliders, adjustments))
        fuzzworld::Require(sliders == std::vector<int64_t>{1, 2, 3, 4} &&
                               adjustments == std::vector<double>{5, 6, 7, 8, 9},
                           "a record that is not read leaves both lists as passed");
    fuzzworld::Require(Finite(adjustments), "the adjustments read are finite");

    const TuneStatus init = model.InitFromProfile(display);
    fuzzworld::Require(init.ok() == model.IsInitialised(), "a failed initialisation leaves the model untouched");
    fuzzworld::Require(init.ok() || !init.message.isEmpty(), "a failure has a message");
    const double low = model.GetGammaMin(), high = model.GetGammaMax();
    fuzzworld::Require(std::isfinite(low) && std::isfinite(high), "the gamma range is finite");
    if (init.ok()) {
        fuzzworld::Require(low <= 1.0 && 1.0 <= high, "the gamma range holds 1");
        model.AdjustLUT(display, adjustments);
    }

    const QByteArray before = FileBytes(path);
    const TuneStatus removed = VireoTune::Remove(display);
    // Only the reload of the LUT fails after the one save.
    if (!removed.ok() && removed.code != TuneStatus::Code::LUTLoadFailed)
        fuzzworld::Require(FileBytes(path) == before, "a refused switch-off leaves the profile byte for byte");
    fuzzworld::TakeMessages();
    return 0;
}
