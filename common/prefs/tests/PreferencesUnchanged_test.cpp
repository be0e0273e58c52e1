#include "common/prefs/Preferences.h"
#include "common/prefs/tests/PrefsTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

namespace {

using prefstest::ParseStoreFile;
using prefstest::PrefsTest;
using prefstest::WriteBytes;

// The file's identity: a rewrite puts a new file in its place.
ino_t Inode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Every start sets values the file already holds; a store that holds that document already is not written again,
// while any change, one made by another writer included, still replaces the file.
TEST_F(PrefsTest, AFileThatAlreadyHoldsTheDocumentIsNotRewritten) {
    Preferences store(QStringLiteral("Corvane"), QStringLiteral("TestApp"), QStringLiteral("Preferences.xml"),
                      QStringLiteral("TamsinQuell"));
    store.SetValue(QStringLiteral("programMode"), int64_t{2});
    const QString path = StorePath();
    const ino_t written = Inode(path);
    ASSERT_NE(written, ino_t{0});

    store.SetValue(QStringLiteral("programMode"), int64_t{2});
    store.SetValue(QStringLiteral("other"), QStringLiteral("x"), false); // memory only
    EXPECT_EQ(Inode(path), written) << "the same document was written again";

    store.SetValue(QStringLiteral("programMode"), int64_t{1});
    const ino_t changed = Inode(path);
    EXPECT_NE(changed, written);
    EXPECT_EQ(ParseStoreFile(path).values.value(QStringLiteral("programMode")), QStringLiteral("1"));

    // Another writer's file with the same values names that writer: this store's write replaces it.
    const QByteArray foreign = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Preferences App=\"Other\">"
                               "<other>x</other><programMode>1</programMode></Preferences>\n";
    WriteBytes(path, foreign);
    store.SetValue(QStringLiteral("programMode"), int64_t{1});
    EXPECT_EQ(ParseStoreFile(path).rootAttributes, QStringList{QStringLiteral("App=TamsinQuell")});
}

} // namespace
