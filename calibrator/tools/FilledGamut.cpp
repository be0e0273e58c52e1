/*
 * Keeps one replaceable chart source, shared by all callers, and runs it per request.
 */
#include "calibrator/tools/FilledGamut.h"

namespace App {

namespace {
FilledGamutSource gSource;
} // namespace

FilledGamutSource SetFilledGamutSource(FilledGamutSource source) {
    std::swap(gSource, source);
    return source;
}

QImage FilledGamut() { return gSource ? gSource() : QImage(); }

} // namespace App
