/*
 * Checks how the Information window is printed: the arithmetic that places the parts on a page,
 * the page set-up kept between prints, a whole print into a PDF, the choice of chart, and the
 * pixels drawn. Hooks answer for the print and page set-up dialogs and supply the chart image, so
 * the tests run without a user. The hooks, the kept printer and its numbers live in App and
 * outlive a test, so the fixture's TearDown resets them. The layout arithmetic needs none of that
 * state and is tested without the fixture.
 */
#include "calibrator/app/PrintInformation.h"
#include "calibrator/app/tests/ShellFixture.h"

#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/tools/FilledGamut.h"
#include "calibrator/tools/Information.h"
#include "calibrator/wizard/AppDialog.h"
#include "calibrator/wizard/WizardSheet.h"
#include "platform/testsupport/PdfReadBack.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace {

class PrintInformation : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        StartGlobals();
    }
    // The hooks capture locals of the test or the fixture itself, so they are emptied here before
    // another test could call them with dangling references.
    void TearDown() override {
        App::SetPrintDialogHook({});
        App::SetPageSetupHook({});
        App::SetFilledGamutSource({});
        App::fPrintSetup.reset();
        App::ClearPrintParms();
        delete Globals::gInfo.data();
        // No event loop runs at this point, so windows released with deleteLater would stay.
        // Handling their events now destroys them before the base fixture goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellFixture::TearDown();
    }
    // Counts the top-level Information windows, hidden ones too. Pending deferred deletes are
    // carried out first, so a window that has been closed and is waiting for release is not
    // counted.
    static int InformationWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += qobject_cast<Information*>(w) != nullptr;
        return n;
    }
    QString PdfPath() const { return mHome.Path(QStringLiteral("information.pdf")); }
};

TEST(PrintLayout, PartsOfThePage) {
    struct Case {
        double page;
        QSize info, logo, chart;
        QRect logoRect, chartRect;
        int64_t chartWidth;
    };
    // First case traced: the logo 301 wide halves to 150, rounded down, and starts at 612 - 150 =
    // 462. The information takes 270 from x = 20, and the chart starts 10 past its right edge at
    // 300, which leaves 612 - 300 = 312. Its height keeps the proportions: 200 * 312 / 400 = 156.
    // The chart's top is the logo's unhalved height, 80.
    const Case cases[] = {
        // Logo at half size flush with the top-right corner; the chart fills the width right of the information.
        {612, {270, 544}, {301, 80}, {400, 200}, {462, 0, 150, 40}, {300, 80, 312, 156}, 312},
        // A page exactly 30 wider than the information leaves the chart no width.
        {300, {270, 544}, {300, 80}, {400, 200}, {150, 0, 150, 40}, {300, 80, 0, 0}, 0},
        // Without a chart nothing goes right of the information.
        {612, {270, 544}, {300, 80}, {}, {462, 0, 150, 40}, {}, 312},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const App::PrintLayout layout = App::ComputePrintLayout(c.page, c.info, c.logo, c.chart);
        EXPECT_EQ(layout.information, QRect(QPoint(20, 50), c.info));
        EXPECT_EQ(layout.logo, c.logoRect);
        EXPECT_EQ(layout.chart, c.chartRect);
        // The width left for a chart is reported even when there is no chart: the last case has an
        // empty rectangle but still 312.
        EXPECT_EQ(layout.chartWidth, c.chartWidth);
    }
}

TEST_F(PrintInformation, PageSetupIsKeptAndAskedForAsThePartsSay) {
    int shown = 0;
    bool confirm = true;
    QPrinter* seen = nullptr;
    // The orientation is changed before the answer is given, so a confirmed set-up can be told by
    // its landscape page. The address of the printer is noted to compare it later with the kept
    // one.
    App::SetPageSetupHook([&](QPrinter& printer) {
        ++shown;
        seen = &printer;
        printer.setPageOrientation(QPageLayout::Landscape);
        return confirm;
    });
    // Without a set-up, cancelled: nothing is kept.
    confirm = false;
    // The argument says whether to ask even when a set-up is kept. With false the dialog comes up
    // here just because there is none yet.
    EXPECT_FALSE(App::DoPageSetup(false));
    EXPECT_FALSE(App::fPrintSetup);
    EXPECT_EQ(App::fPrinterWidth, 0);
    // Confirmed once, then reused without a dialog, the numbers refreshed from it.
    confirm = true;
    EXPECT_TRUE(App::DoPageSetup(false));
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(App::fPrintSetup);
    const int64_t width = App::fPrinterWidth;
    EXPECT_GT(width, App::fPrinterHeight); // landscape
    // The page width is counted in 72nds of an inch whatever the printer's resolution, so a width
    // of 792 would be 11 inches.
    EXPECT_DOUBLE_EQ(App::fPageWidthInches, double(width) / 72.0);
    EXPECT_GT(App::fPrinterHorizontalDPI, 72);
    EXPECT_EQ(App::fPrinterVerticalDPI, App::fPrinterHorizontalDPI);
    // Clearing wipes the numbers but not the kept set-up, so the next call can work them out again
    // without a dialog.
    App::ClearPrintParms();
    EXPECT_EQ(App::fPrinterWidth, 0);
    EXPECT_TRUE(App::DoPageSetup(false));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(App::fPrinterWidth, width);
    // Asked for again: the dialog shows the kept set-up; cancelled, the numbers are 0 and the set-up stays.
    confirm = false;
    EXPECT_FALSE(App::DoPageSetup(true));
    EXPECT_EQ(shown, 3);
    // The same object, not an equal copy: changes made in the dialog act on the kept set-up
    // directly.
    EXPECT_EQ(seen, App::fPrintSetup.get());
    EXPECT_EQ(App::fPrinterWidth, 0);
    EXPECT_EQ(App::fPrinterHorizontalDPI, 0);
    EXPECT_TRUE(App::fPrintSetup);
}

// Printing makes an Information window of its own. Globals::gInfo must point to the user's window
// afterwards, and the count must be back at one, whether the dialog was cancelled or confirmed.
TEST_F(PrintInformation, PrintingLeavesTheUsersWindowAloneAndClosesItsOwn) {
    auto* users = new Information(DisplaySession::Program());
    Globals::gInfo = users;
    users->show();
    ASSERT_EQ(InformationWindows(), 1);

    App::SetPrintDialogHook([](QPrinter&) { return false; });
    App::PrintInformation(DisplaySession::Program());
    EXPECT_EQ(InformationWindows(), 1);
    EXPECT_FALSE(QFile::exists(PdfPath()));
    EXPECT_EQ(Globals::gInfo.data(), users);

    // Turning the printer to PDF output inside the hook sends the confirmed print to a file that
    // can be read back.
    App::SetPrintDialogHook([this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        return true;
    });
    App::PrintInformation(DisplaySession::Program());
    EXPECT_EQ(InformationWindows(), 1);
    EXPECT_EQ(Globals::gInfo.data(), users);
    EXPECT_FALSE(Globals::gPrinting);
    QFile pdf(PdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
    // The page holds the summary as text, on the locale's paper, and the document has a title.
    const std::optional<QString> text = testsupport::PdfText(PdfPath());
    if (!text) {
        GTEST_LOG_(INFO) << "pdftotext is not installed: the printed text is not read back";
    } else {
        // The search minds upper and lower case, so "Uncalibrated" does not satisfy the one for
        // "Calibrated"; both rows have to be there.
        for (const QString& line : {QStringLiteral("Uncalibrated"), QStringLiteral("Calibrated")})
            EXPECT_TRUE(text->contains(line)) << line.toStdString() << " in\n" << text->toStdString();
        EXPECT_EQ(testsupport::PdfInfoField(PdfPath(), QStringLiteral("Page size")).value_or(QString()).contains(u"A4"),
                  true);
        EXPECT_EQ(testsupport::PdfInfoField(PdfPath(), QStringLiteral("Title")),
                  Utils::GetApplicationName() + QStringLiteral(" - ") + users->windowTitle());
    }
    // The user's window kept its on-screen colours.
    EXPECT_EQ(users->m_TxtLuminance->palette().color(QPalette::WindowText), QColor(154, 154, 154));
}

TEST_F(PrintInformation, TheChartComesFromTheOverviewPageOnly) {
    QImage chart(40, 20, QImage::Format_RGB32);
    chart.fill(Qt::red);
    App::SetFilledGamutSource([&chart] { return chart; });
    EXPECT_TRUE(App::InformationChart().isNull()); // no main window
    AppDialog window{PageContext{&DisplaySession::Program()}};
    App::mMainAppWindow = &window;
    // The chart source is set throughout, so an empty image here comes from the page being shown
    // and not from a lack of a chart.
    ASSERT_TRUE(window.PagePanel1()->SetCurrentId(12));
    EXPECT_TRUE(App::InformationChart().isNull());
    ASSERT_TRUE(window.PagePanel1()->SetCurrentId(23));
    EXPECT_EQ(App::InformationChart(), chart);
    // The window is a local of this test, so the global pointer is cleared before the window is
    // destroyed.
    App::mMainAppWindow = nullptr;
}

} // namespace

namespace {

TEST_F(PrintInformation, ThePageShowsTheSummaryBlackOnWhiteWithTheLogoAndTheChart) {
    Information window(DisplaySession::Program());
    window.m_Help1->setVisible(false);
    QImage logo(300, 80, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QImage chart(400, 200, QImage::Format_RGB32);
    chart.fill(Qt::red);
    QImage page(612, 792, QImage::Format_RGB32);
    page.fill(Qt::white);
    Globals::gPrinting = true;
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter g(&page);
        App::DrawInformationPage(g, 612, window, logo, chart);
    }
    Globals::gPrinting = false;
    // The points lie close to the edges of the parts: the logo covers x 462 to 611, the chart x
    // 300 to 611 and y 80 to 235. An error of a few pixels in place or size changes a colour.
    EXPECT_EQ(page.pixelColor(611, 0), QColor(Qt::blue));   // logo, top right
    EXPECT_EQ(page.pixelColor(461, 10), QColor(Qt::white)); // left of the half-size logo
    EXPECT_EQ(page.pixelColor(305, 85), QColor(Qt::red));   // chart, right of the summary
    EXPECT_EQ(page.pixelColor(611, 235), QColor(Qt::red));  // 312 wide, 156 high
    EXPECT_EQ(page.pixelColor(305, 237), QColor(Qt::white));
    // The summary: white ground with dark text inside its place.
    EXPECT_EQ(page.pixelColor(22, 52), QColor(Qt::white));
    // Counts dark pixels in the 270 by 544 area of the summary. Asking for more than 500 of its
    // 146880 pixels proves that text was drawn without depending on the font.
    int dark = 0;
    for (int y = 50; y < 50 + 544; ++y)
        for (int x = 20; x < 290; ++x)
            dark += qGray(page.pixel(x, y)) < 80;
    EXPECT_GT(dark, 500);
}

} // namespace
