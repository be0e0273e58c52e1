#pragma once

#include "common/records/DisplayRecord.h"
#include "common/records/RecordServices.h"
#include "platform/framework/MessageBox.h"
#include "platform/simulation/World.h"
#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class Lutrix;
class LutrixTracker;

// A simulated computer for the record tests: private per-user folders, virtual displays made from the panels the
// test chooses, the record services pointing at this fixture's display list, and recorders for message boxes and
// the error window. StartProgram runs what the program's start-up does with the records.
class RecordsWorld : public ::testing::Test {
protected:
    static inline const QString kCompany = QStringLiteral("Corvane");
    static inline const QString kApplication = QStringLiteral("TamsinQuell");
    static inline const QString kComputer = QStringLiteral("testhost");

    struct ReportedError {
        QString message;
        int64_t code = 0;
        QString place;
        QString method;
    };

    void SetUp() override;
    void TearDown() override;

    // A panel with that product name and UUID (empty: the display derives one from its EDID), at position x.
    static simulation::Panel MakePanel(const QString& productName, const QString& uuid, uint32_t serial = 1);
    // Attaches these panels, side by side, in this order (the display list is rebuilt, the table is untouched).
    void Attach(std::vector<simulation::Panel> panels);
    // A fresh program start with the attached panels: an empty table, a new display list, then the records'
    // start-up run (every record file read, every display bound, refreshed and written).
    void StartProgram();

    std::shared_ptr<Lutrix> Display(int64_t index) const;
    QDir Folder() const;
    // The names of the files in the record folder, sorted (the writers' locks left out).
    QStringList Files() const;
    // The record one file holds, read with the module's own reader.
    static DisplayRecord FileRecord(const QString& path);
    // Sets a field of a display's record and writes its file.
    void Mark(int64_t display, const QString& key, const QString& value);

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    std::vector<ReportedError> mErrors;
    std::shared_ptr<LutrixTracker> mTracker;

private:
    framework::MessageBoxHook mPreviousHook;
    RecordServices::Services mPreviousServices;
};
