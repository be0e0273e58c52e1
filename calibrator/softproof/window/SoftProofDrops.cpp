#include "calibrator/softproof/window/SoftProofDrops.h"

#include "calibrator/softproof/canvas/SoftProofCanvas.h"
#include "calibrator/softproof/engine/ImageKinds.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace softproof {

QStringList AcceptedDropItems(const QMimeData& data) {
    QStringList items;
    if (!data.hasUrls())
        return items;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        // Whatever stands under an image's name goes on to the intake, which says why it refuses a pipe, a device or
        // a file that is not there; so does a link that leads nowhere, whatever its name.
        if (info.isDir() || KindOfFile(path) != ImageKind::None || (info.isSymLink() && !info.exists()))
            items.append(info.absoluteFilePath());
    }
    return items;
}

// One rule for the three drop targets: the preview canvas's.
bool AcceptsDrop(const QMimeData& data) { return SoftProofCanvas::AcceptsDrop(data); }

void AnswerDrag(QDragMoveEvent* event) {
    if (event->mimeData() && AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

QStringList TakeDrop(QDropEvent* event) {
    const QStringList items = event->mimeData() ? AcceptedDropItems(*event->mimeData()) : QStringList();
    if (items.isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
    return items;
}

} // namespace softproof
