/*
 * Puts a single lazily chosen backend behind the static display calls, with one mutex around its
 * use. Table calls check their arguments, take the lock and convert between the caller's table
 * size and the display's own. Display lists are fetched under the lock but get their keys after it
 * is released, using the identities remembered as shared. The lookups by id, index and point all
 * start from that finished list, so they depend on the order the backend reports.
 */
#include "platform/display/DisplayServices.h"

#include "platform/display/SharedIdentityStore.h"
#include "platform/display/TransferTable.h"
#include "platform/simulation/World.h"

#include <QPoint>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

namespace display {

namespace {

// Guards gBackend and the calls made through it. It is not recursive: code that holds it must not
// call a DisplayServices function that takes it again.
std::mutex gMutex;
std::unique_ptr<Backend> gBackend;

// An enabled simulation never falls back to the real X server, even when its world fails to load.
// Otherwise X11 is tried when DISPLAY is set, and a null result from it ends at the backend
// without displays.
std::unique_ptr<Backend> ChooseBackend() {
    if (simulation::World::Enabled()) {
        try {
            return MakeVirtualBackend();
        } catch (const std::exception& error) {
            // A world that cannot be loaded leaves the program without displays rather than ending it here.
            qWarning("Simulated displays unavailable: %s", error.what());
            return MakeNoBackend();
        }
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (auto backend = MakeX11Backend())
            return backend;
    }
    return MakeNoBackend();
}

// The backend in use; the caller holds gMutex.
Backend& CurrentBackend() {
    // The choice is made on first use and then stays, also when it was the backend without
    // displays, until SetBackend replaces it.
    if (!gBackend)
        gBackend = ChooseBackend();
    return *gBackend;
}

// Asks the backend directly because its callers already hold gMutex;
// DisplayServices::ActiveDisplays would lock it a second time.
bool IsActive(Backend& backend, uint32_t id) {
    const auto displays = backend.ActiveDisplays();
    return std::any_of(displays.begin(), displays.end(), [id](const ActiveDisplay& d) { return d.id == id; });
}

// The result for a display that offers no table: it does not exist, or it has no video LUT.
int32_t NoTableResult(Backend& backend, uint32_t id) { return IsActive(backend, id) ? kErrorFailure : kErrorNoDisplay; }

} // namespace

// The answer of a backend that does not override this: the depth is not known.
std::optional<int> Backend::OutputBits(uint32_t) { return std::nullopt; }

namespace {

// The identity a display reports: the one its backend gave, else its key.
QString IdentityOf(const ActiveDisplay& d) { return d.identity.isEmpty() ? d.uuid : d.identity; }

} // namespace

// Identities are compared in lower case: "AB", "ab" and "cd" give the set {"ab"}. Displays without
// any identity are passed over, so two of them do not count as sharing one.
QSet<QString> SharedNow(const std::vector<ActiveDisplay>& displays) {
    QSet<QString> seen, shared;
    for (const ActiveDisplay& d : displays) {
        const QString identity = IdentityOf(d).toLower();
        if (identity.isEmpty())
            continue;
        if (seen.contains(identity))
            shared.insert(identity);
        seen.insert(identity);
    }
    return shared;
}

// Two displays with the identity "X1", the first on output "DP-1" and the second without an output
// name, get the keys "DP-1@X1" and "Display-2@X1". An identity that is not shared becomes the key
// itself.
void TellApartSharedIdentities(std::vector<ActiveDisplay>& displays, const QSet<QString>& seenShared) {
    // The identity is fixed before uuid is overwritten. A second pass then starts from the
    // identity again and does not put a connector in front of a key that already has one.
    for (ActiveDisplay& d : displays)
        d.identity = IdentityOf(d);
    // Joining both sets keeps the connector key for a display whose twin has been unplugged. The
    // entries of seenShared must be in lower case to match the lookup below.
    const QSet<QString> shared = SharedNow(displays) | seenShared;
    for (size_t i = 0; i < displays.size(); ++i) {
        ActiveDisplay& d = displays[i];
        d.sharedIdentity = !d.identity.isEmpty() && shared.contains(d.identity.toLower());
        if (!d.sharedIdentity) {
            d.uuid = d.identity;
            continue;
        }
        // The substitute name is the position in the list counted from 1, so it changes when the
        // list order does.
        const QString connector =
            !d.outputName.isEmpty() ? d.outputName : QStringLiteral("Display-%1").arg(static_cast<qulonglong>(i + 1));
        d.uuid = connector + QLatin1Char('@') + d.identity;
    }
}

std::vector<ActiveDisplay> DisplayServices::ActiveDisplays() {
    std::vector<ActiveDisplay> displays;
    {
        // The lock covers only the backend call; the identity store is read and written after it
        // is released.
        std::lock_guard lock(gMutex);
        displays = CurrentBackend().ActiveDisplays();
    }
    // An identity seen shared is kept before the keys are made, so that a display of it keeps its connector's key
    // from now on, also alone.
    for (ActiveDisplay& d : displays)
        d.identity = IdentityOf(d);
    const QSet<QString> now = SharedNow(displays);
    QSet<QString> seen = SharedIdentityStore::Identities();
    // This is a subset test, and an empty set is part of any set. The store is therefore written
    // only when an identity is seen shared that it does not hold yet.
    if (!seen.contains(now)) {
        SharedIdentityStore::Remember(now);
        seen |= now;
    }
    TellApartSharedIdentities(displays, seen);
    return displays;
}

std::optional<ActiveDisplay> DisplayServices::Find(uint32_t id) {
    for (ActiveDisplay& d : ActiveDisplays()) {
        if (d.id == id)
            return std::move(d);
    }
    return std::nullopt;
}

// The position in the backend's order, or -1 when no active display has this id.
int DisplayServices::IndexOf(uint32_t id) {
    const auto displays = ActiveDisplays();
    for (size_t i = 0; i < displays.size(); ++i) {
        if (displays[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The first display in the list counts as the main one; 0 means there is none.
uint32_t DisplayServices::MainDisplay() {
    const auto displays = ActiveDisplays();
    return displays.empty() ? 0 : displays.front().id;
}

// Where bounds overlap, as with mirrored displays, the first in the list wins. A point outside all
// of them gives 0.
uint32_t DisplayServices::DisplayAtPoint(const QPoint& point) {
    for (const ActiveDisplay& d : ActiveDisplays()) {
        if (d.bounds.contains(point))
            return d.id;
    }
    return 0;
}

uint32_t DisplayServices::GammaTableCapacity(uint32_t id) {
    std::lock_guard lock(gMutex);
    return CurrentBackend().GammaTableCapacity(id);
}

int32_t DisplayServices::GetTransferByTable(uint32_t id, uint32_t capacity, float* red, float* green, float* blue,
                                            uint32_t& sampleCount) {
    // Cleared first, so that refused arguments and displays without a table report no samples.
    sampleCount = 0;
    if (!red || !green || !blue || capacity < 2)
        return kErrorIllegalArgument;
    std::lock_guard lock(gMutex);
    Backend& backend = CurrentBackend();
    const uint32_t own = backend.GammaTableCapacity(id);
    if (own == 0)
        return NoTableResult(backend, id);
    // With equal sizes the backend fills the caller's arrays directly, and its result and sample
    // count pass through unchanged.
    if (own == capacity)
        return backend.GetTransferByTable(id, capacity, red, green, blue, sampleCount);

    // The table is read at the display's own size into buffers, so a failed read leaves the
    // caller's arrays untouched. For a display with 1024 entries and a capacity of 256, 1024 are
    // read, 256 are written per channel, and sampleCount becomes 256.
    std::vector<float> r(own, 0.0f), g(own, 0.0f), b(own, 0.0f);
    uint32_t filled = 0;
    const int32_t result = backend.GetTransferByTable(id, own, r.data(), g.data(), b.data(), filled);
    if (result != kSuccess)
        return result;
    const auto copyResampled = [&](const std::vector<float>& source, float* target) {
        const std::vector<float> resampled = TransferTable::Resample(source.data(), own, capacity);
        std::copy(resampled.begin(), resampled.end(), target);
    };
    copyResampled(r, red);
    copyResampled(g, green);
    copyResampled(b, blue);
    sampleCount = capacity;
    return kSuccess;
}

int32_t DisplayServices::SetTransferByTable(uint32_t id, uint32_t size, const float* red, const float* green,
                                            const float* blue) {
    if (!red || !green || !blue || size < 2)
        return kErrorIllegalArgument;
    // Refused before the lock is taken and before any value reaches Clamp or Resample, so a single
    // NaN in one channel leaves the display's table as it was.
    if (TransferTable::HasNaN(red, size) || TransferTable::HasNaN(green, size) || TransferTable::HasNaN(blue, size))
        return kErrorIllegalArgument;
    std::lock_guard lock(gMutex);
    Backend& backend = CurrentBackend();
    const uint32_t own = backend.GammaTableCapacity(id);
    if (own == 0)
        return NoTableResult(backend, id);
    // Works on a copy, which leaves the caller's table unchanged. Values are clamped before
    // resampling, so new entries are computed from limited values.
    const auto prepare = [&](const float* source) {
        std::vector<float> table(source, source + size);
        TransferTable::Clamp(table);
        return size == own ? table : TransferTable::Resample(table.data(), size, own);
    };
    const std::vector<float> r = prepare(red), g = prepare(green), b = prepare(blue);
    return backend.SetTransferByTable(id, own, r.data(), g.data(), b.data());
}

int32_t DisplayServices::SetTransferByFormula(uint32_t id, float redMin, float redMax, float redGamma, float greenMin,
                                              float greenMax, float greenGamma, float blueMin, float blueMax,
                                              float blueGamma) {
    // Infinite limits or a negative gamma would put NaN or infinities into the table.
    for (float v : {redMin, redMax, greenMin, greenMax, blueMin, blueMax}) {
        if (!std::isfinite(v))
            return kErrorIllegalArgument;
    }
    for (float gamma : {redGamma, greenGamma, blueGamma}) {
        // A gamma of 0 is accepted: pow(x, 0) is 1 also for x = 0, which makes the whole ramp
        // equal to its maximum.
        if (!std::isfinite(gamma) || gamma < 0.0f)
            return kErrorIllegalArgument;
    }
    std::lock_guard lock(gMutex);
    Backend& backend = CurrentBackend();
    const uint32_t own = backend.GammaTableCapacity(id);
    if (own == 0)
        return NoTableResult(backend, id);
    const auto ramp = [own](float min, float max, float gamma) {
        std::vector<float> table(own, 0.0f);
        for (uint32_t i = 0; i < own; ++i) {
            // A table with a single entry would divide 0 by 0 here, so its x is set to 0.
            const double x = own > 1 ? static_cast<double>(i) / (own - 1) : 0.0;
            // With min 0.1, max 0.9 and gamma 2, x = 0.5 gives 0.1 + 0.8 * 0.25 = 0.3. A min above
            // max gives a falling ramp. The difference is taken in double, where two finite floats
            // cannot overflow; results outside 0 to 1 are cut off below.
            const double v = min + (static_cast<double>(max) - min) * std::pow(x, static_cast<double>(gamma));
            table[i] = static_cast<float>(std::clamp(v, 0.0, 1.0));
        }
        return table;
    };
    const std::vector<float> r = ramp(redMin, redMax, redGamma);
    const std::vector<float> g = ramp(greenMin, greenMax, greenGamma);
    const std::vector<float> b = ramp(blueMin, blueMax, blueGamma);
    return backend.SetTransferByTable(id, own, r.data(), g.data(), b.data());
}

std::optional<int> DisplayServices::OutputBits(uint32_t display) {
    std::lock_guard lock(gMutex);
    return CurrentBackend().OutputBits(display);
}

QString DisplayServices::MachineModel() {
    std::lock_guard lock(gMutex);
    return CurrentBackend().MachineModel();
}

QString DisplayServices::BackendName() {
    std::lock_guard lock(gMutex);
    return CurrentBackend().Name();
}

// Null makes the next call choose a backend from the environment again. The previous backend is
// destroyed while the lock is held, so its destructor must not call back into DisplayServices.
void DisplayServices::SetBackend(std::unique_ptr<Backend> backend) {
    std::lock_guard lock(gMutex);
    gBackend = std::move(backend);
}

} // namespace display
