#pragma once

#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

class QComboBox;
class QWidget;

// Simulation mode with one display in a private home, the global objects as start-up makes them, the menus'
// run-wide state at its start, and every message box and error dialog recorded instead of shown.
class TargetPagesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the world and the global objects with that many displays (the first current).
    void StartDisplays(int count);
    void SetMode(int64_t mode);
    // Makes the folder "app" of the private home the folder beside the application (given back at tear-down).
    void UseAppFolder();

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    int mToolRefreshes = 0;
    int mInformationRefreshes = 0;
    std::optional<QDir> mSavedAppFolder;
    bool mAppFolderSet = false;
};

QStringList Rows(const QComboBox* menu);
// The control named name on the page (the page itself for its own name), and its place in the page's coordinates.
QWidget* Control(QWidget* page, const QString& name);
QRect PageRect(QWidget* page, const QString& name);
// The text a label, button or field shows.
QString TextOf(QWidget* page, const QString& name);

// Places print as left, top, width x height in failure messages.
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QString& text, std::ostream* os);

// One expected control of a page's form: its name, its place on the page and, when not empty, its text.
struct FormRow {
    const char* name;
    QRect place;
    const char* text = "";
};
// Checks each row against the built page: the control exists, lies at its place and shows its text.
void ExpectForm(QWidget* page, const std::vector<FormRow>& rows);
