// The help folder shipped with both programs ("Support/Help Files" of the program's data): every whole-topic page
// that the programs' code opens by name is there, and the viewer's contents and index lead to shipped pages only.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>

namespace {

QDir HelpFolder() { return QDir(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/Support/Help Files")); }

QString Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page names the code of both programs names as text ("....htm"), tests left out; the source of each name.
std::map<QString, QString> PagesNamedInCode() {
    static const QRegularExpression literal(QStringLiteral("QStringLiteral\\(\"([A-Za-z0-9_.-]+\\.htm)\"\\)"));
    const QDir root(QStringLiteral(TAMSIN_SOURCE_RESOURCES "/.."));
    std::map<QString, QString> names;
    for (const char* folder : {"calibrator", "analyzer", "common"}) {
        for (QDirIterator it(root.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                             QDir::Files, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/tests/")))
                continue;
            for (auto match = literal.globalMatch(Read(path)); match.hasNext();)
                names.emplace(match.next().captured(1), root.relativeFilePath(path));
        }
    }
    return names;
}

// The "file" attributes of the elements of a contents or index file; false when it is no well-formed document.
bool FilesNamed(const QString& path, QStringList& files) {
    QXmlStreamReader xml(Read(path));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute(QLatin1String("file")))
            files << xml.attributes().value(QLatin1String("file")).toString();
    return !xml.hasError();
}

// A page the code names is in the language folder, the blank page directly in "Help Files"; adding a name to the
// code without its page fails here.
TEST(ShippedHelpFolder, EveryPageTheCodeNamesIsShipped) {
    const std::map<QString, QString> named = PagesNamedInCode();
    // The Help menu's page, the analysis program's page and the pages of the Help buttons are among them.
    for (const char* page : {"INF_Welcome.htm", "INF_AdvancedAnalysis.htm", "HLP_Preferences.htm",
                             "HLP_CurvesWindow.htm", "INF_VireoTune.htm", "Blank.htm"})
        EXPECT_TRUE(named.count(QLatin1String(page))) << page;
    const QDir help = HelpFolder();
    for (const auto& [name, source] : named) {
        const QString path = name == QLatin1String("Blank.htm") ? name : QStringLiteral("ENU/") + name;
        EXPECT_TRUE(QFileInfo(help.filePath(path)).isFile())
            << path.toStdString() << " (" << source.toStdString() << ")";
    }
}

// The contents and the index are documents that name shipped pages of the language folder; the contents lists
// every whole-topic page, and every whole-topic page has the title that names it in the search list.
TEST(ShippedHelpFolder, TheContentsAndIndexLeadToEveryShippedPage) {
    const QDir language(HelpFolder().filePath(QStringLiteral("ENU")));
    QStringList contents, index;
    ASSERT_TRUE(FilesNamed(language.filePath(QStringLiteral("uhtoc.xml")), contents));
    ASSERT_TRUE(FilesNamed(language.filePath(QStringLiteral("uhindex.xml")), index));
    EXPECT_GT(index.size(), contents.size());
    // Index entries that share a keyword say which page they lead to, so no two lines of the list look the same.
    static const QRegularExpression entry(QStringLiteral("<entry title=\"([^\"]*)\""));
    std::set<QString> keywords;
    for (auto it = entry.globalMatch(Read(language.filePath(QStringLiteral("uhindex.xml")))); it.hasNext();) {
        const QString keyword = it.next().captured(1);
        EXPECT_TRUE(keywords.insert(keyword).second) << keyword.toStdString();
    }
    for (const QString& file : contents + index)
        EXPECT_TRUE(QFileInfo(language.filePath(file)).isFile() && !file.contains(QLatin1String("..")))
            << file.toStdString();
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    const std::set<QString> listed(contents.begin(), contents.end());
    for (const QString& page : language.entryList({QStringLiteral("*.htm")}, QDir::Files)) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(listed.count(page));
        EXPECT_TRUE(title.match(Read(language.filePath(page))).hasMatch());
    }
}

} // namespace
