/*
 * Runs the loader against a real small module and against folders where it is absent, broken or of
 * another version. The cases choose the search folder with SetFolderForTests, which also empties
 * the loader's map, so the first load after it searches afresh. The fixture puts the usual search
 * back at the end.
 */
#include "LoopInterface.h"

#include "platform/modules/ModuleLoader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class ModuleLoader : public ::testing::Test {
protected:
    void TearDown() override { modules::SetFolderForTests({}); }
};

TEST_F(ModuleLoader, LoadsAModuleOnceAndKeepsItsInterface) {
    modules::SetFolderForTests(QStringLiteral(TAMSIN_LOOPTEST_FOLDER));
    QString why;
    const LoopInterface* loop = modules::Load<LoopInterface>(&why);
    ASSERT_NE(loop, nullptr) << why.toStdString();
    EXPECT_EQ(loop->twice(21), 42);
    // The same pointer again, as the second call is answered from the loader's map.
    EXPECT_EQ(modules::Load<LoopInterface>(&why), loop);
}

// Each way a module cannot be had is said by the call that asked, naming the module; nothing is kept, so the next
// call looks again.
TEST_F(ModuleLoader, AModuleThatCannotBeHadIsReportedToItsCaller) {
    enum class Folder { Empty, Garbage, Real };
    struct Case {
        const char* name;
        Folder folder;
        bool otherVersion;
        // A piece of the message that only this kind of failure gives.
        const char* said;
    };
    const Case cases[] = {
        {"missing", Folder::Empty, false, "is not installed (looked for in "},
        {"not a library", Folder::Garbage, false, "cannot be loaded: "},
        {"another version", Folder::Real, true, "does not belong to this version of the program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QString folder = dir.path();
        if (c.folder == Folder::Garbage) {
            // Carries the name the loader looks for, so the file is found and it is dlopen that
            // refuses it.
            QFile file(dir.filePath(modules::FileName("looptest")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not an ELF file");
        } else if (c.folder == Folder::Real) {
            folder = QStringLiteral(TAMSIN_LOOPTEST_FOLDER);
        }
        modules::SetFolderForTests(folder);
        QString why;
        // LoopInterfaceOther asks for version 2 of the same module, whose entry knows version 1
        // and answers null. The casts give both arms one type.
        const void* got = c.otherVersion ? static_cast<const void*>(modules::Load<LoopInterfaceOther>(&why))
                                         : static_cast<const void*>(modules::Load<LoopInterface>(&why));
        EXPECT_EQ(got, nullptr);
        EXPECT_TRUE(why.contains(QStringLiteral("libtamsinquell-looptest.so"))) << why.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String(c.said))) << why.toStdString();
        // With no file found there is no path to report, so the message must name the folder that
        // was searched.
        if (c.folder == Folder::Empty) {
            EXPECT_TRUE(why.contains(folder)) << why.toStdString();
        }
    }
    // Once the module is there, it is found.
    modules::SetFolderForTests(QStringLiteral(TAMSIN_LOOPTEST_FOLDER));
    QString why;
    EXPECT_NE(modules::Load<LoopInterface>(&why), nullptr) << why.toStdString();
}

} // namespace
