#pragma once

#include "platform/richtext/FTDocument.h"

#include <QImage>
#include <QString>

#include <memory>

class FormattedText;

// The one way the report's page builders add content: a text line or a picture appended at once to a result
// page (16-point text; every paragraph indented one inch; pictures whole at their own size, which the screen
// shows one picture pixel to the device-pixel ratio) and to the full report (14-point text, no indent; a picture
// shrunk as a whole to the printable width of the report's paper where it is wider, and one taller than a
// printable page height at that size cut once into two paragraphs, the second holding the rest). Either target
// may be none. The font is the report's language font.
namespace ParagraphBuilder {

// With a picture the text is ignored. flag is accepted for the callers' sake and changes nothing. A report whose
// printable height holds no whole row of the picture gets the picture whole. A picture with its drawing (what drew
// it, in its pixels) keeps it in both targets, each piece of a cut picture its part: print draws it, so that its
// texts stay texts.
void AppendParagraph(FormattedText* page, double pageSpaceBefore, FormattedText* report, double reportSpaceBefore,
                     const QString& text, const QImage& picture = QImage(), bool flag = false,
                     const std::shared_ptr<const FTPicture::Drawing>& drawing = nullptr);

// The number of picture rows one printable page height of the report holds at the picture's size in the report
// (resolution x height over the width fit, truncated).
int RowsPerPage(const FormattedText& report, const QImage& picture);
// The factor (at most 1) that fits the picture's width into the report's printable width.
double WidthFit(const FormattedText& report, const QImage& picture);

} // namespace ParagraphBuilder
