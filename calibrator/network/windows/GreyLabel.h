#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Gives a control's text the grey of the dark update and consent windows.
void SetGrey(QWidget* control);

// The application icon, 64 x 64, at its place.
QLabel* AppIconLabel(QWidget* parent, const QPoint& topLeft);

// A plain-text label in the grey of the dark update and consent windows, at its place; "\r" in the text breaks
// the line.
QLabel* GreyLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text, bool wordWrap = true);
