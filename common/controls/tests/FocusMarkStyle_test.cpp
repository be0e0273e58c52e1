#include "common/controls/FocusMarkStyle.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// The pixels of the radio's indicator that are drawn in the mark's colour, and their extent.
struct Marked {
    int count = 0;
    QRect extent;
};

Marked MarkedPixels(const QImage& image, const QRect& indicator, const QColor& ink) {
    Marked marked;
    for (int y = indicator.top(); y <= indicator.bottom(); ++y)
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.lightness() - ink.lightness()) < 60) {
                ++marked.count;
                marked.extent |= QRect(x, y, 1, 1);
            }
        }
    return marked;
}

// On a dark ground and on a light one, a radio's and a check box's indicator are drawn at least at the design size
// in the colour that stands out from the ground, and the chosen (ticked) one is told apart by its inside: the dot or
// the tick fills a good part of it, while the inside of the unchosen ring or square shows the ground alone.
TEST(FocusMarkStyle, IndicatorsShowTheChoiceOnEveryGround) {
    auto style = std::make_unique<FocusMarkStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char* kind;
        QStyle::PixelMetric metric;
        QStyle::SubElement indicator;
        std::function<QAbstractButton*(QWidget*)> make;
    } kinds[] = {
        {"radio", QStyle::PM_ExclusiveIndicatorWidth, QStyle::SE_RadioButtonIndicator,
         [](QWidget* panel) {
             auto* radio = new QRadioButton(panel);
             radio->setAutoExclusive(false);
             return radio;
         }},
        {"check box", QStyle::PM_IndicatorWidth, QStyle::SE_CheckBoxIndicator,
         [](QWidget* panel) { return new QCheckBox(panel); }},
    };
    for (const auto& kind : kinds)
        for (const QColor ground : {QColor(0x2F, 0x2F, 0x2F), QColor(0xEC, 0xEC, 0xEC)}) {
            SCOPED_TRACE(std::string(kind.kind) + " on " + ground.name().toStdString());
            QWidget panel;
            QPalette palette = panel.palette();
            palette.setColor(QPalette::Window, ground);
            panel.setPalette(palette);
            panel.setAutoFillBackground(true);
            panel.resize(60, 30);
            // As the pages place them: a box of 16 by 16.
            QAbstractButton* chosen = kind.make(&panel);
            QAbstractButton* other = kind.make(&panel);
            for (QAbstractButton* button : {chosen, other}) {
                button->setStyle(style.get());
                button->setGeometry(button == chosen ? 2 : 32, 2, 16, 16);
            }
            chosen->setChecked(true);
            EXPECT_GE(style->pixelMetric(kind.metric, nullptr, chosen), FocusMarkStyle::kIndicatorSize);

            const QColor ink = FocusMarkStyle::MarkColour(ground);
            for (QAbstractButton* button : {chosen, other}) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.rect = button->rect();
                const QRect indicator = style->subElementRect(kind.indicator, &option, button);
                const QImage image = button->grab().toImage();
                const Marked marked = MarkedPixels(image, indicator, ink);
                EXPECT_GE(marked.extent.width(), FocusMarkStyle::kIndicatorSize - 2);
                EXPECT_GE(marked.extent.height(), FocusMarkStyle::kIndicatorSize - 2);
                const int inside = MarkedPixels(image, indicator.adjusted(4, 4, -4, -4), ink).count;
                if (button == chosen)
                    EXPECT_GE(inside, 8);
                else
                    EXPECT_EQ(inside, 0);
            }
        }
}

} // namespace
