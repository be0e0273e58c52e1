#pragma once

#include <QImage>
#include <QString>

// The pictures of the shared controls, by name: "ProgressBarIncompleteTask", "ProgressBarCurrentTask",
// "ProgressBarCompletedTask" (22 x 22) and "Checkmark" (96 x 94). A file "pictures/<name>.png" in the resources
// folder is used when present; otherwise the control's own drawing of that picture.
namespace ControlPictures {

QImage Load(const QString& name);

} // namespace ControlPictures
