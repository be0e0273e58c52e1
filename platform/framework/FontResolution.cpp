#include "platform/framework/FontResolution.h"

#include <QApplication>
#include <QFont>
#include <QtGlobal>

namespace framework {

namespace {
constexpr int kLayoutFontDpi = 72;
constexpr int kDefaultPointSize = 13;
} // namespace

void UseLayoutFontResolution() {
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", QByteArray::number(kLayoutFontDpi));
}

void ApplyLayoutDefaultFont() {
    QFont font = QApplication::font();
    font.setPointSize(kDefaultPointSize);
    QApplication::setFont(font);
}

} // namespace framework
