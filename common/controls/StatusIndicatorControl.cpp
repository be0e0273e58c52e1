/*
 * Shows a list of stages in a fixed pool of label pairs that the constructor creates hidden.
 * AddStatusBars takes the next free pair for each visible item, and mIndex and mTop carry the row
 * number and height over to the next call, so several calls stack up. ClearAll hides the labels
 * and resets both counters; without it a new list is appended below the old one.
 */
#include "common/controls/StatusIndicatorControl.h"

#include "common/controls/ControlPictures.h"

#include <cstdlib>

StatusIndicatorControl::StatusIndicatorControl(QWidget* parent) : QWidget(parent) {
    resize(160, 445);
    setFocusPolicy(Qt::NoFocus);
    for (int k = 0; k < kRows; ++k) {
        auto* indicator = new QLabel(this);
        indicator->setObjectName(QStringLiteral("Indicator"));
        indicator->setProperty("controlIndex", k);
        // These starting places are 26 pixels apart, the same step AddStatusBars uses, but that
        // method moves each label it fills.
        indicator->setGeometry(0, 26 * k, 22, 22);
        indicator->setFocusPolicy(Qt::NoFocus);
        indicator->setVisible(false);
        mIndicator[size_t(k)] = indicator;

        auto* text = new QLabel(this);
        text->setObjectName(QStringLiteral("Text"));
        text->setProperty("controlIndex", k);
        text->setGeometry(26, 26 * k + 4, 134, 20);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setTextInteractionFlags(Qt::NoTextInteraction);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        text->setPalette(palette);
        text->setVisible(false);
        mText[size_t(k)] = text;
    }
}

void StatusIndicatorControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Event_Open runs for the first show only, however often the bar is hidden and shown again.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

QLabel* StatusIndicatorControl::Text(int64_t index) const {
    return index >= 0 && index < kRows ? mText[size_t(index)] : nullptr;
}

QLabel* StatusIndicatorControl::Indicator(int64_t index) const {
    return index >= 0 && index < kRows ? mIndicator[size_t(index)] : nullptr;
}

void StatusIndicatorControl::AddStatusBars(const QList<StatusBar>& items) {
    fNewStatusBarArrayItems = items;
    // This one picture sets the measures for rows of every state, so the three state pictures need
    // the same size to line up.
    const QImage current = ControlPictures::Load(QStringLiteral("ProgressBarCurrentTask"));
    const int64_t W = current.width();
    const int64_t H = current.height();
    const int64_t h = mText[0]->height();
    for (const StatusBar& item : items) {
        if (!item.visible)
            continue;
        QLabel* indicator = Indicator(mIndex);
        QLabel* text = Text(mIndex);
        // The pool is used up, so the remaining items are dropped; the rows placed so far stay.
        if (!indicator || !text)
            return;
        // With labels 20 high and pictures 22 high, a row adds 20 - 5 = 15 before it is placed and
        // 22 / 2 = 11 after it. The tops are therefore 15, 41, 67 and so on, 26 apart.
        mTop += h - 5;
        indicator->setVisible(false);
        text->setVisible(false);

        const char* picture = item.ProgressBarState == 1   ? "ProgressBarCurrentTask"
                              : item.ProgressBarState == 2 ? "ProgressBarCompletedTask"
                                                           : "ProgressBarIncompleteTask";
        indicator->setPixmap(QPixmap::fromImage(ControlPictures::Load(QLatin1String(picture))));
        // An indent of 8 with a 22 pixel picture puts the picture at |8 - 22| - 7 = 7 and the
        // caption at 22 + 8 = 30. Without an indent they are at 0 and 22.
        const int64_t x = item.CaptionOffsetX <= 0 ? 0 : std::llabs(item.CaptionOffsetX - W) - 7;
        indicator->move(int(x), int(mTop));

        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, item.ProgressBarState == 1 ? item.ForeColorCurrent : item.ForeColor);
        text->setPalette(palette);
        QFont font = text->font();
        // An empty name or a size of 0 keeps the font the label already has; boldness is set
        // either way.
        if (!item.FontName.isEmpty())
            font.setFamily(item.FontName);
        if (item.FontSize > 0)
            font.setPointSize(int(item.FontSize));
        font.setBold(item.FontBold);
        text->setFont(font);
        text->setText(item.Caption);
        text->move(int(W + item.CaptionOffsetX), int(mTop + 3));

        indicator->setVisible(true);
        text->setVisible(true);
        mTop += H / 2;
        ++mIndex;
    }
}

void StatusIndicatorControl::ClearAll() {
    // The labels are only hidden: they keep their text and picture until a later item takes the
    // row.
    for (QLabel* control : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        control->setVisible(false);
    mTop = 0;
    mIndex = 0;
}
