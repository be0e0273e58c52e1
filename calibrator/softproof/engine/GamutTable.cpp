#include "calibrator/softproof/engine/GamutTable.h"

#include <algorithm>

namespace softproof {

namespace {

using Interpolation = _cmsInterpFn16;
constexpr cmsUInt32Number kMaxInputs = MAX_INPUT_DIMENSIONS;

// Little CMS's own 16-bit interpolation of a table with one output, by the table's number of inputs: what every
// table of the global context is given.
const std::array<Interpolation, kMaxInputs + 1>& LibraryInterpolations() {
    static const std::array<Interpolation, kMaxInputs + 1> found = [] {
        std::array<Interpolation, kMaxInputs + 1> all{};
        for (cmsUInt32Number inputs = 3; inputs <= kMaxInputs; ++inputs) {
            cmsStage* stage = cmsStageAllocCLut16bit(nullptr, 2, inputs, 1, nullptr);
            if (!stage)
                continue;
            all[inputs] = static_cast<const _cmsStageCLutData*>(cmsStageData(stage))->Params->Interpolation.Lerp16;
            cmsStageFree(stage);
        }
        return all;
    }();
    return found;
}

// What the context's own interpolation of one-output tables records: the first table it interpolates once armed.
struct Capture {
    bool armed = false;
    bool taken = false;
    cmsInterpParams params{};
};

// The library's interpolation, recording the table it is given for the capture of its context.
void Recording(const cmsUInt16Number in[], cmsUInt16Number out[], const cmsInterpParams* p) {
    auto* capture = static_cast<Capture*>(cmsGetContextUserData(p->ContextID));
    if (capture && capture->armed && !capture->taken) {
        capture->params = *p;
        capture->taken = true;
    }
    LibraryInterpolations()[p->nInputs](in, out, p);
}

cmsInterpFunction RecordingFactory(cmsUInt32Number inputs, cmsUInt32Number outputs, cmsUInt32Number flags) {
    cmsInterpFunction chosen;
    chosen.Lerp16 = nullptr; // the library's own
    if (outputs == 1 && inputs >= 3 && inputs <= kMaxInputs && LibraryInterpolations()[inputs] &&
        (flags & (CMS_LERP_FLAGS_FLOAT | CMS_LERP_FLAGS_TRILINEAR)) == 0)
        chosen.Lerp16 = Recording;
    return chosen;
}

cmsPluginInterpolation& RecordingPlugin() {
    static cmsPluginInterpolation plugin = {{cmsPluginMagicNumber, 2060, cmsPluginInterpolationSig, nullptr},
                                            RecordingFactory};
    return plugin;
}

// The node at or below a 16-bit input along an axis of that many cells, as the library's interpolation finds it.
uint32_t NodeOf(uint32_t input, uint32_t cells) {
    const uint32_t scaled = input * cells;
    return (scaled + (scaled + 0x7FFF) / 0xFFFF) >> 16;
}

} // namespace

std::unique_ptr<GamutTable> GamutTable::Take(const std::function<cmsHTRANSFORM(cmsContext)>& make) {
    Capture capture;
    cmsContext context = cmsCreateContext(&RecordingPlugin(), &capture);
    if (!context)
        return nullptr;
    cmsSetLogErrorHandlerTHR(context, [](cmsContext, cmsUInt32Number, const char*) {});
    std::unique_ptr<GamutTable> taken;
    if (cmsHTRANSFORM transform = make(context)) {
        // The transform checks every colour against its table before converting it (a transform without a pixel
        // cache checks none while it is built).
        uint8_t in[8 * cmsMAXCHANNELS] = {}, out[8 * cmsMAXCHANNELS] = {};
        capture.armed = true;
        cmsDoTransform(transform, in, out, 1);
        capture.armed = false;
        const cmsInterpParams& p = capture.params;
        if (capture.taken && p.nOutputs == 1 && p.nInputs >= 3 && p.nInputs <= kMaxInputs && p.Table) {
            size_t entries = 1;
            for (cmsUInt32Number i = 0; i < p.nInputs; ++i)
                entries *= p.nSamples[i];
            taken.reset(new GamutTable);
            const auto* from = static_cast<const cmsUInt16Number*>(p.Table);
            taken->table_.assign(from, from + entries);
            taken->params_ = p;
            taken->params_.ContextID = nullptr;
            taken->params_.Table = taken->table_.data();
            taken->params_.Interpolation.Lerp16 = LibraryInterpolations()[p.nInputs];
        }
        cmsDeleteTransform(transform);
    }
    cmsDeleteContext(context);
    if (!taken || taken->params_.nInputs != 3)
        return taken;

    // The cells of a three-input table, each told by the node at its first corner (the last node along an axis
    // is a cell of its own, which the input 0xFFFF falls in).
    GamutTable& t = *taken;
    const uint32_t* opta = t.params_.opta;
    const uint32_t strides[3] = {opta[2], opta[1], opta[0]};
    const uint32_t* last = t.params_.Domain;
    t.cells_.assign(t.table_.size(), kMixed);
    for (uint32_t x = 0; x <= last[0]; ++x)
        for (uint32_t y = 0; y <= last[1]; ++y)
            for (uint32_t z = 0; z <= last[2]; ++z) {
                cmsUInt16Number low = 0xFFFF, high = 0;
                for (const uint32_t cx : {x, std::min(x + 1, last[0])})
                    for (const uint32_t cy : {y, std::min(y + 1, last[1])})
                        for (const uint32_t cz : {z, std::min(z + 1, last[2])}) {
                            const cmsUInt16Number v = t.table_[cx * strides[0] + cy * strides[1] + cz * strides[2]];
                            low = std::min(low, v);
                            high = std::max(high, v);
                        }
                // The interpolation weighs the corners it reads with weights that add up to one: it gives 0 where
                // they are all 0, and at least 1 where they all are (up to half the range, past which its rounding
                // might take off one).
                t.cells_[x * strides[0] + y * strides[1] + z * strides[2]] =
                    high == 0 ? kInside : (low >= 1 && high <= 0x8000 ? kOutside : kMixed);
            }
    for (int axis = 0; axis < 3; ++axis)
        for (uint32_t v = 0; v < 256; ++v)
            t.eightBit_[axis][v] = NodeOf(v * 257, last[axis]) * strides[axis];
    return taken;
}

void GamutTable::CellsOf(const uint8_t* rgb, size_t count, uint8_t* cells) const {
    if (cells_.empty()) {
        std::fill_n(cells, count, kMixed);
        return;
    }
    // Plain pointers: the cells written might otherwise be taken to overlap the tables read.
    const uint8_t* const table = cells_.data();
    const uint32_t *const red = eightBit_[0].data(), *const green = eightBit_[1].data(),
                          *const blue = eightBit_[2].data();
    for (size_t i = 0; i < count; ++i, rgb += 3)
        cells[i] = table[red[rgb[0]] + green[rgb[1]] + blue[rgb[2]]];
}

void GamutTable::CellsOf(const uint16_t* rgb, size_t count, uint8_t* cells) const {
    if (cells_.empty()) {
        std::fill_n(cells, count, kMixed);
        return;
    }
    const uint8_t* const table = cells_.data();
    const uint32_t* opta = params_.opta;
    const uint32_t strides[3] = {opta[2], opta[1], opta[0]},
                   last[3] = {params_.Domain[0], params_.Domain[1], params_.Domain[2]};
    for (size_t i = 0; i < count; ++i, rgb += 3)
        cells[i] = table[NodeOf(rgb[0], last[0]) * strides[0] + NodeOf(rgb[1], last[1]) * strides[1] +
                         NodeOf(rgb[2], last[2]) * strides[2]];
}

bool GamutTable::Outside(const uint16_t* rgb) const {
    // Inputs past the third are zero, as the transform gives them.
    cmsUInt16Number in[kMaxInputs] = {rgb[0], rgb[1], rgb[2]};
    cmsUInt16Number out[cmsMAXCHANNELS] = {};
    if (params_.nInputs == 3) {
        params_.Interpolation.Lerp16(in, out, &params_);
    } else {
        // Some versions of the library interpolate more inputs by changing the parameters for the while: each
        // interpolation has a copy of its own.
        cmsInterpParams own = params_;
        own.Interpolation.Lerp16(in, out, &own);
    }
    return out[0] >= 1;
}

bool GamutTable::Outside(const uint8_t* rgb) const {
    const uint16_t wide[3] = {static_cast<uint16_t>(rgb[0] * 257), static_cast<uint16_t>(rgb[1] * 257),
                              static_cast<uint16_t>(rgb[2] * 257)};
    return Outside(wide);
}

} // namespace softproof
