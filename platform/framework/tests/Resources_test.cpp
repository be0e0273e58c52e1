#include "platform/framework/Resources.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(ResourcesTest, EnvironmentFirstThenTheSourceTreeFromTheBuildTree) {
    const QByteArray saved = qgetenv("TAMSIN_RESOURCES");
    qputenv("TAMSIN_RESOURCES", "/opt/elsewhere/resources");
    EXPECT_EQ(framework::ResourcesFolder(), QStringLiteral("/opt/elsewhere/resources"));
    // The test runs from the build tree, which has no share/tamsinquell beside it.
    qunsetenv("TAMSIN_RESOURCES");
    EXPECT_EQ(framework::ResourcesFolder(), QStringLiteral(TAMSIN_SOURCE_RESOURCES));
    if (!saved.isNull())
        qputenv("TAMSIN_RESOURCES", saved);
}

} // namespace
