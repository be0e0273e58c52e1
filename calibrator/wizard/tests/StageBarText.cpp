/*
 * Turns the drawn rows of a stage bar into a short string that tests can compare whole. Each shown
 * caption is looked up in a fixed table and each indicator's pixels are matched against the three
 * task pictures, so the result reflects what the widgets hold. Layout and style mismatches are
 * reported as non-fatal failures, and the string is still built and returned.
 */
#include "calibrator/wizard/tests/StageBarText.h"

#include "common/controls/ControlPictures.h"
#include "common/controls/StatusIndicatorControl.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

char Code(const QString& caption) {
    const struct {
        const char* caption;
        char code;
    } codes[] = {{"Welcome", 'W'},
                 {"Select Workflow", 'F'},
                 {"Display Type", 'D'},
                 {"Make and Model", 'M'},
                 {"Identify Controls", 'I'},
                 {"Calibration", 'C'},
                 {"Choose Settings\r", 'c'},
                 {"Adjust Settings", 'a'},
                 {"Room Light", 'r'},
                 {"Consona\u2122", 'N'},
                 {"Place the Sensor", 'p'},
                 {"View Results", 'R'},
                 {"Finish", 'X'},
                 {"Save", 'S'},
                 {"View Calibration", 'V'},
                 {"Overview", 'O'}};
    for (const auto& row : codes)
        if (caption == QString::fromUtf8(row.caption))
            return row.code;
    return '?';
}

} // namespace

std::string StageBarText(const StatusIndicatorControl* bar) {
    const char* pictures[] = {"ProgressBarIncompleteTask", "ProgressBarCurrentTask", "ProgressBarCompletedTask"};
    // Captions start right of the picture, so its width is the zero point for indents: with a
    // width of 20, x = 28 gives 8, a sub-stage.
    const int64_t W = ControlPictures::Load(QStringLiteral("ProgressBarCurrentTask")).width();
    std::string text;
    for (int i = 0; i < StatusIndicatorControl::kRows; ++i) {
        const QLabel* caption = bar->Text(i);
        const QLabel* indicator = bar->Indicator(i);
        // A hidden row adds nothing, not even a space, so a bar with no shown rows gives an empty
        // string.
        if (!caption->isVisibleTo(bar)) {
            EXPECT_FALSE(indicator->isVisibleTo(bar)) << "row " << i;
            continue;
        }
        // QImage equality also compares formats, so both sides are converted to the same one.
        const QImage shown = indicator->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // Stays -1 when no picture matches, which prints as "?" and expects the grey caption.
        int state = -1;
        for (int s = 0; s < 3; ++s)
            if (shown == ControlPictures::Load(QLatin1String(pictures[s])).convertToFormat(QImage::Format_ARGB32))
                state = s;
        const int64_t indent = caption->x() - W;
        EXPECT_TRUE(indent == 0 || indent == 8) << "row " << i << " at " << caption->x();
        EXPECT_EQ(caption->palette().color(QPalette::WindowText),
                  state == 1 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xBC, 0xBC, 0xBC))
            << "row " << i;
        EXPECT_EQ(caption->font().pointSize(), 12) << "row " << i;
        if (!text.empty())
            text += ' ';
        if (indent == 8)
            text += '>';
        text += Code(caption->text());
        text += state < 0 ? std::string("?") : std::to_string(state);
    }
    return text;
}
