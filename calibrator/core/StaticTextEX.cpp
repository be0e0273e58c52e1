/*
 * Both constructors only forward to QLabel; the link fields keep their defaults.
 */
#include "calibrator/core/StaticTextEX.h"

StaticTextEX::StaticTextEX(QWidget* parent) : QLabel(parent) {}

StaticTextEX::StaticTextEX(const QString& text, QWidget* parent) : QLabel(text, parent) {}
