#pragma once

#include <QString>

// The completion sound's player through Qt Multimedia and its audio stack, in a module of its own (see
// platform/modules/ModuleLoader.h) loaded when the sound is first played.
namespace CompletionSound {

struct SoundPlayer {
    static constexpr const char* kModule = "sound";
    static constexpr int kVersion = 1;
    // Plays the sound file at path once and returns at once: loaded on the first call and kept for every later one
    // (the path never changes). A sound that cannot be loaded (no device, a bad file) stays silent.
    void (*play)(const QString& path);
};

} // namespace CompletionSound
