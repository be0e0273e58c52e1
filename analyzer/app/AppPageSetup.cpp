/*
 * Keeps one shared printer object and the page numbers derived from it. DoPageSetup either reuses
 * the object or runs the dialog on it, then fills the numbers or clears them, so after it returns
 * false they are all 0.
 */
#include "analyzer/app/AppPageSetup.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include <utility>

namespace App {

std::shared_ptr<QPrinter> fPrintSetup;
int64_t fPrinterWidth = 0, fPrinterHeight = 0;
int64_t fPrinterHorizontalDPI = 0, fPrinterVerticalDPI = 0;
double fPageWidthInches = 0, fPageHeightInches = 0;

namespace {

PageSetupHook gHook;

bool RunDialog(QPrinter& printer) {
    if (gHook)
        return gHook(printer);
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void ClearPrintParms() {
    fPrinterWidth = fPrinterHeight = 0;
    fPrinterHorizontalDPI = fPrinterVerticalDPI = 0;
    fPageWidthInches = fPageHeightInches = 0;
}

bool DoPageSetup(bool alwaysShow) {
    bool confirmed = false;
    if (!alwaysShow && fPrintSetup) {
        confirmed = true;
    } else {
        // Remembers whether this call created the object, since only such an object may be dropped
        // on cancel; settings from an earlier call stay.
        const bool made = !fPrintSetup;
        if (made)
            fPrintSetup = std::make_shared<QPrinter>(QPrinter::HighResolution);
        confirmed = RunDialog(*fPrintSetup);
        // With alwaysShow a new object outlives a cancelled dialog, so a later DoPageSetup(false)
        // takes it without asking.
        if (!confirmed && made && !alwaysShow)
            fPrintSetup.reset();
    }
    if (!confirmed || !fPrintSetup) {
        ClearPrintParms();
        return false;
    }
    // Width and height in points (1/72 inch), as the page's inches are computed from them.
    const QRectF page = fPrintSetup->pageLayout().fullRect(QPageLayout::Point);
    // The casts cut off fractions of a point before the inches are computed. A US Letter page of
    // 612 by 792 points gives 8.5 by 11 inches.
    fPrinterWidth = static_cast<int64_t>(page.width());
    fPrinterHeight = static_cast<int64_t>(page.height());
    fPageWidthInches = static_cast<double>(fPrinterWidth) / 72.0;
    fPageHeightInches = static_cast<double>(fPrinterHeight) / 72.0;
    fPrinterHorizontalDPI = fPrintSetup->resolution();
    fPrinterVerticalDPI = fPrintSetup->resolution();
    return true;
}

std::shared_ptr<QPrinter> getPrinter() { return fPrintSetup; }

PageSetupHook SetPageSetupHook(PageSetupHook hook) {
    std::swap(gHook, hook);
    return hook;
}

} // namespace App
