/*
 * Runs the history window against files placed in the simulated program's history folder and
 * checks what it shows: popup entries, table cells, averages, messages and drawn pixels. Files are
 * written before a window is opened, because opening is what lists the folder and loads an entry.
 * Most tests build the window through the fixture's Open; those about the menu command let App
 * create it, and it is then reached through Globals::gHistory. The static calculations of the
 * window are also called directly, with tables and lists made by hand.
 */
#include "calibrator/history/HistoryWindow.h"

#include "calibrator/core/UtilsWindowPlacement.h"
#include "calibrator/history/AppHistory.h"
#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/HistoryGraphCanvas.h"
#include "calibrator/history/HistoryReader.h"
#include "calibrator/history/tests/HistoryFixture.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "common/controls/CopyPasteTextField.h"
#include "common/records/DisplayInfo.h"
#include "platform/testsupport/MarkupLabels.h"
#include "plugins/lutrix/Lutrix.h"
#include "plugins/lutrix/LutrixTracker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace {

// Owns one window at a time. A reference returned by Open is good only until the next Open or a
// reset of mWindow.
class HistoryWindowTest : public HistoryFixture {
protected:
    void TearDown() override {
        // The window goes before the base takes the program down, as it was handed a plain pointer
        // to the current display.
        mWindow.reset();
        HistoryFixture::TearDown();
    }
    HistoryWindow& Open() {
        // The new window is built before the assignment destroys the old one, so both exist for a
        // moment. A test that needs the old one gone first resets mWindow itself.
        mWindow = std::make_unique<HistoryWindow>(DisplaySession::Program(), Globals::gGamma.get());
        // With this attribute set, Qt would delete the window on close while the unique_ptr still
        // owns it, and it would be deleted twice.
        mWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        return *mWindow;
    }
    static QString Cell(HistoryWindow& w, int row, int column) {
        // A cell without an item reads as an empty text, so a missing row shows up as a failed
        // comparison and not as a crash.
        const QTableWidgetItem* item = w.ListBox1->item(row, column);
        return item ? item->text() : QString();
    }
    // Pixels of the graph canvas in a grab of the whole window, counted by colour.
    static int CountInGraph(HistoryWindow& w, const std::function<bool(QColor)>& match) {
        const QImage image = w.grab().toImage();
        // The canvas geometry is used directly as pixel positions in the grabbed image, which
        // holds while one logical pixel is one image pixel.
        const QRect graph = w.GraphCanvas1->geometry();
        int n = 0;
        // The bottom and right of a QRect are its last row and column, hence the inclusive bounds.
        for (int y = graph.top(); y <= graph.bottom(); ++y)
            for (int x = graph.left(); x <= graph.right(); ++x)
                n += match(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    }
    // A range instead of one exact colour, so blended pixels at the edge of a line still count,
    // while white and the light red grid fail on their red part.
    static bool Green(QColor c) { return c.red() < 60 && c.green() > 150 && c.blue() < 60; }

    std::unique_ptr<HistoryWindow> mWindow;
};

// The white has x = 95.047 / 303.93 = 0.3127 and y = 100 / 303.93 = 0.3290, which the table shows
// as 0.312, 0.329 and 6500K.
const HistoryFixture::RecordTexts kD65 = {"95.047;100;108.883", "41.24;21.26;1.93", "35.76;71.52;11.92",
                                          "18.05;7.22;95.05"};

TEST_F(HistoryWindowTest, LayoutOfTheWindowAndItsControls) {
    HistoryWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), "Vireo History");
    EXPECT_EQ(w.size(), QSize(940, 638));
    EXPECT_TRUE(w.windowFlags() & Qt::Tool);
    // EditField1 lies wholly outside the window, since -183 + 80 is still left of 0. The table and
    // the graph share one area, so the tab decides which of them is seen.
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {w.EditField1, {-183, -12, 80, 22}},          {w.ComboBox1, {55, 85, 456, 20}},
        {w.StaticText5, {55, 128, 781, 20}},          {w.WhiteDeltaYAverage, {71, 510, 238, 20}},
        {w.WhiteDeltaxyAverage, {71, 542, 238, 20}},  {w.BlueDeltaxyAverage, {581, 567, 238, 20}},
        {w.GreenDeltaxyAverage, {581, 542, 238, 20}}, {w.RedDeltaxyAverage, {581, 516, 238, 20}},
        {w.TabPanel1, {55, 156, 816, 345}},           {w.ListBox1, {57, 194, 814, 307}},
        {w.GraphCanvas1, {57, 192, 800, 300}},        {w.ScreenTitle, {55, 63, 781, 20}},
    };
    for (const auto& p : places)
        EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
    EXPECT_EQ(w.TabPanel1->tabText(0), "Luminance Graph");
    EXPECT_EQ(w.TabPanel1->tabText(1), "Detailed Data...");
    EXPECT_EQ(w.ListBox1->columnCount(), 7);
    EXPECT_EQ(w.ScreenTitle->text(), "Select the Display you want the History Information for...");
    // No history folder yet: the popup keeps its "<None>" entry and nothing is loaded.
    EXPECT_EQ(w.ComboBox1->count(), 1);
    EXPECT_EQ(w.ComboBox1->itemText(0), "<None>");
    EXPECT_EQ(w.numRows, 0);

    // The tabs show the graph or the table.
    w.show();
    // A child counts as visible only once its window is shown, so these checks have to come after
    // show.
    EXPECT_TRUE(w.GraphCanvas1->isVisible());
    EXPECT_FALSE(w.ListBox1->isVisible());
    w.TabPanel1->setCurrentIndex(1);
    EXPECT_FALSE(w.GraphCanvas1->isVisible());
    EXPECT_TRUE(w.ListBox1->isVisible());
}

// A display name from a history file is shown as its text: markup in it renders nowhere in the window and opens
// nothing (the rule of the programs' application is not installed here: the window's labels are plain themselves).
TEST_F(HistoryWindowTest, MarkupInADisplayNameIsShownAsText) {
    const QString name = QStringLiteral("<b>Desk</b><img src=\"file:///nonexistent/fifo\">");
    // HistoryText inserts the name as it stands, so it is escaped here to keep the XML sound.
    // Reading the file turns it back into the raw markup that the popup is expected to show.
    WriteBytes(FolderPath() + "/m_History.xml", HistoryText(name.toHtmlEscaped(), {kD65}));
    HistoryWindow& w = Open();
    w.show();
    ASSERT_EQ(w.ComboBox1->currentText(), name);
    EXPECT_EQ(w.StaticText5->text(), "Display Name: " + name);
    EXPECT_EQ(testsupport::MarkupLabels(QStringLiteral("<b>Desk")), QStringList());
}

TEST_F(HistoryWindowTest, OpensOnTheCurrentDisplaysFileThenTheFirstListed) {
    // The Y of 123 marks this file: finding it in the table proves that the current display's file
    // was loaded and not one of the others.
    ASSERT_TRUE(WriteRun({95.047, 123.0, 108.883}));
    const QString folder = FolderPath();
    WriteBytes(folder + "/A_History.xml", HistoryText("Other-1", {kD65, kD65}));
    WriteBytes(folder + "/b_History.XML", HistoryText("Upper-1", {kD65}));
    // Neither this file nor the folder below may turn up in the popup; the expected list of three
    // entries would grow if one did.
    WriteBytes(folder + "/notes.txt", "x");
    QDir(folder).mkdir("old");

    {
        // The reference is kept to this block because the second Open below destroys the window it
        // refers to.
        HistoryWindow& w = Open();
        QStringList entries;
        for (int i = 0; i < w.ComboBox1->count(); ++i)
            entries.append(w.ComboBox1->itemText(i));
        // Each file under the display name it holds.
        const QString current = HistoryReader::ReadFile(CurrentFile()).displayName;
        ASSERT_FALSE(current.isEmpty());
        EXPECT_EQ(entries, (QStringList{"Other-1", "Upper-1", current}));
        EXPECT_EQ(w.ComboBox1->currentText(), current);
        EXPECT_EQ(w.numRows, 1);
        EXPECT_EQ(Cell(w, 0, 1), "123");
        // A listed file whose extension is in capitals loads too.
        w.ComboBox1->setCurrentIndex(1);
        EXPECT_EQ(w.StaticText5->text(), "Display Name: Upper-1");
        EXPECT_EQ(w.numRows, 1);
        EXPECT_EQ(w.filename, folder + "/b_History.XML");
    }
    // With the current display's file gone, the window falls back to the first entry, recognised
    // by its two records.
    ASSERT_TRUE(QFile::remove(CurrentFile()));
    HistoryWindow& w = Open();
    EXPECT_EQ(w.ComboBox1->currentText(), "Other-1");
    EXPECT_EQ(w.numRows, 2);
    EXPECT_TRUE(mMessages.isEmpty());
}

// A record goes to the file of the display the run measured and the window opens on the file of the display it is
// handed, whichever display is the program's current one.
TEST_F(HistoryWindowTest, RecordsAndWindowFollowTheDisplayTheyAreHanded) {
    UseSecondPanel(QStringLiteral("Side"), QRect(1920, 0, 1366, 768));
    // The tracker is set up again so that it finds the panel just added; the count below confirms
    // two displays.
    Globals::gGammaTracker->Initialize(0);
    ASSERT_EQ(Globals::gGammaTracker->GetCount(), 2);
    DisplaySession::Program().MakeCurrent(0);
    // Starting from the current display, the next one of two is the other.
    const std::shared_ptr<Lutrix> other = Globals::gGammaTracker->GetNextGammaObject(Globals::gGamma);
    ASSERT_TRUE(other);
    const QString otherFile = DisplayHistory::HistoryFileName(other.get());
    // If both displays shared one file name, the rest of the test would prove nothing.
    ASSERT_NE(otherFile, DisplayHistory::HistoryFileName(Globals::gGamma.get()));

    ASSERT_TRUE(WriteRun({95.047, 123.0, 108.883}));
    const XYZColor c{1, 1, 1};
    ASSERT_TRUE(DisplayHistory::WriteFile(other.get(), Globals::gSensor.get(), 1, c, {95.0, 77.0, 108.0}, c, c, c, 0,
                                          {}, 0, {}, 0, {}, 0, {}));
    // One record after two writes shows that the second went to the other display's file.
    EXPECT_EQ(HistoryReader::ReadFile(CurrentFile()).records.size(), 1u);
    // Built directly because Open always hands over the current display. It lives on the stack, so
    // it must not be deleted on close either.
    HistoryWindow w(DisplaySession::Program(), other.get());
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(QFileInfo(w.filename).fileName(), otherFile);
    ASSERT_EQ(w.numRows, 1);
    // 77 is the luminance written for the other display; 123 would mean that the current display's
    // file was loaded.
    EXPECT_EQ(Cell(w, 0, 1), "77");
}

// A renamed display's file is listed under its new name, as the other windows name the display; a file no
// connected display owns keeps the name it holds.
TEST_F(HistoryWindowTest, ARenamedDisplayIsListedUnderItsNewName) {
    ASSERT_TRUE(WriteRun({95.047, 123.0, 108.883}));
    WriteBytes(FolderPath() + "/A_History.xml", HistoryText("Other-1", {kD65}));
    const QString held = HistoryReader::ReadFile(CurrentFile()).displayName;
    // The name is set after the record was written, so the file still holds the old one and the
    // window has to get the new name from the connected display.
    DisplayInfo::SetValue(Globals::gGamma.get(), QStringLiteral("DisplayNameUser"), QStringLiteral("Studio Left"));
    // Guards against a display that already bore the new name, with which the test would pass
    // without any lookup.
    ASSERT_NE(held, QStringLiteral("Studio Left"));

    HistoryWindow& w = Open();
    QStringList entries;
    for (int i = 0; i < w.ComboBox1->count(); ++i)
        entries.append(w.ComboBox1->itemText(i));
    EXPECT_EQ(entries, (QStringList{"Other-1", "Studio Left"}));
    EXPECT_EQ(w.ComboBox1->currentText(), "Studio Left");
    EXPECT_EQ(w.StaticText5->text(), "Display Name: Studio Left");
    w.ComboBox1->setCurrentIndex(0);
    EXPECT_EQ(w.StaticText5->text(), "Display Name: Other-1");
}

TEST_F(HistoryWindowTest, PopupNamesTheDisplaysAndTellsAlikeNamesApart) {
    // Equal names get their file's base name in brackets. A blank name or an unreadable file is
    // listed by the base name alone, and a name that occurs once stays as it is.
    const struct {
        const char* file;
        QByteArray bytes;
    } files[] = {
        {"a_History.xml", HistoryText("Same", {kD65})},  {"b_History.xml", HistoryText("Same", {kD65})},
        {"c_History.xml", HistoryText("  ", {kD65})},    {"d_History.xml", "not a history"},
        {"e_History.xml", HistoryText("Other", {kD65})},
    };
    for (const auto& f : files)
        WriteBytes(FolderPath() + "/" + f.file, f.bytes);
    HistoryWindow& w = Open();
    QStringList entries, paths;
    for (int i = 0; i < w.ComboBox1->count(); ++i) {
        entries << w.ComboBox1->itemText(i);
        // The entry's data holds the full path, so loading does not depend on the shown text,
        // which may have been altered to tell names apart.
        paths << QFileInfo(w.ComboBox1->itemData(i).toString()).fileName();
    }
    EXPECT_EQ(entries, (QStringList{"Same (a_History)", "Same (b_History)", "c_History", "d_History", "Other"}));
    EXPECT_EQ(paths,
              (QStringList{"a_History.xml", "b_History.xml", "c_History.xml", "d_History.xml", "e_History.xml"}));
    // The entry's file loads, whatever its text.
    w.ComboBox1->setCurrentIndex(4);
    EXPECT_EQ(w.filename, FolderPath() + "/e_History.xml");
    EXPECT_EQ(w.numRows, 1);
}

TEST_F(HistoryWindowTest, DatesScaleTextsAndTheMenuBarStayClear) {
    // A long date in the second record, so the column has to fit the widest row and not just the
    // first.
    RecordTexts late = kD65;
    late.dateTime = "Wednesday, 22 September 2027 23:59:58";
    WriteBytes(FolderPath() + "/t_History.xml", HistoryText("T-1", {kD65, late}));
    {
        HistoryWindow& w = Open();
        const QFontMetrics metrics(w.ListBox1->font());
        EXPECT_FALSE(w.ListBox1->wordWrap());
        EXPECT_GE(w.ListBox1->columnWidth(0), metrics.horizontalAdvance(Cell(w, 1, 0)) + 6);
        // The other columns take a share of the list width of 814: 17 percent in whole numbers is
        // 138.
        EXPECT_EQ(w.ListBox1->columnWidth(1), 814 * 17 / 100);

        // With a large font the scale texts still end left of the frame: the strip of the plot area under the
        // lowest grid line, left of the axis title, stays white.
        QFont large = w.GraphCanvas1->font();
        large.setPointSize(20);
        w.GraphCanvas1->setFont(large);
        w.show();
        const QImage image = w.GraphCanvas1->grab().toImage();
        int marked = 0;
        // Here the canvas itself was grabbed, so these are canvas coordinates: the strip covers
        // rows 277 to 297 of its 300.
        for (int y = 277; y <= 297; ++y)
            for (int x = 52; x <= 290; ++x)
                marked += image.pixelColor(x, y) == QColor(Qt::white) ? 0 : 1;
        EXPECT_EQ(marked, 0);
        // The fixture's window is gone before the menu command below creates one of its own.
        mWindow.reset();
    }

    // The history command places the window below the main window's menu bar.
    QMainWindow main;
    main.menuBar()->addMenu("File");
    main.resize(1000, 700);
    App::mMainAppWindow = &main;
    Utils::PositionWindowOnThisDevice(&main, Globals::gGamma->GetMonitorHandle(), Utils::ePlacement::Centered);
    main.show();
    App::DoMenuItemHistory(DisplaySession::Program());
    ASSERT_TRUE(Globals::gHistory);
    // The menu bar's place is taken in screen coordinates, the same ones that frameGeometry uses
    // for a top-level window.
    const QRect bar(main.menuBar()->mapToGlobal(QPoint(0, 0)), main.menuBar()->size());
    const QRect history = Globals::gHistory->frameGeometry();
    EXPECT_FALSE(history.intersects(bar)) << history.top() << " " << bar.bottom();
    // QRect's bottom is the last row still inside the bar, so the first free row is one further
    // down.
    EXPECT_EQ(history.top(), bar.bottom() + 1);
    Globals::gHistory->close();
    // Closing only posts the deletion. It is delivered here, while the main window on this test's
    // stack still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The main window is a local object, so the global pointer to it must be cleared before the
    // test returns.
    App::mMainAppWindow = nullptr;
}

TEST_F(HistoryWindowTest, TableCellsAndDriftAverages) {
    // Luminance drift is the mean size of the differences from the first record. For 100, 112.5
    // and 87.5 that is 12.5, where signed differences would cancel to 0; for 100, 125 and 124 it
    // is 24.5, where steps between neighbours would give 13. Shown digits are cut, not rounded:
    // 12.5 appears as 12 and 24.5 as 24. A single record has nothing to compare with and gives
    // N/A.
    const struct {
        const char* what;
        QList<RecordTexts> records;
        QStringList firstRow; // columns 1 to 6 of row 0
        QString deltaY, whiteXY;
    } cases[] = {
        {"one record",
         {kD65},
         {"100", "0.312, 0.329", "6500K", "0.640, 0.329", "0.3, 0.6", "0.150, 0.060"},
         "N/A",
         "N/A"},
        {"luminance drop",
         {kD65, {"95.047;98.5;108.883", "41.24;21.26;1.93", "35.76;71.52;11.92", "18.05;7.22;95.05"}},
         {},
         "1.5",
         ""},
        {"changes either way count by size",
         {kD65,
          {"95.047;112.5;108.883", "1;1;1", "1;1;1", "1;1;1"},
          {"95.047;87.5;108.883", "1;1;1", "1;1;1", "1;1;1"}},
         {},
         "12",
         ""},
        {"large drift",
         {kD65, {"95.047;125;108.883", "1;1;1", "1;1;1", "1;1;1"}, {"95.047;124;108.883", "1;1;1", "1;1;1", "1;1;1"}},
         {},
         "24",
         ""},
        {"D50 white",
         {{"96.422;100;82.521", "1;0;0", "0;1;0", "0;0;1"}},
         {"100", "0.345, 0.358", "5000K", "1, 0", "0, 1", "0, 0"},
         "N/A",
         "N/A"},
        {"a zero reading", {{"0;0;0", "0;0;0", "0;0;0", "0;0;0"}, kD65}, {"0", "-", "-", "-", "-", "-"}, "100", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(FolderPath() + "/t_History.xml", HistoryText("T-1", c.records));
        HistoryWindow& w = Open();
        ASSERT_EQ(w.ComboBox1->currentText(), "T-1");
        EXPECT_EQ(w.numRows, c.records.size());
        EXPECT_EQ(w.aNames.size(), c.records.size());
        EXPECT_EQ(w.StaticText5->text(), "Display Name: T-1");
        EXPECT_EQ(w.ListBox1->horizontalHeaderItem(3)->text(), "White Kelvin");
        // Column 0 holds the date and is left out, so column n is compared with entry n - 1. Cases
        // with an empty list check no cells.
        for (int column = 1; column <= c.firstRow.size(); ++column)
            EXPECT_EQ(Cell(w, 0, column), c.firstRow[column - 1]) << column;
        EXPECT_EQ(w.WhiteDeltaYAverage->text(), "White Delta Y Average: " + c.deltaY);
        // An empty text means that the case makes no statement about the chromaticity average.
        if (!c.whiteXY.isEmpty()) {
            EXPECT_EQ(w.WhiteDeltaxyAverage->text(), "White Delta xy Average: " + c.whiteXY);
        }
        mWindow.reset();
    }
}

TEST_F(HistoryWindowTest, ChromaticityDriftIsMeasuredFromTheOldestRecord) {
    // Drift is the mean distance from the first row. Differences of 0.003 and 0.004 give 0.005. In
    // the second case the distances are 0.01 and 0, so the mean is 0.005, while steps between
    // neighbours would give 0.01. A "-" row is left out of the count too, otherwise the third case
    // would give 0.005 instead of 0.01.
    const struct {
        QStringList cells;
        QString drift;
    } cases[] = {
        {{"0.312, 0.329", "0.315, 0.325"}, "0.005"},
        {{"0.301, 0.329", "0.311, 0.329", "0.301, 0.329"}, "0.005"},
        {{"0.301, 0.329", "-", "0.311, 0.329"}, "0.01"},
        {{"0.312, 0.329"}, "0"},
        {{}, "0"},
    };
    for (const auto& c : cases) {
        // CalcDeltaxy works from the cell texts, so a bare table with only column 2 filled is
        // enough, and no file or window is needed.
        QTableWidget list(static_cast<int>(c.cells.size()), 7);
        for (int row = 0; row < c.cells.size(); ++row)
            list.setItem(row, 2, new QTableWidgetItem(c.cells[row]));
        QString result;
        HistoryWindow::CalcDeltaxy(&list, 2, result);
        EXPECT_EQ(result, c.drift) << c.cells.join(" | ").toStdString();
    }
    // Dividing by 10 leaves room for the last digit: any result from 6500 to 6509 passes.
    EXPECT_EQ(HistoryWindow::XYZ2Kelvin({95.047, 100.0, 108.883}) / 10, 650);
    // Black has a sum of zero to divide by, so it must yield 0; the table shows such a reading as
    // "-".
    EXPECT_EQ(HistoryWindow::XYZ2Kelvin({0, 0, 0}), 0);
    EXPECT_EQ(HistoryWindow::CutText(95.1234, 5), "95.12");
    // The length counts the decimal point as well and the rest is dropped without rounding:
    // 120.5678 becomes 120.5.
    EXPECT_EQ(HistoryWindow::CutText(120.5678, 5), "120.5");
    EXPECT_EQ(HistoryWindow::CutText(100, 5), "100");
}

TEST_F(HistoryWindowTest, DecimalCommaFilesShowTheSameAsDecimalPointFiles) {
    WriteBytes(FolderPath() + "/a_History.xml", HistoryText("P-1", {kD65, kD65}));
    // The first record uses decimal commas with semicolons between the values; the second is in
    // the version 2 form, where commas do both jobs and the repair must come first.
    WriteBytes(FolderPath() + "/b_History.xml",
               HistoryText("P-1", {{"95,047;100;108,883", "41,24;21,26;1,93", "35,76;71,52;11,92", "18,05;7,22;95,05"},
                                   {"95,047,100,000,108,883", "41,24,21,26,1,93", "35,76,71,52,11,92",
                                    "18,05,7,22,95,05", "2"}}));
    HistoryWindow& w = Open();
    QList<QStringList> tables;
    // Both files hold the same display name, so the entries are chosen by position.
    for (int entry = 0; entry < 2; ++entry) {
        w.ComboBox1->setCurrentIndex(entry);
        QStringList cells;
        for (int row = 0; row < w.ListBox1->rowCount(); ++row)
            for (int column = 1; column < 7; ++column)
                cells.append(Cell(w, row, column));
        tables.append(cells);
    }
    // Two rows of six cells. Without this check, two tables that both failed to load would compare
    // as equal.
    EXPECT_EQ(tables[0].size(), 12);
    EXPECT_EQ(tables[0], tables[1]);
    // Entry 4 is column 5 of the first row, the green chromaticity.
    EXPECT_EQ(tables[1][4], "0.3, 0.6");
    EXPECT_TRUE(mMessages.isEmpty());
}

// Under C and German the table and the averages show the locale's decimal mark, lists of numbers a separator that is
// no decimal mark, and every date (the fixed form and the locale forms older files hold) in the locale's short form.
TEST_F(HistoryWindowTest, NumbersAndDatesFollowTheLocale) {
    HistoryFixture::RecordTexts iso = kD65, german = kD65, c = kD65;
    iso.dateTime = QStringLiteral("2026-12-19T14:59:07");
    german.dateTime = QStringLiteral("19.12.26 15:00");
    c.dateTime = QStringLiteral("19 Dec 2026 14:34:50");
    // The differences in luminance are 0 and 1.5, so the mean is 0.75, shown as 0.7 with the last
    // digit cut.
    c.white = QStringLiteral("95.047;98.5;108.883");
    const struct {
        QLocale locale;
        QStringList dates;
        QString whiteXY, deltaY;
    } cases[] = {
        {QLocale::c(), {"19 Dec 2026 14:59:07", "19 Dec 2026 15:00:00", "19 Dec 2026 14:34:50"}, "0.312, 0.329", "0.7"},
        {QLocale(QLocale::German, QLocale::Germany),
         {"19.12.26 14:59", "19.12.26 15:00", "19.12.26 14:34"},
         "0,312; 0,329",
         "0,7"}};
    // A default-constructed QLocale is the current default, kept so that it can be put back at the
    // end.
    const QLocale saved;
    for (const auto& locale : cases) {
        SCOPED_TRACE(locale.locale.name().toStdString());
        // The default locale holds for the whole process and has to be set before the window opens
        // and fills its cells.
        QLocale::setDefault(locale.locale);
        WriteBytes(FolderPath() + "/t_History.xml", HistoryText("T-1", {iso, german, c}));
        HistoryWindow& w = Open();
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Cell(w, row, 0), locale.dates[row]) << row;
        EXPECT_EQ(Cell(w, 0, 2), locale.whiteXY);
        EXPECT_EQ(w.WhiteDeltaYAverage->text(), "White Delta Y Average: " + locale.deltaY);
        QTableWidget list(2, 7);
        list.setItem(0, 2, new QTableWidgetItem(Cell(w, 0, 2)));
        // Column 4 is the red chromaticity, far from the white one above. If the localised texts
        // could not be read back, the drift would come out as 0.
        list.setItem(1, 2, new QTableWidgetItem(Cell(w, 0, 4)));
        QString drift;
        HistoryWindow::CalcDeltaxy(&list, 2, drift);
        EXPECT_NE(drift, QStringLiteral("0")) << "the shown cells read back";
        mWindow.reset();
    }
    // Without this the German locale would stay in force for tests that run later in the same
    // process.
    QLocale::setDefault(saved);
}

TEST_F(HistoryWindowTest, DamagedFilesLoadAsFarAsSoundAndAreReported) {
    const QByteArray whole = HistoryText("P-1", {kD65, kD65, kD65});
    const struct {
        const char* what;
        QByteArray bytes;
        int rows;
    } cases[] = {
        {"cut short", whole.left(whole.lastIndexOf("<Record") + 30), 2},
        {"empty", "", 0},
        {"not XML", "\x01\x02 binary", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = FolderPath() + "/d_History.xml";
        WriteBytes(path, c.bytes);
        // Cleared for each case, so the count below covers just the messages of this one opening.
        mMessages.clear();
        HistoryWindow& w = Open();
        EXPECT_EQ(w.numRows, c.rows);
        EXPECT_EQ(w.aNames.size(), c.rows);
        ASSERT_EQ(mMessages.size(), 1);
        EXPECT_TRUE(mMessages[0].contains(QDir::toNativeSeparators(path)));
        // Opening a damaged file must leave its bytes as they were; what could not be read is
        // still on disk afterwards.
        EXPECT_EQ(ReadBytes(path), c.bytes);
        mWindow.reset();
    }
}

TEST_F(HistoryWindowTest, GraphIsDrawnForEveryRecordCount) {
    {
        HistoryWindow& w = Open();
        w.show();
        // Grid and frame only: white area, light red grid, no points.
        EXPECT_GT(CountInGraph(w, [](QColor c) { return c == QColor(Qt::white); }), 100000);
        // The light red grid is matched exactly, as its lines are expected in this very colour.
        EXPECT_GT(CountInGraph(w, [](QColor c) { return c == QColor(255, 192, 192); }), 1000);
        // Gives meaning to the counts below: with no records there is no green, so green pixels
        // come from the plotted points.
        EXPECT_EQ(CountInGraph(w, Green), 0);
        mWindow.reset();
    }
    for (const int count : {1, 10, 200}) {
        SCOPED_TRACE(count);
        // Each round starts with a fresh file. In the first there is none to remove, so remove
        // fails and count == 1 lets the round go on.
        ASSERT_TRUE(QFile::remove(CurrentFile()) || count == 1);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(WriteRun({95.0, 120.0 + (i % 7) * 30.0, 108.0})); // up to 300 cd/m2 and beyond
        HistoryWindow& w = Open();
        w.show();
        ASSERT_EQ(w.numRows, count);
        const int green = CountInGraph(w, Green);
        // Ten green pixels are asked for each record, but at most 2000, because crosses come to
        // overlap when many share the width: the rounds need 10, 100 and 2000.
        EXPECT_GE(green, 10 * count < 2000 ? 10 * count : 2000);
        // Every cross lies inside the plot area: no green left of the frame.
        const QImage image = w.grab().toImage();
        const QRect graph = w.GraphCanvas1->geometry();
        int leftOfFrame = 0;
        for (int y = graph.top(); y <= graph.bottom(); ++y)
            for (int x = graph.left(); x < graph.left() + 44; ++x)
                leftOfFrame += Green(image.pixelColor(x, y)) ? 1 : 0;
        EXPECT_EQ(leftOfFrame, 0);
        mWindow.reset();
    }
}

// The records of one run (marked alike, as the room-light-switching calibration writes its three levels) take one
// column of the graph; records without a mark, or marked apart, take one each.
TEST(HistoryRunColumns, RecordsOfOneRunShareAColumn) {
    // The result has one column number for each record, starting at 0 without gaps. Neighbours
    // share a number only when their marks are equal and not empty.
    const struct {
        QStringList runs;
        std::vector<qsizetype> columns;
    } cases[] = {
        {{}, {}},
        {{"", "", ""}, {0, 1, 2}},
        {{"", "a", "a", "a", ""}, {0, 1, 1, 1, 2}},
        {{"a", "a", "b", "b"}, {0, 0, 1, 1}},
        {{"a", "", "a"}, {0, 1, 2}}, // a mark seen again later is another run
    };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryWindow::RunColumns(c.runs), c.columns) << c.runs.join(QLatin1Char(',')).toStdString();
}

// A run's mark goes into each of its records and comes back with them: the window reads the three records of a
// room-light run as one column between two ordinary runs.
TEST_F(HistoryWindowTest, ARoomLightRunReadsAsOneRun) {
    const XYZColor black{0.1, 0.1, 0.12}, red{41.2, 21.3, 1.9}, green{35.8, 71.5, 11.9}, blue{18.0, 7.2, 95.0};
    ASSERT_TRUE(WriteRun({95.0, 120.0, 108.0}));
    // X and Z scale with the level, so the three whites differ in luminance but not in
    // chromaticity. The mark passed last is the same for all three, which makes them one run.
    for (const double level : {180.0, 120.0, 90.0})
        ASSERT_TRUE(DisplayHistory::WriteFile(Globals::gGamma.get(), Globals::gSensor.get(), 1, black,
                                              {95.0 * level / 100.0, level, 108.0 * level / 100.0}, red, green, blue, 0,
                                              {}, 0, {}, 0, {}, 0, {}, QStringLiteral("2026-12-27T14:00:00")));
    ASSERT_TRUE(WriteRun({95.0, 121.0, 108.0}));
    HistoryWindow& w = Open();
    // One ordinary record, three of the room-light run and one more ordinary record.
    ASSERT_EQ(w.numRows, 5);
    EXPECT_EQ(HistoryWindow::RunColumns(w.aRuns), (std::vector<qsizetype>{0, 1, 1, 1, 2}));
    w.show();
    // The run's three crosses stand in the middle column, one above the other.
    const QImage image = w.GraphCanvas1->grab().toImage();
    // The plot area begins 50 pixels from the left. Of three columns spread over the rest, the
    // second stands halfway: with a width of 800 that is 50 + 375 = 425.
    const int middle = 50 + (image.width() - 50) / 2;
    int greenRows = 0;
    // One pixel is looked at in each row, so the sum is the number of rows with green at this x,
    // whatever the width of the crosses.
    for (int y = 0; y < image.height(); ++y)
        greenRows += Green(image.pixelColor(middle, y)) ? 1 : 0;
    EXPECT_GT(greenRows, 90); // the upright line from 90 to 180 cd/m2
}

TEST_F(HistoryWindowTest, HistoryCommandKeepsOneWindow) {
    ASSERT_TRUE(WriteRun({95.0, 100.0, 108.0}));
    App::DoMenuItemHistory(DisplaySession::Program());
    // A QPointer becomes null when its object is destroyed, which lets the test tell a closed
    // window from a deleted one.
    QPointer<QWidget> first = Globals::gHistory;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(static_cast<HistoryWindow*>(first.data())->numRows, 1);
    App::DoMenuItemHistory(DisplaySession::Program());
    // A second command while the window is open must keep the same object, not replace it.
    EXPECT_EQ(Globals::gHistory, first);

    ASSERT_TRUE(first->close());
    // The global is cleared by the close itself, ahead of the deletion, so a new command does not
    // pick up a window that is about to go.
    EXPECT_FALSE(Globals::gHistory);
    // No event loop runs in the test, so the posted deletion is delivered by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(WriteRun({95.0, 101.0, 108.0}));
    App::DoMenuItemHistory(DisplaySession::Program());
    ASSERT_TRUE(Globals::gHistory);
    // The new window has read the file afresh, so it shows the record added after the first one
    // was closed.
    EXPECT_EQ(static_cast<HistoryWindow*>(Globals::gHistory.data())->numRows, 2);
    Globals::gHistory->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
