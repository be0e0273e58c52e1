#pragma once

#include "common/controls/StatusBar.h"

#include <QLabel>
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>

// The stage bar: a column of up to 17 rows, each a state picture followed by the name of one stage, the current
// stage highlighted. ClearAll empties it; each AddStatusBars call appends rows for its shown items below the
// rows of the earlier calls.
class StatusIndicatorControl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 17;

    explicit StatusIndicatorControl(QWidget* parent = nullptr);

    // The row's label and picture canvas (index 0 to 16); none for other indices.
    QLabel* Text(int64_t index) const;
    QLabel* Indicator(int64_t index) const;

    // Items beyond the 17th shown row between two ClearAll calls are left out.
    void AddStatusBars(const QList<StatusBar>& items);
    void ClearAll();

    // The list most recently given to AddStatusBars.
    QList<StatusBar> fNewStatusBarArrayItems;
    int64_t mIndex = 0;
    int64_t mTop = 0;

protected:
    virtual void Event_Open() {}
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLabel*, kRows> mIndicator{};
    std::array<QLabel*, kRows> mText{};
    bool mOpened = false;
};
