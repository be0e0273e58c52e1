#pragma once

#include <QImage>
#include <QString>

class FormattedText;

// The one way the report's page builders add content: a text line or a picture appended at once to a result
// page (16-point text; every paragraph indented one inch; pictures fitted, never cut) and to the full report
// (14-point text, no indent; a picture taller than one printable page height cut once into two paragraphs, the
// second holding the rest). Either target may be none. The font is the report's language font.
namespace ParagraphBuilder {

// With a picture the text is ignored. flag is accepted for the callers' sake and changes nothing. A report whose
// printable height holds no whole row of the picture gets the picture whole.
void AppendParagraph(FormattedText* page, double pageSpaceBefore, FormattedText* report, double reportSpaceBefore,
                     const QString& text, const QImage& picture = QImage(), bool flag = false);

// The number of picture rows one printable page height of the report holds (resolution x height, truncated).
int RowsPerPage(const FormattedText& report, const QImage& picture);

} // namespace ParagraphBuilder
