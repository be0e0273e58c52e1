#pragma once

#include "analyzer/windows/controls/GraffitiAquaTabPanelDeuxRow.h"
#include "analyzer/windows/controls/GraffitiAquaTabPanelDeuxTab.h"
#include "analyzer/windows/controls/MaskedPicture.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QPainter;

// The drawn tab strip: lays its tabs out in rows that each take as many tabs as fit in the width - 10, centres
// every row, overlaps consecutive rows by one pixel, and paints them with soft shadows over a rounded panel body
// that starts halfway down the first row. It holds no pages: the holder shows the page of the selected tab
// (TabValue) and hears ValueChanged. The mouse released over a tab other than the selected one selects it; moving
// over the tabs raises MouseEnterTab and MouseExitTab. Channel values outside 0-255 from the colour operations are
// clamped into range.
class GraffitiAquaTabPanelDeux : public QWidget {
    Q_OBJECT
public:
    using Tab = GraffitiAquaTabPanelDeuxTab;
    using Row = GraffitiAquaTabPanelDeuxRow;

    explicit GraffitiAquaTabPanelDeux(QWidget* parent = nullptr);
    ~GraffitiAquaTabPanelDeux() override;

    // The tab list. AddTab appends (the names trimmed, one tab each; the text form split at ","); InsertTab puts
    // a tab at 0..count (std::out_of_range otherwise); RemoveTab ignores a position without a tab. Every tab's
    // Index is its position. Removing requests no repaint and leaves TabValue as it is.
    void AddTab(std::unique_ptr<Tab> tab);
    void AddTab(const QStringList& names);
    void AddTab(const QString& commaSeparated);
    void InsertTab(int index, std::unique_ptr<Tab> tab);
    void RemoveTab(int index);
    void RemoveAllTabs();
    int TabCount() const { return int(mTabs.size()); }
    Tab* TabAtIndex(int index) const;
    // The caption of the tab at the position, empty where there is none.
    QString TabName(int index) const;
    // Setting it appends a tab for every piece of the text (trimmed as a whole, split at ",") that is not blank;
    // the pieces keep their own blanks. The getter answers the text last set.
    QString TabNames() const { return mTabNames; }
    void SetTabNames(const QString& names);

    // The selected tab; setting it (any value) requests a repaint and raises ValueChanged, every time.
    int TabValue() const { return mValue; }
    void SetTabValue(int value);

    int BorderCornerRadius() const { return mBorderCornerRadius; }
    void SetBorderCornerRadius(int radius);
    int TabBorderRadius() const { return mTabBorderRadius; }
    void SetTabBorderRadius(int radius);
    enum class Colour {
        BG,
        Border,
        Tab_Active,
        Tab_Border_Active,
        Tab_Border_Inactive,
        Tab_Inactive,
        Text_Active,
        Text_Inactive
    };
    QColor Color(Colour which) const { return mColours[size_t(which)]; }
    void SetColor(Colour which, const QColor& colour);
    QColor Color_BG() const { return Color(Colour::BG); }
    QColor Color_Border() const { return Color(Colour::Border); }
    QColor Color_Tab_Active() const { return Color(Colour::Tab_Active); }
    QColor Color_Tab_Border_Active() const { return Color(Colour::Tab_Border_Active); }
    QColor Color_Tab_Border_Inactive() const { return Color(Colour::Tab_Border_Inactive); }
    QColor Color_Tab_Inactive() const { return Color(Colour::Tab_Inactive); }
    QColor Color_Text_Active() const { return Color(Colour::Text_Active); }
    QColor Color_Text_Inactive() const { return Color(Colour::Text_Inactive); }
    // The look of the analysis report's strip: its colours, body corners 5, tab corners 7.
    void SetReportLook();
    // When set, every composition first applies the fixed light palette.
    bool UseSystemColors() const { return mUseSystemColors; }
    void SetUseSystemColors(bool use) { mUseSystemColors = use; }
    // Where the holder's content may start: 10 below the drawn rows (valid after the first composition).
    int ControlTop() const { return mControlTop; }
    int LastMouseOver() const { return mLastMouseOver; }

    // The tab under the point (strip coordinates, latest composition), -1 for none; the upper row wins where rows
    // overlap.
    int TabAt(const QPoint& point) const;
    // Where the tab at the position was drawn in the latest composition; empty when it was not.
    QRect TabRect(int index) const;
    // The rows of the latest composition.
    const std::vector<std::unique_ptr<Row>>& Rows() const { return mRows; }
    // Composes the strip at its present size into its off-screen picture and answers it (also for tests).
    const MaskedPicture& Compose();
    // The deferred repaint a tab asks for when its caption or strip changes.
    void RequestRepaint() { update(); }

    static QColor Color_Darken(const QColor& colour, int amount);
    static QColor Color_Lighten(const QColor& colour, int amount);
    // Over the whole size: vertical, lines from `second` on the top row to `first` at the bottom edge (across:
    // `second` at the left, `first` at the right).
    static void Draw_Gradient(QPainter& g, QSize size, const QColor& first, const QColor& second, bool vertical);
    // Fills with `second`, then rings of rounded rectangles (corner arcs `arc`) one pixel apart shaded towards
    // `first` inwards.
    static void Draw_RoundRectGradient(QPainter& g, QSize size, const QColor& first, const QColor& second, int x, int y,
                                       int arc);

signals:
    void ValueChanged();
    void ControlTopChanged();
    void MouseEnterTab(int index);
    void MouseExitTab(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Colors_Set();
    void Fix_Indices();
    void TabsToRows();
    void Repaint();
    void Draw_BackDrop();

    std::vector<std::unique_ptr<Tab>> mTabs;
    std::vector<std::unique_ptr<Row>> mRows;
    MaskedPicture mBuffer;
    QString mTabNames;
    int mValue = 0;
    int mBorderCornerRadius = 0;
    int mTabBorderRadius = 0;
    int mControlTop = 0;
    int mLastMouseOver = -1;
    bool mUseSystemColors = false;
    std::array<QColor, 8> mColours;
};
