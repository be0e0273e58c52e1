// Stands in for the analysis program in the tests of its start and watch. It takes the hand-off file from the
// folder named by TAMSIN_FAKE_HANDOFF_DIR and writes what it read there into "seen" (left, top, display name and
// sensor mode on lines of their own). With TAMSIN_FAKE_HOLD set it then takes the mutex "PelwinRavel", as the
// analysis program does, and holds it until a file "quit" appears in that folder (at most a minute); otherwise it
// ends at once.
#include "common/prefs/RavelStartup.h"
#include "platform/files/AtomicWrite.h"
#include "platform/framework/NamedMutex.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

int main() {
    const QDir folder(qEnvironmentVariable("TAMSIN_FAKE_HANDOFF_DIR"));
    framework::NamedMutex mutex(QStringLiteral("PelwinRavel"));
    const bool hold = qEnvironmentVariableIsSet("TAMSIN_FAKE_HOLD") && mutex.TryEnter();
    const std::optional<RavelStartup::Handoff> handoff = RavelStartup::Take(folder);
    QByteArray seen = "none";
    if (handoff)
        seen = QString::number(handoff->left).toUtf8() + '\n' + QString::number(handoff->top).toUtf8() + '\n' +
               handoff->displayName.toUtf8() + '\n' + handoff->sensorMode.toUtf8();
    files::WriteAtomic(folder.filePath(QStringLiteral("seen")), seen);
    for (int i = 0; hold && i < 600 && !QFileInfo::exists(folder.filePath(QStringLiteral("quit"))); ++i)
        usleep(100 * 1000);
    return 0;
}
