/*
 * Sizes a tab from its caption and paints it in layers, each covering part of the one before: body
 * colour, lower gradient, white sheen, border, caption. The shape goes into the mask rather than
 * the colours, so the row can later lay the tab over whatever is behind it. Selection, corner size
 * and colours are read from the strip at every drawing, so nothing here has to be refreshed when
 * they change. Index and Position must be up to date before Draw, since they decide the selected
 * look, the rounded corners and the separators.
 */
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeuxTab.h"

#include "analyzer/windows/controls/GraffitiAquaTabPanelDeux.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

// The default font of an off-screen picture's drawing surface.
QFont SurfaceFont() {
    QImage scratch(15, 15, QImage::Format_RGB32);
    QPainter painter(&scratch);
    return painter.font();
}

// The caption's height wrapped at the width: its lines' height (one line for an empty caption).
double WrappedHeight(const QFontMetricsF& metrics, const QString& text, double width) {
    // Empty text has no useful bounding box, so the font's line height stands in and the tab keeps
    // its normal height.
    if (text.isEmpty())
        return metrics.height();
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
}

// A rounded rectangle whose corner arcs are `arc` wide and high.
QPainterPath RoundRect(double left, double top, double width, double height, int arc) {
    QPainterPath path;
    // The arc is a diameter, so the corner radius is half of it: an arc of 7 gives a radius of
    // 3.5.
    if (arc > 0)
        path.addRoundedRect(QRectF(left, top, width, height), arc / 2.0, arc / 2.0);
    else
        path.addRect(QRectF(left, top, width, height));
    return path;
}

void FillMask(QImage& mask, const QPainterPath& shape) {
    QPainter painter(&mask);
    painter.fillPath(shape, Qt::black);
}

// The 1-pixel outline of the rounded rectangle (the last row and column inside it).
void OutlineMask(QImage& mask, double left, double top, double width, double height, int arc) {
    QPainter painter(&mask);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the pen on pixels: at left 0 and width 40 the path runs from
    // 0.5 to 39.5 and stays within columns 0 to 39.
    painter.drawPath(RoundRect(left + 0.5, top + 0.5, width - 1, height - 1, arc));
}

// A vertical 1-pixel line in the picture's colour and in its mask.
void Separator(MaskedPicture& picture, int x, int top, int bottom, const QColor& colour) {
    QPainter image(&picture.Image());
    image.setPen(colour);
    image.drawLine(x, top, x, bottom);
    QPainter mask(&picture.Mask());
    mask.setPen(Qt::black);
    mask.drawLine(x, top, x, bottom);
}

} // namespace

GraffitiAquaTabPanelDeuxTab::GraffitiAquaTabPanelDeuxTab(const QString& caption) { SetText(caption); }

void GraffitiAquaTabPanelDeuxTab::SetText(const QString& caption) {
    mText = caption;
    if (mParent)
        mParent->RequestRepaint();
}

void GraffitiAquaTabPanelDeuxTab::SetParent(GraffitiAquaTabPanelDeux* strip) {
    mParent = strip;
    if (mParent)
        mParent->RequestRepaint();
}

int GraffitiAquaTabPanelDeuxTab::Width() const {
    // The sum is cut to whole pixels: an advance of 43.6 gives 53.
    return int(QFontMetricsF(SurfaceFont()).horizontalAdvance(mText) + 10);
}

int GraffitiAquaTabPanelDeuxTab::Height() const {
    // A caption wraps, and so makes the tab higher, once it is wider than 999 pixels.
    return int(WrappedHeight(QFontMetricsF(SurfaceFont()), mText, 999) + 7);
}

bool GraffitiAquaTabPanelDeuxTab::Selected() const { return mParent && mParent->TabValue() == Index; }

MaskedPicture GraffitiAquaTabPanelDeuxTab::Draw() const {
    const int W = Width(), H = Height();
    const int R = mParent ? mParent->TabBorderRadius() : 0;
    const bool selected = Selected();
    MaskedPicture tab(W, H);
    // Past this point the strip is used without further checks, here and in Draw_Tab_Border.
    if (tab.IsNull() || !mParent)
        return {};
    QImage& mask = tab.Mask();
    const QColor body = selected ? mParent->Color_Tab_Active() : mParent->Color_Tab_Inactive();
    tab.Image().fill(body);

    // The lower half runs from the body colour down to the lightened colour at the bottom edge.
    const int half = H / 2;
    // A tab 1 pixel high has no lower half, and a picture of height 0 could not be painted on. At
    // height 23 the half is 11 rows, drawn from row 12 down.
    if (half > 0) {
        QImage lower(W, half, QImage::Format_RGB32);
        QPainter g(&lower);
        GraffitiAquaTabPanelDeux::Draw_Gradient(g, lower.size(), GraffitiAquaTabPanelDeux::Color_Lighten(body, 150),
                                                body, true);
        g.end();
        QPainter(&tab.Image()).drawImage(0, H - half, lower);
    }

    // The white sheen over the upper 37.5 %: a glow on the first and last tabs, a gloss on the others.
    const bool glow = Position == 0 || Position == 2;
    const int highlightWidth = Position == 1 ? W + 12 : W;
    MaskedPicture highlight(highlightWidth, H);
    if (highlight.IsNull())
        return {};
    {
        QPainter g(&highlight.Mask());
        // These are mask levels on a white picture: 0 shows full white, 170 leaves it one third
        // opaque (1 - 170/255). The glow is strongest inside and weakest at its rim; the gloss is
        // strongest at the top and fades downwards.
        if (glow)
            GraffitiAquaTabPanelDeux::Draw_RoundRectGradient(g, highlight.Mask().size(), QColor(0, 0, 0),
                                                             QColor(170, 170, 170), 0, 0, 10);
        else
            GraffitiAquaTabPanelDeux::Draw_Gradient(g, highlight.Mask().size(), QColor(170, 170, 170), QColor(0, 0, 0),
                                                    true);
    }
    const int highlightX = Position == 0 ? 3 : Position == 2 ? -3 : Position == 3 ? 3 : 0;
    {
        QPainter g(&tab.Image());
        // The highlight is as high as the tab but is moved up by 0.625 of that height, so its
        // lower end is what remains visible: at height 24 it moves up 15 and covers rows 0 to 8.
        g.drawImage(QPointF(highlightX, -(2.5 * (H / 4.0))), highlight.Composed());
    }

    // The body's shape: outside it the tab is transparent, which rounds the row's outer corners.
    switch (Position) {
    case 0:
        // The shape is R wider than the tab, so its right corners fall outside the picture and the
        // left ones alone are rounded. The last tab mirrors this by starting at -R.
        FillMask(mask, RoundRect(0, 0, W + R, H, R));
        break;
    case 2:
        FillMask(mask, RoundRect(-R, 0, W + R, H, R));
        break;
    case 3:
        FillMask(mask, RoundRect(0, 0, W, H, R));
        break;
    default:
        FillMask(mask, RoundRect(0, 0, W + 1, H, 0));
        break;
    }

    // The border passes through its own mask, so its lines reach the tab and the rest of its
    // gradient does not. The tab's mask stays as the shape set it.
    const MaskedPicture border = Draw_Tab_Border();
    if (!border.IsNull())
        border.DrawOnto(tab.Image(), {0, 0});

    // Opened after the border is drawn, because an image accepts one active painter at a time and
    // DrawOnto opens its own.
    QPainter g(&tab.Image());
    g.setPen(selected ? mParent->Color_Text_Active() : mParent->Color_Text_Inactive());
    const QFontMetricsF metrics(g.font());
    const int w = int(metrics.horizontalAdvance(mText));
    // The extra pixel makes up for the cut fraction: a caption 43.6 wide is measured at 44, where
    // at 43 its last word would wrap.
    const int h = int(WrappedHeight(metrics, mText, w + 1));
    // The point is the text's baseline, hence the ascent added to the centred top.
    g.drawText(QPointF(int(W / 2.0 - w / 2.0), int(H / 2.0 - h / 2.0 + metrics.ascent())), mText);
    return tab;
}

MaskedPicture GraffitiAquaTabPanelDeuxTab::Draw_Tab_Border() const {
    const int W = Width(), H = Height();
    const int R = mParent->TabBorderRadius();
    const bool selected = Selected();
    MaskedPicture border(W, H);
    if (border.IsNull())
        return border;
    QImage& mask = border.Mask();
    {
        QPainter g(&border.Image());
        // The gradient covers the whole picture; the mask, still fully transparent, is then opened
        // where a line belongs.
        GraffitiAquaTabPanelDeux::Draw_Gradient(
            g, border.Image().size(), QColor(82, 82, 82),
            selected ? mParent->Color_Tab_Border_Active() : mParent->Color_Tab_Border_Inactive(), true);
    }
    const QColor active = mParent->Color_Tab_Active();
    const int value = mParent->TabValue();
    switch (Position) {
    case 0:
        OutlineMask(mask, 0, 0, W + R, H, R);
        // The outline runs past the right edge and leaves that side open. A selected tab closes it
        // in its body colour, from row 1 to H - 2 so that the top and bottom border lines stay
        // whole.
        if (selected)
            Separator(border, W - 1, 1, H - 2, active);
        break;
    case 1: {
        {
            QPainter m(&mask);
            m.setPen(Qt::black);
            m.drawLine(0, 0, W, 0);
            m.drawLine(0, H - 1, W, H - 1);
        }
        const QColor line =
            selected ? active : GraffitiAquaTabPanelDeux::Color_Darken(mParent->Color_Tab_Inactive(), 15);
        // Next to the selected tab the line is left out, as that tab draws the shared edge itself:
        // with TabValue 2, tab 1 omits its right line and tab 3 its left one.
        if (value != Index - 1)
            Separator(border, 0, 1, H - 2, line);
        if (value != Index + 1)
            Separator(border, W - 1, 1, H - 2, line);
        break;
    }
    case 2:
        OutlineMask(mask, -R, 0, W + R, H, R);
        if (selected)
            Separator(border, 0, 1, H - 2, active);
        break;
    default:
        OutlineMask(mask, 0, 0, W, H, R);
        break;
    }
    return border;
}
