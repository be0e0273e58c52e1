#include "platform/display/MachineModel.h"

#include <QFile>

namespace display {

QString ReadMachineModel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The firmware field is short; a bounded read keeps a strange file from costing much.
    return QString::fromUtf8(file.read(256)).trimmed();
}

} // namespace display
