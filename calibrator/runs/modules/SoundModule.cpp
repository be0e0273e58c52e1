// The sound module: Qt Multimedia with its audio stack, loaded when the completion sound is first played.
#include "calibrator/runs/SoundPlayer.h"
#include "platform/modules/ModuleLoader.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

namespace CompletionSound {

namespace {

// Made on first use and kept; parented to the application so that it goes with it.
void Play(const QString& path) {
    static QSoundEffect* effect = nullptr;
    if (effect == nullptr && QCoreApplication::instance() != nullptr) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect != nullptr && effect->status() != QSoundEffect::Error)
        effect->play();
}

const SoundPlayer kPlayer{&Play};

} // namespace

} // namespace CompletionSound

TAMSIN_MODULE_ENTRY(CompletionSound::SoundPlayer, CompletionSound::kPlayer)
