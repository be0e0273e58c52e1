#pragma once

#include <QStringList>

class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace softproof {

// What the soft-proof window takes from a drop: local folders and whatever exists under a name of the five image
// kinds (by extension), a pipe or a device too, which the image list's intake refuses and reports. Anything else in
// the drop is left out; a drop with nothing of these is not accepted at all.
QStringList AcceptedDropItems(const QMimeData& data);
bool AcceptsDrop(const QMimeData& data);

// A drop target's answers: a drag over it is accepted only when it carries something to take; a drop gives the
// accepted items (empty, and the drop refused, when there are none).
void AnswerDrag(QDragMoveEvent* event);
QStringList TakeDrop(QDropEvent* event);

} // namespace softproof
