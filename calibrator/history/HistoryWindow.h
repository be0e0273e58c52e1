#pragma once

#include "common/colour/Types.h"
#include "plugins/lutrix/XYZColor.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <vector>

class CopyPasteTextField;
class DisplaySession;
class HistoryGraphCanvas;
class Lutrix;
class QComboBox;
class QLabel;
class QPainter;
class QTabWidget;
class QTableWidget;

// The calibration history window: a floating tool window of 940 x 638 that lists the history files of the
// history folder in its popup, loads the chosen one into a seven-column record table, shows the display's name
// and five drift averages (each against the oldest record), and draws the records' white luminance as a graph.
// It opens on the history file of the display it is handed, or on the first one listed, and names the files of the
// session's displays as the other windows name those displays. While it shows the file of the session's current
// display it follows the current display to the file of the one made current, when that file is listed. One window
// at a time lives in Globals::gHistory (see App::DoMenuItemHistory in AppHistory.h); closing it empties gHistory
// and destroys it. A file that cannot be read wholly is loaded as far as it is sound, and the user is told why the
// rest is missing.
class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    // The session outlives the window.
    HistoryWindow(const DisplaySession& session, const Lutrix* display, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // ---- Controls, in creation order (window coordinates).
    CopyPasteTextField* EditField1 = nullptr; // outside the visible area; first in the tab order, unused
    QComboBox* ComboBox1 = nullptr;           // the history files by display name; an entry's data is the file's path
    QLabel* StaticText5 = nullptr;            // "Display Name: " and the loaded display's name
    QLabel* Date = nullptr;                   // this and the six labels below are hidden and disabled
    QLabel* WhiteDeltaYAverage = nullptr;
    QLabel* WhiteDeltaxyAverage = nullptr;
    QLabel* Whitexy = nullptr;
    QLabel* WhiteKelvin = nullptr;
    QLabel* Redxy = nullptr;
    QLabel* StaticText11 = nullptr; // beyond the window's right edge
    QLabel* WhiteLuminanceY = nullptr;
    QLabel* Greenxy = nullptr;
    QLabel* Bluexy = nullptr;
    QLabel* BlueDeltaxyAverage = nullptr;
    QLabel* GreenDeltaxyAverage = nullptr;
    QLabel* RedDeltaxyAverage = nullptr;
    QTabWidget* TabPanel1 = nullptr;            // "Luminance Graph" (the graph) and "Detailed Data..." (the table)
    QTableWidget* ListBox1 = nullptr;           // the record table, shown on the second tab
    HistoryGraphCanvas* GraphCanvas1 = nullptr; // the luminance graph, shown on the first tab
    QLabel* ScreenTitle = nullptr;

    // ---- State of the last load.
    QStringList aNames; // each loaded record's white luminance as cut text, "." as decimal mark, file order
    QStringList aRuns;  // each loaded record's run mark, file order (records of one run share a mark)
    // The graph's column of each record: a new column for each run, one for the records in a row that share a
    // non-empty run mark.
    static std::vector<qsizetype> RunColumns(const QStringList& runs);
    int64_t numRows = 0; // records loaded: the graph's number of points
    QString filename;    // the absolute path of the file last chosen
    QFileInfo Document;  // that file

    // ---- Window set-up, run by the constructor in this order.
    void Layout();
    void CreateControls();
    void CreateControls0();
    // Switches the window's own background fill off, fills the popup and loads the current display's history
    // file (or the first one listed).
    void Event_Open();
    // Empties Globals::gHistory.
    void Event_Close();
    // The window's background: App::GetCustomBackColor over (0, 0, width + 1, height + 1).
    void Event_Paint(QPainter& g);
    void GraphCanvas1_Paint(HistoryGraphCanvas& canvas, QPainter& g);
    // The whole graph: white area, light red 25-point grid, black frame, titles and scale, then one green cross
    // per loaded record, evenly spaced across the plot area in file order and joined by a green line. The scale
    // is one point per cd/m2 up to 300 cd/m2; brighter histories scale down by a whole factor so every point
    // shows, and the scale texts follow.
    void DrawGrid(QPainter& g);

    // ---- Listing and loading.
    // Lists every ".xml" file (any letter case) of the history folder in the popup under the display name the file
    // holds (its name without ".xml" when it holds none; with that name added when several files hold the same
    // display name); "<None>" when there is none. Without a history folder the popup keeps what it holds.
    void UpdateNow();
    // Loads the popup's selected entry (when the popup is shown and has a selection) and redraws the graph.
    void ComboBox1_Change(QComboBox* popup);
    // Loads the history file of that popup entry into the table, the labels and the graph data.
    void HandleTargetsPopupHit(int64_t index, const QString& entry);

    // ---- Values.
    static bool FixOldXYZStr(int64_t version, QString& text);
    // x = X / (X + Y + Z), y = Y / (X + Y + Z), Y unchanged; x and y are 0 when the sum is 0.
    static Types::xyYColor XYZ2xyY(const XYZColor& color);
    // Correlated colour temperature by the cubic approximation over CIE 1960 u, v; 0 when the colour has no
    // chromaticity (zero or non-finite sum) or the approximation gives no finite value.
    static int64_t XYZ2Kelvin(const XYZColor& color);
    // The mean xy distance of every row's "x, y" cell in that column from the first row's, as cut text ("0"
    // for none); rows showing "-" (no chromaticity) are left out.
    static void CalcDeltaxy(QTableWidget* list, int64_t column, QString& result);
    // The number's default text ("95.1234", "100"; "." as decimal mark), cut to its first n characters.
    static QString CutText(double value, int n);
    // A cut text as the table and the labels show it, with the user's decimal mark.
    static QString Shown(const QString& cutText);

    // Texts of the load messages (keys "HistoryWindow.<name>").
    static QString kCannotReadFile(const QString& language = {});
    static QString kDamagedFile(const QString& language = {});
    static QString kSkippedRecords(const QString& language = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void TabPanel1_Change(int tab);

    void FollowCurrent();

    const DisplaySession& mSession;
    QString mDisplayFile; // the history file name of the display the window was opened on
    QString mCurrentFile; // that of the session's current display, as the window last saw it
};
