#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// Printing the calibration information (one page: the current display's summary as the information window shows
// it, the program's logo and the profile overview page's filled gamut chart) and the page set-up the application
// keeps between calls. Page coordinates are points, 72 to the inch.
namespace App {

// The page set-up chosen by the user (a printer at its highest resolution), kept from one call to the next.
extern std::unique_ptr<QPrinter> fPrintSetup;
// The set-up's printable width and height in points, the same in inches, and its resolution; all 0 until a page
// set-up succeeds and again after ClearPrintParms.
extern int64_t fPrinterWidth, fPrinterHeight;
extern double fPageWidthInches, fPageHeightInches;
extern int64_t fPrinterHorizontalDPI, fPrinterVerticalDPI;

// Prints the information page. The window made for the page is never the user's information window
// (Globals::gInfo stays as it is), and it is closed whether the user prints or cancels.
void PrintInformation();
// Makes sure a page set-up exists. With showDialog the page-setup dialog is shown for the kept set-up (made when
// there is none); without it a kept set-up is used as it is, and only when there is none one is made and the
// dialog shown (cancelled: the new set-up is dropped). True when a set-up is in effect: the six numbers are then
// taken from it, otherwise cleared.
bool DoPageSetup(bool showDialog);
// Sets the six printer numbers to 0; the set-up stays.
void ClearPrintParms();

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
PrinterDialog SetPageSetupDialogHook(PrinterDialog dialog);

} // namespace App
