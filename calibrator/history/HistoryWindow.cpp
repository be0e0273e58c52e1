/*
 * Shows one calibration history file at a time, as a luminance graph or a table, with drift
 * averages below. UpdateNow fills the combo box with the files, and a change of entry goes through
 * ComboBox1_Change to HandleTargetsPopupHit, which reads the file, fills the table and keeps the
 * luminance texts and run marks in aNames and aRuns for DrawGrid to paint. The averages are
 * computed from the cut texts, not from the raw records, so they match what the table shows.
 * FollowCurrent moves the window to the session's new display while it shows the file of the
 * previous one.
 */
#include "calibrator/history/HistoryWindow.h"

#include "calibrator/history/DisplayHistory.h"
#include "calibrator/history/HistoryGraphCanvas.h"
#include "calibrator/history/HistoryReader.h"
#include "calibrator/state/App.h"
#include "calibrator/state/DisplaySession.h"
#include "calibrator/state/Globals.h"
#include "calibrator/texts/HistoryStrings.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/controls/CopyPasteTextField.h"
#include "platform/framework/CheckedNumber.h"
#include "platform/framework/MessageBox.h"
#include "platform/l10n/LocaleForms.h"
#include "platform/l10n/Localization.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// In order: date, white luminance, white xy, Kelvin, red xy, green xy, blue xy.
// HandleTargetsPopupHit passes 2, 4, 5 and 6 to CalcDeltaxy as plain numbers, so a new order has
// to be carried over there.
constexpr int kColumns = 7;
// Characters kept of a number, the decimal mark included: 0.312713 is kept as "0.312".
constexpr int kCut = 5;
const QColor kLabelColour(154, 154, 154);
// Does not split into two numbers, by which CalcDeltaxy knows a row without chromaticity.
const QString kNoValue = QStringLiteral("-");

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // display names come from history files
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kLabelColour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The font, made smaller where needed so that the text drawn from x on that device ends before maxRight.
QFont FittingFont(const QFont& font, const QPaintDevice* device, const QString& text, int x, int maxRight) {
    QFont fitted = font;
    while (x + QFontMetrics(fitted, device).horizontalAdvance(text) > maxRight) {
        // A QFont has either a point size or a pixel size, and the other one reads as -1, so only
        // the branch matching the font's own unit runs. At the smallest size the loop stops even
        // when the text is still too wide.
        if (fitted.pointSizeF() > 1.5)
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        else if (fitted.pixelSize() > 2)
            fitted.setPixelSize(fitted.pixelSize() - 1);
        else
            break;
    }
    return fitted;
}

// Text at a baseline; with a wrap width it is broken into lines no wider than that, between words and, where one
// word is wider, between characters, each further line one line height lower.
void DrawText(QPainter& g, const QString& text, int x, int baseline, int wrapWidth = 0) {
    if (wrapWidth <= 0) {
        g.drawText(x, baseline, text);
        return;
    }
    const QFontMetrics metrics(g.font());
    const auto fits = [&metrics, wrapWidth](const QString& s) { return metrics.horizontalAdvance(s) <= wrapWidth; };
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        // The word that did not fit starts on a new line and is laid out character by character.
        // Its last piece stays in line, so the next word can still join it.
        line.clear();
        for (const QChar c : word) {
            // A line takes at least one character even when that alone is wider than the wrap
            // width; without the isEmpty test empty lines would be added.
            if (!line.isEmpty() && !fits(line + c)) {
                lines.append(line);
                line.clear();
            }
            line += c;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    for (qsizetype i = 0; i < lines.size(); ++i)
        g.drawText(x, baseline + static_cast<int>(i) * metrics.lineSpacing(), lines.at(i));
}

// Mean-value texts of the average labels.
QString LuminanceDriftText(double mean) {
    if (mean == 0.0)
        return QStringLiteral("0");
    // Means are cut, not rounded: 3.46 gives 3.4, and from 10 on the decimals go, so 12.7 gives
    // 12.
    if (mean < 10.0)
        return HistoryWindow::Shown(HistoryWindow::CutText(mean, 3));
    return QString::number(std::floor(mean), 'f', 0);
}

QString ChromaticityDriftText(double mean) {
    return mean == 0.0 ? QStringLiteral("0") : HistoryWindow::Shown(HistoryWindow::CutText(mean, kCut));
}

// A shown number read back ("." or the user's decimal mark).
double ReadShown(const QString& text) { return HistoryReader::ReadNumber(text); }

bool HasChromaticity(const XYZColor& c) {
    // x and y are divided by this sum, so black (0, 0, 0) has no chromaticity. XYZ2xyY and
    // XYZ2Kelvin test the same condition.
    const double sum = c.X + c.Y + c.Z;
    return std::isfinite(sum) && sum != 0.0;
}

QString xyCell(const XYZColor& colour) {
    if (!HasChromaticity(colour))
        return kNoValue;
    const Types::xyYColor xy = HistoryWindow::XYZ2xyY(colour);
    // CalcDeltaxy takes the cell apart again at l10n::ListSeparator, so both numbers must be
    // joined as a list here.
    return l10n::ShownList({HistoryWindow::Shown(HistoryWindow::CutText(xy.x, kCut)),
                            HistoryWindow::Shown(HistoryWindow::CutText(xy.y, kCut))});
}

// A connected display's file goes by the name the user gave that display, as in the other windows, even when its
// records were written under an earlier one; any other file by the display name it holds.
QString ShownDisplayName(const LutrixTracker* list, const QString& path,
                         const std::optional<QString>& held = std::nullopt) {
    const QString given = DisplayHistory::DisplayNameOfFile(list, QFileInfo(path).fileName());
    if (!given.isEmpty())
        return given;
    // Without a held name the whole file is read just for its DisplayName. HandleTargetsPopupHit
    // has already read the file and passes the name in, which avoids a second read.
    return (held ? *held : HistoryReader::ReadFile(path).displayName).trimmed();
}

} // namespace

HistoryWindow::HistoryWindow(const DisplaySession& session, const Lutrix* display, QWidget* parent)
    : QWidget(parent), mSession(session), mDisplayFile(DisplayHistory::HistoryFileName(display)),
      mCurrentFile(DisplayHistory::HistoryFileName(session.Current().get())) {
    // The controls must exist before Event_Open, which fills the combo box and loads a file into
    // the table and labels.
    Layout();
    CreateControls();
    Event_Open();
    connect(&mSession, &DisplaySession::currentChanged, this, &HistoryWindow::FollowCurrent);
}

void HistoryWindow::FollowCurrent() {
    const QString shown = QFileInfo(filename).fileName();
    // Compared before mCurrentFile is replaced, since it still names the display that was current
    // until now. With A current and shown, a switch to B loads B's file; if the user has picked C
    // meanwhile, C stays. When B has no entry in the list, the shown file stays as well.
    const bool followed = !shown.isEmpty() && shown == mCurrentFile;
    mCurrentFile = DisplayHistory::HistoryFileName(mSession.Current().get());
    if (!followed || mCurrentFile == shown)
        return;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (QFileInfo(ComboBox1->itemData(i).toString()).fileName() == mCurrentFile) {
            ComboBox1->setCurrentIndex(i); // loads the file
            return;
        }
    }
}

HistoryWindow::~HistoryWindow() = default;

QString HistoryWindow::kCannotReadFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryWindow.kCannotReadFile"),
                        QStringLiteral("The calibration history file \"%1\" could not be read: %2. The file was left "
                                       "as it is."),
                        language);
}

QString HistoryWindow::kDamagedFile(const QString& language) {
    return l10n::Lookup(QStringLiteral("HistoryWindow.kDamagedFile"),
                        QStringLiteral("The calibration history file \"%1\" is damaged (%2). The %3 records before "
                                       "the damage are shown; the file was left as it is."),
                        language);
}

QString HistoryWindow::kSkippedRecords(const QString& language) {
    // %1 is the path and %2 the count, although %2 comes first in the sentence. QString::arg fills
    // the lowest number first, so the path has to be passed before the count.
    return l10n::Lookup(QStringLiteral("HistoryWindow.kSkippedRecords"),
                        QStringLiteral("%2 records of the calibration history file \"%1\" lack their values and are "
                                       "not shown."),
                        language);
}

void HistoryWindow::Layout() {
    setWindowTitle(HistoryStrings::IDS_HistoryTitle());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The controls stand at fixed window coordinates and are not laid out again, so the size must
    // not change.
    setFixedSize(940, 638);
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(45, 45, 45));
    setPalette(palette);
    setAutoFillBackground(true);
}

void HistoryWindow::CreateControls() { CreateControls0(); }

void HistoryWindow::CreateControls0() {
    EditField1 = new CopyPasteTextField(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    // Reaches from x -183 to -103, left of the window's edge, so it is not seen, but it still
    // comes before the combo box in the tab order.
    EditField1->setGeometry(-183, -12, 80, 22);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(55, 85, 456, 20);
    ComboBox1->addItem(Tolva3_10_Strings::IDS_None());
    ComboBox1->setCurrentIndex(0);
    // Connected after the placeholder entry is in place, so adding it does not start a load.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1_Change(ComboBox1); });
    setTabOrder(EditField1, ComboBox1);

    StaticText5 =
        MakeLabel(this, QStringLiteral("StaticText5"), {55, 128, 781, 20}, HistoryStrings::IDS_DisplayName(), true);
    Date = MakeLabel(this, QStringLiteral("Date"), {0, 0, 100, 20}, QStringLiteral("Date"), false);
    WhiteDeltaYAverage = MakeLabel(this, QStringLiteral("WhiteDeltaYAverage"), {71, 510, 238, 20},
                                   HistoryStrings::IDS_WhiteDeltaY(), true);
    WhiteDeltaxyAverage = MakeLabel(this, QStringLiteral("WhiteDeltaxyAverage"), {71, 542, 238, 20},
                                    HistoryStrings::IDS_WhiteDeltaxy(), true);
    Whitexy = MakeLabel(this, QStringLiteral("Whitexy"), {0, 0, 100, 20}, QStringLiteral("White xy"), false);
    WhiteKelvin =
        MakeLabel(this, QStringLiteral("WhiteKelvin"), {0, 0, 100, 20}, QStringLiteral("White Kelvin"), false);
    Redxy = MakeLabel(this, QStringLiteral("Redxy"), {0, 0, 100, 20}, QStringLiteral("Red xy"), false);
    StaticText11 =
        MakeLabel(this, QStringLiteral("StaticText11"), {1661, 0, 100, 20}, QStringLiteral("Untitled"), false);
    WhiteLuminanceY =
        MakeLabel(this, QStringLiteral("WhiteLuminanceY"), {0, 0, 100, 20}, QStringLiteral("White Luminance Y"), false);
    Greenxy = MakeLabel(this, QStringLiteral("Greenxy"), {0, 0, 100, 20}, QStringLiteral("Green xy"), false);
    Bluexy = MakeLabel(this, QStringLiteral("Bluexy"), {0, 0, 100, 20}, QStringLiteral("Blue xy"), false);
    for (QLabel* hidden : {Date, Whitexy, WhiteKelvin, Redxy, WhiteLuminanceY, Greenxy, Bluexy}) {
        hidden->hide();
        hidden->setEnabled(false);
    }
    BlueDeltaxyAverage = MakeLabel(this, QStringLiteral("BlueDeltaxyAverage"), {581, 567, 238, 20},
                                   HistoryStrings::IDS_BlueDeltaxy(), true);
    GreenDeltaxyAverage = MakeLabel(this, QStringLiteral("GreenDeltaxyAverage"), {581, 542, 238, 20},
                                    HistoryStrings::IDS_GreenDeltaxy(), true);
    RedDeltaxyAverage = MakeLabel(this, QStringLiteral("RedDeltaxyAverage"), {581, 516, 238, 20},
                                  HistoryStrings::IDS_RedDeltaxy(), true);

    // The graph and the table lie over the tab panel in window coordinates; the tabs show one or the other.
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(55, 156, 816, 345);
    TabPanel1->addTab(new QWidget(TabPanel1), HistoryStrings::IDS_LuminanceGraph());
    TabPanel1->addTab(new QWidget(TabPanel1), HistoryStrings::IDS_DetailedData());
    TabPanel1->setCurrentIndex(0);

    // Created after the tab panel on purpose: a later sibling is stacked above an earlier one, so
    // the table and the canvas would be covered if they were made before it.
    ListBox1 = new QTableWidget(0, kColumns, this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(57, 194, 814, 307);
    ListBox1->setFont(QFont(QStringLiteral("Courier")));
    ListBox1->setShowGrid(true);
    ListBox1->setGridStyle(Qt::SolidLine);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->verticalHeader()->hide();
    // Stays hidden until HandleTargetsPopupHit has set the column labels for a file with records.
    ListBox1->horizontalHeader()->hide();
    ListBox1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    ListBox1->setWordWrap(false);
    // Each column starts at 138 pixels (814 * 17 / 100, truncated). Seven of them take 966, more
    // than the table's 814, so the last ones are reached by scrolling.
    for (int column = 0; column < kColumns; ++column)
        ListBox1->setColumnWidth(column, 814 * 17 / 100);
    // Matches the starting tab 0, for which no change signal reaches TabPanel1_Change, as it is
    // connected further down.
    ListBox1->hide();

    GraphCanvas1 = new HistoryGraphCanvas(this);
    GraphCanvas1->setObjectName(QStringLiteral("GraphCanvas1"));
    GraphCanvas1->setGeometry(57, 192, 800, 300);
    // The canvas is a child of this window and dies with it, so the captured pointer is valid in
    // every paint.
    GraphCanvas1->SetPaintHandler([this](HistoryGraphCanvas& canvas, QPainter& g) { GraphCanvas1_Paint(canvas, g); });

    ScreenTitle = MakeLabel(this, QStringLiteral("ScreenTitle"), {55, 63, 781, 20},
                            HistoryStrings::IDS_SelectDisplayFile(), false);

    // TabPanel1_Change uses both the canvas and the table, so it may only be connected once both
    // exist.
    connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int tab) { TabPanel1_Change(tab); });
}

void HistoryWindow::TabPanel1_Change(int tab) {
    GraphCanvas1->setVisible(tab == 0);
    ListBox1->setVisible(tab == 1);
}

void HistoryWindow::Event_Open() {
    // Event_Paint fills the whole window itself, which makes the automatic fill that Layout turned
    // on unnecessary.
    setAutoFillBackground(false);
    UpdateNow();
    // The file of the display the window was opened on when it is listed, otherwise the first one.
    const QString& current = mDisplayFile;
    int index = 0;
    for (int i = 0; i < ComboBox1->count(); ++i) {
        if (!current.isEmpty() && QFileInfo(ComboBox1->itemData(i).toString()).fileName() == current) {
            index = i;
            break;
        }
    }
    if (ComboBox1->count() == 0 || ComboBox1->itemData(index).toString().isEmpty())
        return;
    {
        // Setting an index that is already current sends no signal, while a different one would.
        // With the signal blocked and the handler called by hand, the file is loaded exactly once
        // in both cases.
        const QSignalBlocker blocker(ComboBox1);
        ComboBox1->setCurrentIndex(index);
    }
    ComboBox1_Change(ComboBox1);
}

// The window has WA_DeleteOnClose, so the global pointer must be cleared during the close, before
// the object is gone.
void HistoryWindow::Event_Close() { Globals::gHistory = nullptr; }

void HistoryWindow::Event_Paint(QPainter& g) { g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor()); }

void HistoryWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void HistoryWindow::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

void HistoryWindow::GraphCanvas1_Paint(HistoryGraphCanvas&, QPainter& g) { DrawGrid(g); }

// Gives each record the number of its graph column. Only neighbours are compared, and empty marks
// never match: the runs "", "a", "a", "", "a" give the columns 0, 1, 1, 2, 3.
std::vector<qsizetype> HistoryWindow::RunColumns(const QStringList& runs) {
    std::vector<qsizetype> column;
    column.reserve(static_cast<size_t>(runs.size()));
    qsizetype columns = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const bool sameRun = i > 0 && !runs.at(i).isEmpty() && runs.at(i) == runs.at(i - 1);
        column.push_back(sameRun ? columns - 1 : columns++);
    }
    return column;
}

// A value v lies at y = H - v / scale, so the grid lines, 25 pixels apart, stand for steps of 25 *
// scale cd/m2. The background is painted first, then grid, frame and texts, and the points last,
// so that nothing covers them.
void HistoryWindow::DrawGrid(QPainter& g) {
    const int W = GraphCanvas1->width();
    const int H = GraphCanvas1->height();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.fillRect(1, 1, W - 1, H - 1, Qt::white);

    g.setPen(QPen(QColor(255, 192, 192), 1));
    for (int y = H; y > 0;) {
        // Lowered before drawing, so the lines run from H - 25 up to 0 and none lies on the bottom
        // edge.
        y -= 25;
        g.drawLine(50, y, W, y);
    }
    for (int x = 50; x < W; x += 25)
        g.drawLine(x, 0, x, H - 25);

    // The outline covers the pixels from (50, 0) to (W - 1, H - 1).
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(50, 0, W - 51, H - 1);

    // HandleTargetsPopupHit empties aNames at once but may return early with numRows still at the
    // old count; the smaller number keeps the indexes in range.
    const qsizetype points = std::min<qsizetype>(numRows > 0 ? numRows : 0, aNames.size());
    std::vector<double> values;
    values.reserve(static_cast<size_t>(points));
    double highest = 0.0;
    for (qsizetype i = 0; i < points; ++i) {
        values.push_back(ReadShown(aNames.at(i)));
        highest = std::max(highest, values.back());
    }
    // One point per cd/m2 while every value fits below the top edge, else a whole number of cd/m2 per point.
    const double scale = highest > H ? std::ceil(highest / H) : 1.0;

    // A wrap width of 5 pixels is narrower than nearly every letter, so the word is broken between
    // characters and runs down the margin as a column.
    DrawText(g, HistoryStrings::IDS_Luminance(), 5, 75, 5);
    DrawText(g, HistoryStrings::IDS_TimeofCalibration(), 300, 295, 220);
    // The scale texts stand in the margin left of the frame; a font too wide for it is made smaller there.
    const QFont font = g.font();
    const int margin = 50 - 1;
    // Each baseline lies 3 or 5 pixels below its grid line (25, 50, ... 275) on a canvas 300
    // pixels high; another height in CreateControls0 needs other baselines.
    static const int baselines[] = {28, 55, 78, 103, 128, 155, 178, 205, 228, 255, 278};
    for (int k = 0; k < 11; ++k) {
        // With H = 300 and a highest value of 450 the scale is ceil(1.5) = 2: the top text reads
        // 11 * 25 * 2 = 550, and the value 450 is drawn at y = 300 - 225 = 75.
        const QString value = QString::number(static_cast<int64_t>((11 - k) * 25 * scale));
        const QString text = k == 0 ? value : QLatin1Char(' ') + value;
        // Starts from the saved font each time, so a text that had to shrink does not make the
        // following ones smaller. From x 17 to the margin there are 32 pixels.
        g.setFont(FittingFont(font, g.device(), text, 17, margin));
        DrawText(g, text, 17, baselines[k]);
    }
    const QString unit = QStringLiteral(" cd/m^2");
    g.setFont(FittingFont(font, g.device(), unit, 0, margin));
    DrawText(g, unit, 0, 300);
    g.setFont(font);

    // Must come before column.back(), which an empty vector does not allow. The column numbers
    // only rise, so the last one plus 1 is the number of columns.
    if (points == 0)
        return;
    // One column per run: the records of a run that wrote several (one per room-light level) stand one above the
    // other, joined by an upright line, and the line over time joins runs of one record only.
    const std::vector<qsizetype> column = RunColumns(aRuns.mid(0, points));
    const qsizetype columns = column.back() + 1;
    const auto runSize = [&](qsizetype i) {
        return std::count(column.begin(), column.end(), column[static_cast<size_t>(i)]);
    };
    g.setPen(QPen(QColor(0, 200, 0), 1));
    std::vector<QPointF> placed;
    placed.reserve(values.size());
    const double plotLeft = 50.0, plotWidth = W - 50.0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Dividing by columns + 1 keeps the points clear of the frame on both sides: three columns
        // on a canvas 800 wide stand at 237.5, 425 and 612.5.
        const double x = plotLeft + plotWidth * static_cast<double>(column[i] + 1) / static_cast<double>(columns + 1);
        const double y = H - values[i] / scale;
        placed.emplace_back(x, y);
        g.drawLine(QPointF(x + 5, y - 5), QPointF(x - 5, y + 5));
        g.drawLine(QPointF(x - 5, y - 5), QPointF(x + 5, y + 5));
    }
    for (size_t i = 1; i < placed.size(); ++i) {
        const bool sameRun = column[i] == column[i - 1];
        const auto at = static_cast<qsizetype>(i);
        // With runs of 1, 1, 3 and 1 records, lines join the first two points and the three points
        // of the third run; the last point stands alone.
        if (sameRun || (runSize(at) == 1 && runSize(at - 1) == 1))
            g.drawLine(placed[i - 1], placed[i]);
    }
}

void HistoryWindow::UpdateNow() {
    const QDir folder = DisplayHistory::HistoryFolder();
    // Without a folder the list keeps the "<None>" entry it was created with.
    if (!folder.exists())
        return;
    // Clearing and refilling the box changes its current index, and each change would load a file.
    // Choosing and loading an entry is left to the caller.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    // Each file is listed under its display's name (ShownDisplayName); a file without one under its name without
    // ".xml", and files of displays of the same name with that name added.
    struct Listed {
        QString shown, stem, path;
    };
    std::vector<Listed> listed;
    // Counts the files per shown name. Whether a name needs its file name added is known only
    // after all files have been seen, hence the second loop.
    QHash<QString, int> named;
    for (const QFileInfo& item : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString name = item.fileName();
        if (name.size() < 4 || name.right(4).toLower() != QLatin1String(".xml"))
            continue;
        const QString stem = name.left(name.size() - 4);
        const QString displayName = ShownDisplayName(mSession.List().get(), item.absoluteFilePath());
        listed.push_back({displayName.isEmpty() ? stem : displayName, stem, item.absoluteFilePath()});
        ++named[listed.back().shown];
    }
    // Two files both shown as "Office" become "Office (" plus the file name without extension and
    // ")". The full path goes along as item data, by which Event_Open and FollowCurrent find an
    // entry whatever its text is.
    for (const Listed& entry : listed)
        ComboBox1->addItem(named.value(entry.shown) > 1 && entry.shown != entry.stem
                               ? entry.shown + QStringLiteral(" (") + entry.stem + QLatin1Char(')')
                               : entry.shown,
                           entry.path);
    if (ComboBox1->count() == 0)
        ComboBox1->addItem(Tolva3_10_Strings::IDS_None());
}

void HistoryWindow::ComboBox1_Change(QComboBox* popup) {
    // The index is -1 while the box is empty. A child that merely waits for its window to be shown
    // does not count as hidden in Qt, so the call Event_Open makes from the constructor gets
    // through.
    if (popup->isHidden() || popup->currentIndex() < 0)
        return;
    HandleTargetsPopupHit(popup->currentIndex(), popup->currentText());
    // Needed even when no file was loaded: aNames is empty by then, and the old graph has to go.
    GraphCanvas1->update();
}

void HistoryWindow::HandleTargetsPopupHit(int64_t index, const QString& entry) {
    aNames.clear();
    aRuns.clear();
    const QDir folder = DisplayHistory::HistoryFolder();
    if (!folder.exists())
        return;
    // The listed file's own name, whatever the letter case of its extension.
    QString path = ComboBox1->itemData(static_cast<int>(index)).toString();
    if (path.isEmpty() && !entry.isEmpty() && entry != Tolva3_10_Strings::IDS_None())
        path = folder.filePath(entry + QStringLiteral(".xml"));
    if (path.isEmpty())
        return; // the "<None>" entry
    // Set before the file is checked, because FollowCurrent compares this name with the current
    // display's file.
    filename = path;
    // A listed file may have been deleted or renamed since UpdateNow found it.
    if (!QFileInfo(path).isFile()) {
        App::DoBeep();
        return;
    }
    Document = QFileInfo(path);
    ListBox1->setRowCount(0);

    const HistoryReader::Result file = HistoryReader::ReadFile(path);
    StaticText5->setText(HistoryStrings::IDS_DisplayName() +
                         ShownDisplayName(mSession.List().get(), path, file.displayName));

    if (!file.records.empty()) {
        ListBox1->setHorizontalHeaderLabels({HistoryStrings::IDS_Date(), HistoryStrings::IDS_WhiteLumY(),
                                             HistoryStrings::IDS_Whitexy(), HistoryStrings::IDS_WhiteKelvin(),
                                             HistoryStrings::IDS_Redxy(), HistoryStrings::IDS_Greenxy(),
                                             HistoryStrings::IDS_Bluexy()});
        ListBox1->horizontalHeader()->show();
    }
    ListBox1->setUpdatesEnabled(false);
    ListBox1->setRowCount(static_cast<int>(file.records.size()));
    int row = 0;
    for (const HistoryReader::Record& record : file.records) {
        // The cut text, not the full number, goes into aNames, so a luminance of 118.273 counts as
        // 118.2 in the table, the graph and the drift alike. It keeps "." as decimal mark; only
        // the cell gets the user's form.
        const QString luminance = CutText(record.white.Y, kCut);
        QString kelvin = kNoValue;
        if (HasChromaticity(record.white)) {
            const int64_t k = XYZ2Kelvin(record.white);
            // 0 means no temperature and leaves the "-". Anything else is rounded to the nearest
            // hundred: 6549 gives 6500K, 6550 gives 6600K.
            if (k != 0)
                kelvin = QString::number(static_cast<int64_t>(std::floor(static_cast<double>(k + 50) / 100.0) * 100)) +
                         QLatin1Char('K');
        }
        const QString cells[kColumns] = {l10n::ShownDateTime(record.dateTime),
                                         Shown(luminance),
                                         xyCell(record.white),
                                         kelvin,
                                         xyCell(record.red),
                                         xyCell(record.green),
                                         xyCell(record.blue)};
        for (int column = 0; column < kColumns; ++column) {
            // setItem passes the item to the table, which deletes it when the rows are dropped for
            // the next file.
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ListBox1->setItem(row, column, item);
        }
        aNames.append(luminance);
        aRuns.append(record.run);
        ++row;
    }
    ListBox1->setUpdatesEnabled(true);
    numRows = ListBox1->rowCount();
    // The date column grows to its longest text, so that no date is cut.
    ListBox1->resizeColumnToContents(0);
    ListBox1->setColumnWidth(0, std::max(ListBox1->width() * 17 / 100, ListBox1->columnWidth(0)));

    // White luminance drift: the mean size of each record's change against the oldest one.
    double sum = 0.0;
    // Changes are taken without sign, so a rise and a fall do not cancel out: 120, 122, 118 give
    // (2 + 2) / 2 = 2.
    for (qsizetype i = 1; i < aNames.size(); ++i)
        sum += std::fabs(ReadShown(aNames.at(i)) - ReadShown(aNames.at(0)));
    const double mean = aNames.size() >= 2 ? sum / static_cast<double>(aNames.size() - 1) : 0.0;
    WhiteDeltaYAverage->setText(HistoryStrings::IDS_WhiteDeltaY() + LuminanceDriftText(mean));

    QString drift;
    // Works on the table's cells, so it may run only after the rows are filled. The same string is
    // reused for all four colours, as each call overwrites it.
    CalcDeltaxy(ListBox1, 2, drift);
    WhiteDeltaxyAverage->setText(HistoryStrings::IDS_WhiteDeltaxy() + drift);
    CalcDeltaxy(ListBox1, 4, drift);
    RedDeltaxyAverage->setText(HistoryStrings::IDS_RedDeltaxy() + drift);
    CalcDeltaxy(ListBox1, 5, drift);
    GreenDeltaxyAverage->setText(HistoryStrings::IDS_GreenDeltaxy() + drift);
    CalcDeltaxy(ListBox1, 6, drift);
    BlueDeltaxyAverage->setText(HistoryStrings::IDS_BlueDeltaxy() + drift);
    // A single record has nothing to be compared with; the 0 computed above would read as no
    // drift, so it is replaced.
    if (numRows == 1) {
        const QString na = QStringLiteral("N/A");
        WhiteDeltaYAverage->setText(HistoryStrings::IDS_WhiteDeltaY() + na);
        WhiteDeltaxyAverage->setText(HistoryStrings::IDS_WhiteDeltaxy() + na);
        RedDeltaxyAverage->setText(HistoryStrings::IDS_RedDeltaxy() + na);
        GreenDeltaxyAverage->setText(HistoryStrings::IDS_GreenDeltaxy() + na);
        BlueDeltaxyAverage->setText(HistoryStrings::IDS_BlueDeltaxy() + na);
    }

    const QString shownPath = QDir::toNativeSeparators(path);
    // Shown last, so that the table already holds the readable records when the box appears.
    // Without any record, kept or skipped, the file counts as unreadable, otherwise as damaged.
    // Skipped records are reported only when the reading met no error.
    if (!file.error.isEmpty()) {
        if (file.records.empty() && file.skipped == 0)
            framework::ShowMessageBox(kCannotReadFile().arg(shownPath, file.error));
        else
            framework::ShowMessageBox(kDamagedFile().arg(shownPath, file.error).arg(file.records.size()));
    } else if (file.skipped > 0) {
        framework::ShowMessageBox(kSkippedRecords().arg(shownPath).arg(file.skipped));
    }
}

bool HistoryWindow::FixOldXYZStr(int64_t version, QString& text) { return HistoryReader::FixOldXYZStr(version, text); }

// Divides by the sum: (95.047, 100, 108.883) has the sum 303.93 and gives x 0.3127 and y 0.3290. Y
// is handed on unchanged, and x and y are 0 when the sum is 0 or not finite.
Types::xyYColor HistoryWindow::XYZ2xyY(const XYZColor& color) {
    Types::xyYColor result;
    const double sum = color.X + color.Y + color.Z;
    result.Y = color.Y;
    if (std::isfinite(sum) && sum != 0.0) {
        result.x = color.X / sum;
        result.y = color.Y / sum;
    } else {
        result.x = 0.0;
        result.y = 0.0;
    }
    return result;
}

// Converts xy to CIE 1960 u, v and puts the ratio n of their distances from a fixed point into a
// fourth-degree polynomial. For x 0.3127 and y 0.3290, u is about 0.198, v 0.312 and n 1.31, which
// gives about 6500. 0 stands for no temperature, and the caller has to test for it.
int64_t HistoryWindow::XYZ2Kelvin(const XYZColor& color) {
    const double sum = color.X + color.Y + color.Z;
    if (!std::isfinite(sum) || sum == 0.0)
        return 0;
    const double x = color.X / sum, y = color.Y / sum;
    const double d = -2.0 * x + 12.0 * y + 3.0;
    if (d == 0.0)
        return 0;
    const double u = 4.0 * x / d, v = 6.0 * y / d;
    // Would make the divisor of n zero.
    if (v == 0.245)
        return 0;
    const double n = (u - 0.286) / (0.245 - v);
    const double t = 129.0 * n * n * n * n - 613.0 * n * n * n + 1975.0 * n * n + 1376.0 * n + 2300.0;
    // Far outside any colour temperature the approximation has diverged: no temperature.
    constexpr int64_t kLargest = 1'000'000'000'000;
    return framework::CheckedInteger(t, -kLargest, kLargest).value_or(0);
}

void HistoryWindow::CalcDeltaxy(QTableWidget* list, int64_t column, QString& result) {
    bool first = true;
    double x0 = 0.0, y0 = 0.0, sum = 0.0;
    int64_t count = 0;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QTableWidgetItem* item = list->item(row, static_cast<int>(column));
        if (!item)
            continue;
        const QStringList xy = item->text().split(l10n::ListSeparator());
        if (xy.size() != 2)
            continue; // no chromaticity
        const double x = ReadShown(xy.at(0)), y = ReadShown(xy.at(1));
        // The first row with a chromaticity is the reference, which need not be row 0. From
        // (0.312, 0.329) to (0.315, 0.333) the distance is hypot(0.003, 0.004) = 0.005.
        if (first) {
            x0 = x;
            y0 = y;
            first = false;
        } else {
            sum += std::hypot(x - x0, y - y0);
        }
        ++count;
    }
    // The reference row is in count but adds no distance, hence count - 1; fewer than two usable
    // rows give 0.
    const double mean = count >= 2 ? sum / static_cast<double>(count - 1) : 0.0;
    result = ChromaticityDriftText(mean);
}

QString HistoryWindow::CutText(double value, int n) {
    QString text = QString::number(value, 'g', 6);
    // The short form turns to an exponent for small numbers, and cutting that would change the
    // value. 0.00002 comes as "2e-05" and is written again as "0.000020", of which five characters
    // give "0.000".
    if (text.contains(QLatin1Char('e')))
        text = QString::number(value, 'f', 6);
    return text.left(n);
}

QString HistoryWindow::Shown(const QString& cutText) { return l10n::ShownNumber(cutText); }
