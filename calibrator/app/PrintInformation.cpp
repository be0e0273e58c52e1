#include "calibrator/app/PrintInformation.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/FilledGamut.h"
#include "calibrator/tools/Information.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardEnums.h"
#include "calibrator/wizard/WizardSheet.h"
#include "platform/framework/Resources.h"

#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

namespace App {

namespace {

PrinterDialog gPrintDialog;

bool RunPrintDialog(QPrinter& printer) {
    if (gPrintDialog)
        return gPrintDialog(printer);
    QPrintDialog dialog(&printer, mMainAppWindow);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

QImage InformationChart() {
    const auto* main = qobject_cast<const AppDialog*>(mMainAppWindow.data());
    const WizardSheet* sheet = main ? main->PagePanel1() : nullptr;
    if (!sheet || !sheet->CurrentPage() || sheet->CurrentId() != Enums::eWS::CAL_ProfileOverview)
        return {};
    return FilledGamut();
}

namespace {

// The program's logo; a missing file prints no logo.
QImage Logo() { return QImage(framework::ResourcesFolder() + QStringLiteral("/pictures/QVLogo.png")); }

// Draws the widget and its visible children with their texts as text, so that the printed page holds words, not a
// picture of them (a widget rendered straight onto a printer becomes one). The widget's own painting (its ground,
// its rules) goes onto the page as a picture at four times its size; a label's text is drawn in its place with its
// font, colour and alignment.
void DrawAsText(QPainter& g, QWidget& widget, QPoint at) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    if (label && label->pixmap().isNull()) {
        g.setFont(label->font());
        g.setPen(label->palette().color(label->foregroundRole()));
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        g.drawText(QRect(at + label->contentsRect().topLeft(), label->contentsRect().size()), flags, label->text());
        return;
    }
    constexpr int kFine = 4;
    QImage own(widget.size() * kFine, QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    {
        QPainter recorder(&own);
        recorder.scale(kFine, kFine);
        widget.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    }
    g.drawImage(QRect(at, widget.size()), own);
    for (QObject* object : widget.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && child->isVisibleTo(&widget))
            DrawAsText(g, *child, at + child->pos());
    }
}

} // namespace

PrinterDialog SetPrintDialogHook(PrinterDialog dialog) {
    std::swap(gPrintDialog, dialog);
    return dialog;
}

PrintLayout ComputePrintLayout(double pageWidth, QSize information, QSize logo, QSize chart) {
    PrintLayout layout;
    layout.information = QRect(QPoint(20, 50), information);
    const int logoWidth = int(std::trunc(logo.width() * 0.5));
    const int logoHeight = int(std::trunc(logo.height() * 0.5));
    layout.logo = QRect(int(std::trunc(pageWidth)) - logoWidth, 0, logoWidth, logoHeight);
    layout.chartWidth = int64_t(std::trunc(pageWidth - information.width() - 30));
    if (!chart.isEmpty()) {
        const double height = double(layout.chartWidth) / chart.width() * chart.height();
        layout.chart = QRect(information.width() + 30, 80, int(std::max<int64_t>(layout.chartWidth, 0)),
                             int(std::max(0.0, std::trunc(height))));
    }
    return layout;
}

void PrintInformation(DisplaySession& session) {
    // A window of its own, never the one the user may have open (gInfo); drawn, never shown. The print is of the
    // program's current display.
    auto* window = new Information(session);
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->hide();
    window->m_Help1->setVisible(false);
    // Closed on every way out, the cancelled dialog and an error while drawing included.
    const std::unique_ptr<Information, void (*)(Information*)> closer(window, [](Information* w) { w->close(); });

    QPrinter printer(QPrinter::HighResolution);
    App::PreparePrinter(printer, Utils::GetApplicationName() + QStringLiteral(" - ") + window->windowTitle());
    if (!RunPrintDialog(printer))
        return;
    const QImage chart = InformationChart();

    Globals::gPrinting = true;
    struct PrintingScope {
        ~PrintingScope() { Globals::gPrinting = false; }
    } printing;
    QPainter g;
    if (!g.begin(&printer))
        return;
    // One unit is one point, whatever the printer's resolution.
    const double scale = printer.resolution() / 72.0;
    g.scale(scale, scale);
    DrawInformationPage(g, printer.pageLayout().paintRectPoints().width(), *window, Logo(), chart);
    g.end();
}

void DrawInformationPage(QPainter& g, double pageWidth, QWidget& window, const QImage& logo, const QImage& chart) {
    const PrintLayout layout = ComputePrintLayout(pageWidth, window.size(), logo.size(), chart.size());
    g.save();
    g.translate(layout.information.topLeft());
    DrawAsText(g, window, QPoint());
    g.restore();
    if (!logo.isNull())
        g.drawImage(layout.logo, logo);
    if (!chart.isNull() && !layout.chart.isEmpty())
        g.drawImage(layout.chart, chart);
}

} // namespace App
