#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QPageSize;
class QPrinter;
class QString;
class QWidget;

// The page set-up both programs keep between calls: the printer set-up the user chose and the six numbers taken
// from it. Page coordinates are points, 72 to the inch.
namespace App {

// The page set-up chosen by the user (a printer at its highest resolution), kept from one call to the next.
extern std::shared_ptr<QPrinter> fPrintSetup;
// The set-up's printable width and height in points, the same in inches, and its resolution; all 0 until a page
// set-up succeeds and again after ClearPrintParms.
extern int64_t fPrinterWidth, fPrinterHeight;
extern double fPageWidthInches, fPageHeightInches;
extern int64_t fPrinterHorizontalDPI, fPrinterVerticalDPI;

// Makes sure a page set-up exists. With showDialog the page-setup dialog is shown for the kept set-up (made when
// there is none); without it a kept set-up is used as it is, and only when there is none one is made and the
// dialog shown (cancelled: the new set-up is dropped). True when a set-up is in effect: the six numbers are then
// taken from it, otherwise cleared.
bool DoPageSetup(bool showDialog);
// Sets the six printer numbers to 0; the set-up stays.
void ClearPrintParms();
// The kept set-up, or none before the first page setup.
std::shared_ptr<QPrinter> getPrinter();

// The paper a new printer set-up starts with: the default printer's own, else the locale's (US letter where the
// locale measures in US units, A4 elsewhere).
QPageSize DefaultPaper();
// A new printer as both programs print with: the highest resolution, DefaultPaper, and title as the document's
// name (the title a PDF carries).
void PreparePrinter(QPrinter& printer, const QString& title);
// The page-setup dialog for a printer: the platform's for a printer of the system; a PDF printer (no system printer,
// or printing to a file) takes its paper from the print dialog instead, which the platform's page-setup dialog
// cannot serve. True when the user confirmed.
bool RunPageSetupDialog(QPrinter& printer, QWidget* parent);

// The page-setup dialog runs through this hook; tests answer it instead (an empty function restores the dialog).
using PageSetupHook = std::function<bool(QPrinter& printer)>;
PageSetupHook SetPageSetupHook(PageSetupHook hook);

} // namespace App
