#pragma once

#include "platform/framework/MessageBox.h"
#include "platform/testsupport/PrivateHome.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace prefstest {

// What a store file holds, read independently of the store, with its shape checked.
struct StoreFile {
    bool wellFormed = false;
    QString rootName;
    QStringList rootAttributes; // "name=value"
    bool flat = true;           // no element below the key elements, no attribute on a key element
    QMap<QString, QString> values;
};
StoreFile ParseStoreFile(const QString& path);

QByteArray ReadBytes(const QString& path);
// Writes bytes to path, creating its folders.
void WriteBytes(const QString& path, const QByteArray& bytes);

// A private HOME and XDG folders, and every plain message box recorded instead of shown.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The store file of company "Corvane" and the given application folder.
    QString StorePath(const QString& applicationFolder = QStringLiteral("TestApp")) const;

    testsupport::PrivateHome mHome;
    QStringList mMessages;

private:
    framework::MessageBoxHook mPreviousHook;
};

} // namespace prefstest
