#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

// The report's drawn tab strip: a row of rounded tabs over the top edge of a rounded panel area. The captions come
// from one comma-separated text; TabValue is the selected tab. Setting TabValue repaints and raises ValueChanged,
// also when it does not change; releasing the mouse over another tab selects that tab the same way.
class ReportTabStrip : public QWidget {
    Q_OBJECT
public:
    explicit ReportTabStrip(QWidget* parent = nullptr);

    // Replaces the captions: the text, trimmed, split at every ","; each piece that is not empty once trimmed
    // becomes a tab. Empty: no tabs.
    void SetTabNames(const QString& names);
    int TabCount() const { return static_cast<int>(mNames.size()); }
    // The caption of a tab, empty outside the tabs.
    QString TabName(int index) const;
    int TabValue() const { return mValue; }
    void SetTabValue(int value);
    // The tab under a point, -1 for none.
    int TabAt(const QPoint& point) const;
    QRect TabRect(int index) const;

    int BorderCornerRadius = 5;
    int TabBorderRadius = 7;
    QColor Color_BG{0x29, 0x29, 0x29};
    QColor Color_Border{0x20, 0x20, 0x20};
    QColor Color_Tab_Active{0x7B, 0xBB, 0xFB};
    QColor Color_Tab_Inactive{0xE4, 0xE4, 0xE4};
    QColor Color_Tab_Border_Active{0x13, 0x1C, 0x7A};
    QColor Color_Tab_Border_Inactive{0x73, 0x73, 0x73};
    QColor Color_Text_Active{0, 0, 0};
    QColor Color_Text_Inactive{0, 0, 0};

signals:
    void ValueChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList mNames;
    int mValue = 0;
};
