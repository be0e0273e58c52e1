#pragma once

namespace lutrix::correction {

// What a correction object computes: one common drive for all channels along the white's tops, each channel to
// its own target curve, or every gray on the target white.
enum class Kind { Gray, PerChannel, GrayBalanced };

} // namespace lutrix::correction
