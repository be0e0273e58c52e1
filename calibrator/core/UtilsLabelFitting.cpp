/*
 * Measures caption text and enlarges a label that is too small for it. PainterTextGraphics keeps
 * the chosen font on the painter, so SetTextFont must come before the measurements.
 * ExpandStaticText sets the label's size and style on the context, measures, then grows the label
 * by one line and shifts it together with the controls it captions.
 */
#include "calibrator/core/UtilsLabelFitting.h"

#include "common/controls/StaticTextEX.h"
#include "platform/framework/RuntimeException.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <cmath>
#include <limits>

namespace Utils {

void PainterTextGraphics::SetTextFont(const QString& name, double size, bool bold, bool italic, bool underline) {
    QFont font = name == QLatin1String("System") ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont(name);
    // A font sized in pixels reports -1 as its point size; the font made here then keeps its
    // default size.
    if (size > 0)
        font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    mPainter.setFont(font);
}

double PainterTextGraphics::StringWidth(const QString& text) {
    return QFontMetricsF(mPainter.font(), mPainter.device()).horizontalAdvance(text);
}

double PainterTextGraphics::StringHeight(const QString& text, double wrapWidth) {
    const QFontMetricsF metrics(mPainter.font(), mPainter.device());
    const QRectF room(0, 0, wrapWidth, std::numeric_limits<int>::max() / 2);
    return metrics.boundingRect(room, Qt::TextWordWrap, text).height();
}

double PainterTextGraphics::TextHeight() { return QFontMetricsF(mPainter.font(), mPainter.device()).height(); }

void ExpandStaticText(TextGraphics* g, QLabel* label, bool moveDown) {
    if (!g || !label)
        throw framework::NilObjectException(QStringLiteral("ExpandStaticText: no drawing context or label"));
    const QFont font = label->font();
    g->SetTextFont(QStringLiteral("System"), static_cast<float>(font.pointSizeF()), font.bold(), font.italic(),
                   font.underline());
    const QString text = label->text();
    const double width = label->width();
    const double height = label->height();
    // Both tests must hold: a long text that would fit when wrapped leaves the label as it was.
    if (!(g->StringWidth(text) > width && g->StringHeight(text, width) > height))
        return;

    label->setWordWrap(true);
    const int d = static_cast<int>(std::trunc(g->TextHeight()));
    const int shift = moveDown ? -d : d;
    label->resize(label->width(), label->height() + d);
    // With y 100, height 16 and d 14, the label becomes 30 tall; moving up puts it at 86 with its
    // bottom still at 116, moving down puts it at 114.
    label->move(label->x(), label->y() - shift);

    const auto* captioning = qobject_cast<const StaticTextEX*>(label);
    QWidget* holder = label->parentWidget();
    if (!captioning || !holder)
        return;
    // Only direct children of the label's parent are searched, and the loop does not stop at a
    // match, so a negative LinkCtlIndex shifts a whole control array.
    for (QObject* child : holder->children()) {
        if (child->objectName().compare(captioning->LinkCtl, Qt::CaseInsensitive) != 0)
            continue;
        if (captioning->LinkCtlIndex >= 0) {
            bool numbered = false;
            const qlonglong index = child->property(StaticTextEX::kControlIndexProperty).toLongLong(&numbered);
            if (!numbered || index != captioning->LinkCtlIndex)
                continue;
        }
        if (auto* control = qobject_cast<QWidget*>(child))
            control->move(control->x(), control->y() - shift);
    }
}

} // namespace Utils
