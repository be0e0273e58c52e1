#pragma once

#include "calibrator/core/tests/SimulatedProgram.h"
#include "platform/framework/ManualClock.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QWidget;

// One row of a page's layout table: the control by name (and index within its control set, -1 for none), its
// place on the page, whether it is shown, and for labels their text, point size and colour (a point size of 0
// skips the label checks).
struct DisplayControlRow {
    const char* name;
    int index;
    QRect place;
    bool shown;
    QString text = {};
    int pointSize = 0;
    QColor colour = {};
};

// The simulated program with a quiet world (no noise, instant readings) behind one virtual display, its global
// objects, and recorders for the shared message box and the error dialog.
class DisplayPagesFixture : public SimulatedProgram {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control of that name and index on the page (fails the test when there is none).
    static QWidget* Control(QWidget* page, const char* name, int index = -1);
    // Checks every row against the built page.
    static void ExpectLayout(QWidget* page, const std::vector<DisplayControlRow>& rows);
    static void SetMode(int64_t mode);
    static QString Record(const QString& key);
    // The current display's record file as written, "" when there is none.
    static QByteArray RecordFile();

    // Measuring windows play to their end at once (the clock of the test, a fast step timer) and close themselves.
    void PlayMeasuringWindows();

    QStringList mBoxes; // the shared message box, shown at once or deferred
    int64_t mBoxAnswer = 1;
    QStringList mErrors; // the error dialog
    std::shared_ptr<framework::ManualClock> mClock = std::make_shared<framework::ManualClock>(1000.0, 1.0);
};
