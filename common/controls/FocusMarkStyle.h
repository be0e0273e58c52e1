#pragma once

#include <QColor>
#include <QProxyStyle>

class QWidget;

// The desktop's style with a focus mark that shows on the programs' dark grounds as well as on light ones: the mark
// the style draws around the focused control (its dotted or faint frame) becomes a two-pixel line in a colour that
// stands out from the ground behind the control, light on dark and dark on light. Its standard icons are looked up
// when first drawn: windows that make one they never show (a menu bar's overflow button) read no picture for it.
class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // Puts the style over the application's current one (once; a second call changes nothing).
    static void Install();

    // The mark's colour in front of that ground.
    static QColor MarkColour(const QColor& ground);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
