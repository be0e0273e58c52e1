/*
 * Keeps one printer set-up for the whole process and derives the page measurements from it.
 * DoPageSetup makes or reuses fPrintSetup and runs the dialog through RunDialog, where an
 * installed hook takes precedence. It then rewrites all six numbers on success or clears them on
 * failure, so they reflect the latest call.
 */
#include "common/dialogs/PageSetup.h"

#include <QApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include <cmath>
#include <utility>

namespace App {

std::shared_ptr<QPrinter> fPrintSetup;
int64_t fPrinterWidth = 0, fPrinterHeight = 0;
double fPageWidthInches = 0.0, fPageHeightInches = 0.0;
int64_t fPrinterHorizontalDPI = 0, fPrinterVerticalDPI = 0;

namespace {

PageSetupHook gHook;

bool RunDialog(QPrinter& printer) {
    if (gHook)
        return gHook(printer);
    return RunPageSetupDialog(printer, QApplication::activeWindow());
}

// The highest resolution the printer offers.
std::shared_ptr<QPrinter> NewSetup() {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(DefaultPaper());
    return printer;
}

} // namespace

QPageSize DefaultPaper() {
    const QPrinterInfo system = QPrinterInfo::defaultPrinter();
    if (!system.isNull() && system.defaultPageSize().isValid())
        return system.defaultPageSize();
    return QPageSize(QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

void PreparePrinter(QPrinter& printer, const QString& title) {
    printer.setPageSize(DefaultPaper());
    printer.setDocName(title);
}

bool RunPageSetupDialog(QPrinter& printer, QWidget* parent) {
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    QPrintDialog dialog(&printer, parent);
    // The print dialog stands in for page setup here, so its title is looked up in the page-setup
    // dialog's translation context.
    dialog.setWindowTitle(QPageSetupDialog::tr("Page Setup"));
    return dialog.exec() == QDialog::Accepted;
}

void ClearPrintParms() {
    fPrinterWidth = fPrinterHeight = 0;
    fPageWidthInches = fPageHeightInches = 0.0;
    fPrinterHorizontalDPI = fPrinterVerticalDPI = 0;
}

bool DoPageSetup(bool showDialog) {
    bool result = false;
    if (showDialog) {
        if (!fPrintSetup)
            fPrintSetup = NewSetup();
        result = RunDialog(*fPrintSetup);
    } else if (fPrintSetup) {
        result = true;
    } else {
        fPrintSetup = NewSetup();
        result = RunDialog(*fPrintSetup);
        // An unconfirmed new set-up must not stay, or the next call without showDialog would
        // accept it without asking.
        if (!result)
            fPrintSetup.reset();
    }
    if (!result) {
        ClearPrintParms();
        return false;
    }
    // The paintable area leaves out the margins. US letter, 612 x 792 points, with margins of 36
    // gives 540 x 720, hence 7.5 x 10 inches.
    const QRectF paper = fPrintSetup->pageLayout().paintRectPoints();
    fPrinterWidth = int64_t(std::lround(paper.width()));
    fPrinterHeight = int64_t(std::lround(paper.height()));
    fPageWidthInches = double(fPrinterWidth) / 72.0;
    fPageHeightInches = double(fPrinterHeight) / 72.0;
    // QPrinter has a single resolution, which serves both directions.
    fPrinterHorizontalDPI = fPrinterVerticalDPI = fPrintSetup->resolution();
    return true;
}

std::shared_ptr<QPrinter> getPrinter() { return fPrintSetup; }

PageSetupHook SetPageSetupHook(PageSetupHook hook) {
    // After the swap the parameter holds the former hook, which goes back to the caller.
    std::swap(gHook, hook);
    return hook;
}

} // namespace App
