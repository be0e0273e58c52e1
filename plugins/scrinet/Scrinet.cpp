/*
 * Answers questions about displays by asking the display services and the colour management afresh
 * on each call, with no state kept here. Edges are computed in 64-bit integers or doubles, because
 * adding a position and a width in int could overflow. Profile paths use native separators towards
 * the caller and forward slashes towards the colour management.
 */
#include "plugins/scrinet/Scrinet.h"

#include "platform/colormgmt/ColorManagement.h"
#include "platform/colormgmt/DisplayProfile.h"
#include "platform/display/DisplayServices.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace Scrinet {
namespace {

// Area shared by a display and the rectangle [left, left + width) x [top, top + height).
double OverlapArea(const QRect& bounds, double left, double top, double width, double height) {
    const double x0 = std::max<double>(bounds.x(), left);
    const double y0 = std::max<double>(bounds.y(), top);
    const double x1 = std::min<double>(static_cast<double>(bounds.x()) + bounds.width(), left + width);
    const double y1 = std::min<double>(static_cast<double>(bounds.y()) + bounds.height(), top + height);
    // Rectangles that are apart on both axes would otherwise multiply two negative lengths into a
    // positive area.
    if (x1 <= x0 || y1 <= y0)
        return 0.0;
    return (x1 - x0) * (y1 - y0);
}

// Left and top edges count as inside, right and bottom do not, so a point at x = 1920 between two
// adjoining displays belongs to the right one only.
bool HoldsPoint(const QRect& bounds, double x, double y) {
    return x >= bounds.x() && x < static_cast<double>(bounds.x()) + bounds.width() && y >= bounds.y() &&
           y < static_cast<double>(bounds.y()) + bounds.height();
}

} // namespace

void GetRect(uint32_t displayId, int64_t& left, int64_t& top, int64_t& right, int64_t& bottom) {
    const std::optional<display::ActiveDisplay> active = display::DisplayServices::Find(displayId);
    if (!active) {
        left = top = right = bottom = 0;
        return;
    }
    const QRect& bounds = active->bounds;
    left = bounds.x();
    top = bounds.y();
    // QRect::right() is one less than this sum, so the exclusive edge is built from the width.
    right = int64_t{bounds.x()} + bounds.width();
    bottom = int64_t{bounds.y()} + bounds.height();
}

uint32_t DisplayIDForWindow(int64_t left, int64_t top, int64_t width, int64_t height) {
    const std::vector<display::ActiveDisplay> displays = display::DisplayServices::ActiveDisplays();
    const double x = static_cast<double>(left);
    const double y = static_cast<double>(top);
    const double w = static_cast<double>(width);
    const double h = static_cast<double>(height);
    const double centreX = x + w / 2.0;
    const double centreY = y + h / 2.0;
    for (const display::ActiveDisplay& active : displays) {
        if (HoldsPoint(active.bounds, centreX, centreY))
            return active.id;
    }
    uint32_t best = 0;
    double bestArea = 0.0;
    for (const display::ActiveDisplay& active : displays) {
        const double area = OverlapArea(active.bounds, x, y, w, h);
        // The strict comparison keeps the earlier display on a tie and leaves 0 when nothing
        // overlaps.
        if (area > bestArea) {
            bestArea = area;
            best = active.id;
        }
    }
    return best;
}

void GetProfilePath(uint32_t displayId, QString& path) { path = GetProfilePath(displayId); }

QString GetProfilePath(uint32_t displayId) {
    return QDir::toNativeSeparators(colormgmt::AssignedProfilePath(displayId));
}

bool SetProfile(uint32_t displayId, const QString& nativePath) {
    return colormgmt::UseProfile(displayId, QDir::fromNativeSeparators(nativePath));
}

} // namespace Scrinet
