#include "platform/framework/DeferredIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QIcon TwoSizes() {
    QIcon icon;
    QPixmap small(16, 16);
    small.fill(Qt::red);
    QPixmap large(32, 32);
    large.fill(Qt::blue);
    icon.addPixmap(small);
    icon.addPixmap(large);
    return icon;
}

QImage Painted(const QIcon& icon, const QRect& place, QIcon::Mode mode) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, place, Qt::AlignCenter, mode);
    return image;
}

// Until it is drawn, measured or asked about, nothing is made; then it is made once for every copy, and it draws,
// measures and scales as the icon it stands for.
TEST(DeferredIcon, IsMadeOnceWhenFirstUsedAndActsAsTheIconMade) {
    int made = 0;
    const QIcon deferred = framework::DeferredIcon([&made] {
        ++made;
        return TwoSizes();
    });
    const QIcon copy = deferred;
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 1);
    const QIcon direct = TwoSizes();
    for (const QRect place : {QRect(0, 0, 16, 16), QRect(2, 3, 32, 32), QRect(0, 0, 24, 20)})
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected})
            EXPECT_EQ(Painted(deferred, place, mode), Painted(direct, place, mode)) << place.width() << ' ' << mode;
    EXPECT_EQ(deferred.availableSizes(), direct.availableSizes());
    EXPECT_EQ(deferred.actualSize(QSize(24, 24)), direct.actualSize(QSize(24, 24)));
    EXPECT_EQ(deferred.pixmap(QSize(32, 32)).toImage(), direct.pixmap(QSize(32, 32)).toImage());
    EXPECT_EQ(made, 1);
}

// A copy that is changed changes alone; an icon made from nothing is null.
TEST(DeferredIcon, ACopyChangedChangesAloneAndNothingMadeIsNull) {
    const QIcon deferred = framework::DeferredIcon(TwoSizes);
    QIcon changed = deferred;
    QPixmap huge(64, 64);
    huge.fill(Qt::green);
    changed.addPixmap(huge);
    EXPECT_EQ(changed.availableSizes().size(), 3);
    EXPECT_EQ(deferred.availableSizes().size(), 2);
    EXPECT_TRUE(framework::DeferredIcon([] { return QIcon(); }).isNull());
    EXPECT_TRUE(framework::DeferredIcon(nullptr).isNull());
}

} // namespace
