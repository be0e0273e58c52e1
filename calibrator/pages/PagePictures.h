#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// The pictures of the wizard pages, by name. A file "pictures/<name>.png" among the shipped resources is used when
// present; otherwise the page's own line drawing of the subject, made at the canvas size. Each picture is made on
// first use and kept.
namespace PagePictures {

QImage Load(const QString& name, const QSize& size);

} // namespace PagePictures
