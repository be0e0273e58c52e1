#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;

// The printer settings that page setup leaves behind for the report's printing.
namespace App {

extern std::shared_ptr<QPrinter> fPrintSetup; // none until the first page setup
extern int64_t fPrinterWidth, fPrinterHeight;
extern int64_t fPrinterHorizontalDPI, fPrinterVerticalDPI;
extern double fPageWidthInches, fPageHeightInches;

// Sets the six page numbers to 0.
void ClearPrintParms();
// With alwaysShow, or without settings: makes the settings object when there is none (at the printer's highest
// resolution) and shows the page-setup dialog on it; without alwaysShow existing settings are taken as they are.
// A cancelled dialog clears the page numbers (and, without alwaysShow, drops a settings object made for it);
// a confirmed one fills them from the settings. True when confirmed or taken.
bool DoPageSetup(bool alwaysShow);
// The settings object, or none before the first page setup.
std::shared_ptr<QPrinter> getPrinter();

// The page-setup dialog runs through this hook; tests answer it instead (an empty function restores the dialog).
using PageSetupHook = std::function<bool(QPrinter& printer)>;
PageSetupHook SetPageSetupHook(PageSetupHook hook);

} // namespace App
