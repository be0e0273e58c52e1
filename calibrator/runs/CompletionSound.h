#pragma once

#include <QString>

#include <functional>

// The sound the measuring windows play when a run completes: "EndReading.wav" of the resources folder, loaded on
// first use and kept for every later use. Where the sound cannot be played (its module missing, no audio device,
// the file missing or unreadable) nothing is played and nothing fails; a missing module is logged.
namespace CompletionSound {

// The file that is played.
QString Path();
// Plays the sound once; returns at once.
void Play();
// Tests see each play through this hook instead of hearing it (the path of the file that would be played); an
// empty function restores playback.
void SetPlayHook(std::function<void(const QString& path)> hook);

} // namespace CompletionSound
