#pragma once

#include "calibrator/pages/tests/PageLayout.h"
#include "calibrator/pages/tests/PagesWorld.h"
#include "platform/testsupport/PrivateHome.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

class QComboBox;
class WizardSheet;

// Simulation mode with one display in a private home, the global objects as start-up makes them, the menus'
// run-wide state at its start, and every message box and error dialog recorded instead of shown.
class TargetPagesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the world and the global objects with that many displays (the first current).
    void StartDisplays(int count);
    static void SetMode(int64_t mode) { PagesWorld::SetMode(mode); }
    // Makes the folder "app" of the private home the folder beside the application (given back at tear-down).
    void UseAppFolder();
    // Makes the interface language that one, with that language code (the program's own again at tear-down).
    void SpeakLanguage(const char* language, const char* code);
    // A page panel on a shown host window with only the pages that registerPages registers, opened on its first
    // page; the wizard's services answer as on a plain start (no make and model known, no keys held, no one-click
    // request, no beep).
    static WizardSheet* OpenSheet(QWidget& host, void (*registerPages)());

    testsupport::PrivateHome mHome;
    QStringList mMessages;
    int mToolRefreshes = 0;
    int mInformationRefreshes = 0;
    std::optional<QDir> mSavedAppFolder;
    bool mAppFolderSet = false;
};

QStringList Rows(const QComboBox* menu);
