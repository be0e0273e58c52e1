#pragma once

#include "common/dialogs/PageSetup.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class DisplaySession;
class QWidget;

// Printing the calibration information (one page: the current display's summary as the information window shows
// it, the program's logo and the profile overview page's filled gamut chart) on the page set-up the application
// keeps between calls (common/dialogs/PageSetup.h). Page coordinates are points, 72 to the inch.
namespace App {

// Prints the information page of the session's current display. The window made for the page is never the user's
// information window (Globals::gInfo stays as it is), and it is closed whether the user prints or cancels.
void PrintInformation(DisplaySession& session);

// The chart the page carries: the profile overview page's filled gamut chart while that page is the wizard's
// current page, a null picture otherwise (or while the page has drawn none).
QImage InformationChart();

// Where the parts of the page go, for a page of that width and the sizes of the window, the logo and the chart
// (an empty chart size: no chart).
struct PrintLayout {
    QRect information; // the window's place
    QRect logo;        // half the logo's size, flush with the top-right corner
    QRect chart;       // right of the information, keeping its proportions; empty without a chart
    int64_t chartWidth = 0;
};
PrintLayout ComputePrintLayout(double pageWidth, QSize information, QSize logo, QSize chart);

// Draws the page in points onto the painter: the window at (20, 50), the logo and the chart where the layout puts
// them. Null pictures are left out.
void DrawInformationPage(QPainter& g, double pageWidth, QWidget& window, const QImage& logo, const QImage& chart);

// The platform's print and page-setup dialogs: true when the user confirmed. Tests answer through the hooks,
// which may also direct the printer (to a PDF file, say). An empty function restores the platform's dialog.
using PrinterDialog = std::function<bool(QPrinter& printer)>;
PrinterDialog SetPrintDialogHook(PrinterDialog dialog);

} // namespace App
