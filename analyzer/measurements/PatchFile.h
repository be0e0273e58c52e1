#pragma once

// The most patches a colour-accuracy patch file may hold: the test refuses a longer file before it measures, and a
// results document keeps no more samples than this.
namespace accuracy {
constexpr int kMaxPatches = 1024;
} // namespace accuracy
