/*
 * Plays a sound file when asked, through a test hook if one is set, otherwise through a player
 * module loaded on demand.
 */
#include "calibrator/runs/CompletionSound.h"

#include "calibrator/runs/SoundPlayer.h"
#include "platform/framework/Resources.h"
#include "platform/modules/ModuleLoader.h"

#include <QFileInfo>

namespace CompletionSound {

namespace {

// Returning a reference lets SetPlayHook replace the very function that Play reads.
std::function<void(const QString&)>& Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

} // namespace

QString Path() { return framework::ResourcesFolder() + QStringLiteral("/EndReading.wav"); }

void Play() {
    const QFileInfo file(Path());
    if (!file.isFile() || !file.isReadable())
        return;
    // The hook comes after the file check and before the module is loaded, so a hooked play needs
    // the file but no player module.
    if (Hook()) {
        Hook()(file.filePath());
        return;
    }
    QString why;
    if (const auto* player = modules::Load<SoundPlayer>(&why)) {
        player->play(file.filePath());
        return;
    }
    // Without its module the sound stays silent, and the log says why.
    qWarning("The completion sound is not played: %s", qPrintable(why));
}

void SetPlayHook(std::function<void(const QString& path)> hook) { Hook() = std::move(hook); }

} // namespace CompletionSound
