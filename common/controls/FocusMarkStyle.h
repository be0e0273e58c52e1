#pragma once

#include <QColor>
#include <QProxyStyle>

class QWidget;

// The desktop's style with a focus mark that shows on the programs' dark grounds as well as on light ones: the mark
// the style draws around the focused control (its dotted or faint frame) becomes a two-pixel line in a colour that
// stands out from the ground behind the control, light on dark and dark on light. Its standard icons are looked up
// when first drawn: windows that make one they never show (a menu bar's overflow button) read no picture for it.
// Radio buttons and check boxes are drawn at least at the style's design size (kIndicatorSize) in the same
// contrasting colour: a hollow ring for each choice and a filled dot inside the chosen one, a hollow square and a bold
// tick inside it when ticked (a bar when partly ticked), so that the choice reads the same way on every ground.
class FocusMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // The least width and height of a radio button's or a check box's indicator, in device-independent pixels.
    static constexpr int kIndicatorSize = 14;

    // Puts the style over the application's current one (once; a second call changes nothing).
    static void Install();

    // The mark's colour in front of that ground.
    static QColor MarkColour(const QColor& ground);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    static void DrawRadioIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget);
    static void DrawCheckIndicator(const QStyleOption* option, QPainter* painter, const QWidget* widget);
};
