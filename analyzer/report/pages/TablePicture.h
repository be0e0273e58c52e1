#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class XYChart;

// A table of a report page drawn as a 600-pixel-wide picture with a drop shadow: a grey header row and one row
// per entry, 10-point text with margins of 12 and 2 pixels, the columns widened to the picture's width and the
// picture as tall as the table plus one pixel.
namespace TablePicture {

constexpr int kWidth = 600;
// The number of pixels of the report's 10-point table text.
constexpr int kFontPixels = 13;

// leftColumns: columns whose entry rows are left aligned (the header stays centred).
QImage Draw(const QString& font, const QStringList& header, const QList<QStringList>& rows,
            const std::vector<int>& leftColumns = {});
// The chart Draw renders, for a drawing of it in print.
std::shared_ptr<const XYChart> Chart(const QString& font, const QStringList& header, const QList<QStringList>& rows,
                                     const std::vector<int>& leftColumns = {});

} // namespace TablePicture
