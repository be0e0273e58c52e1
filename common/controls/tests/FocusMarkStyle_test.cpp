#include "common/controls/FocusMarkStyle.h"

#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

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

// On a dark ground and on a light one, a radio's indicator is drawn at least at the design size in the colour that
// stands out from the ground, and the chosen one is told apart by a filled centre: the unchosen one is a hollow
// ring whose centre shows the ground.
TEST(FocusMarkStyle, RadioIndicatorsShowTheChoiceOnEveryGround) {
    auto style = std::make_unique<FocusMarkStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QColor ground : {QColor(0x2F, 0x2F, 0x2F), QColor(0xEC, 0xEC, 0xEC)}) {
        SCOPED_TRACE(ground.name().toStdString());
        QWidget panel;
        QPalette palette = panel.palette();
        palette.setColor(QPalette::Window, ground);
        panel.setPalette(palette);
        panel.setAutoFillBackground(true);
        panel.resize(60, 30);
        QRadioButton chosen(&panel);
        QRadioButton other(&panel);
        for (QRadioButton* radio : {&chosen, &other}) {
            radio->setStyle(style.get());
            radio->setAutoExclusive(false);
            radio->setGeometry(radio == &chosen ? 2 : 32, 2, 24, 24);
        }
        chosen.setChecked(true);
        EXPECT_GE(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &chosen),
                  FocusMarkStyle::kRadioIndicatorSize);

        const QColor ink = FocusMarkStyle::MarkColour(ground);
        for (QRadioButton* radio : {&chosen, &other}) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.rect = radio->rect();
            const QRect indicator = style->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
            const QImage image = radio->grab().toImage();
            const Marked marked = MarkedPixels(image, indicator, ink);
            EXPECT_GE(marked.extent.width(), FocusMarkStyle::kRadioIndicatorSize - 2);
            EXPECT_GE(marked.extent.height(), FocusMarkStyle::kRadioIndicatorSize - 2);
            const QColor centre = image.pixelColor(indicator.center());
            if (radio == &chosen)
                EXPECT_LT(std::abs(centre.lightness() - ink.lightness()), 60) << centre.name().toStdString();
            else
                EXPECT_LT(std::abs(centre.lightness() - ground.lightness()), 30) << centre.name().toStdString();
        }
    }
}

} // namespace
