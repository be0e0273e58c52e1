#pragma once

#include <QImage>

class QPainter;

// The report window's painted background: a flat 2F2F2F fill and, over it, a rounded 292929 panel behind the
// pages whose top edge runs through the middle of the tab strip, with a fading three-row shadow under that edge
// and a 202020 outline. Built anew at every paint from the window's size.
namespace ReportBackdrop {

// The backdrop picture for a window of width by height with a tab strip tabHeight high: (width - 20) by
// (height - 65), transparent above the panel's top edge and outside its rounded corners.
QImage Draw_BackDrop(int width, int height, int tabHeight);
// The shadow band: (width - 20) by 3 in 202020 at about 61, 41 and 22 per cent opacity.
QImage Draw_Border_Shadow(int width);
// The whole background into painter: the fill, then the backdrop at (10, 0).
void Paint(QPainter& painter, int width, int height, int tabHeight);

} // namespace ReportBackdrop
