#include "calibrator/runs/CompletionSound.h"

#include "platform/framework/Resources.h"

#include <QFileInfo>
#include <QUrl>

#ifdef TAMSIN_HAVE_SOUND
#include <QCoreApplication>
#include <QSoundEffect>
#endif

namespace CompletionSound {

namespace {

std::function<void(const QString&)>& Hook() {
    static std::function<void(const QString&)> hook;
    return hook;
}

#ifdef TAMSIN_HAVE_SOUND
// Made on first use and kept; parented to the application so that it goes with it.
QSoundEffect* Effect() {
    static QSoundEffect* effect = nullptr;
    if (effect == nullptr && QCoreApplication::instance() != nullptr) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(Path()));
    }
    return effect;
}
#endif

} // namespace

QString Path() { return framework::ResourcesFolder() + QStringLiteral("/EndReading.wav"); }

void Play() {
    const QFileInfo file(Path());
    if (!file.isFile() || !file.isReadable())
        return;
    if (Hook()) {
        Hook()(file.filePath());
        return;
    }
#ifdef TAMSIN_HAVE_SOUND
    // A sound that could not be loaded (no device, a bad file) stays silent.
    if (QSoundEffect* effect = Effect(); effect != nullptr && effect->status() != QSoundEffect::Error)
        effect->play();
#endif
}

void SetPlayHook(std::function<void(const QString& path)> hook) { Hook() = std::move(hook); }

} // namespace CompletionSound
