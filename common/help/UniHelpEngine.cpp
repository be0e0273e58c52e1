#include "common/help/UniHelpEngine.h"

#include "common/help/HelpFiles.h"
#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"

#include <QApplication>
#include <QStyle>

UniHelpEngine::UniHelpEngine(const AppValues& values) : Title(values.title) {
    UniHelpGlobals::UHelpWidth = values.defaultFrame.width();
    UniHelpGlobals::UHelpHeight = values.defaultFrame.height();
    UniHelpGlobals::UHelpTop = values.defaultFrame.top();
    UniHelpGlobals::UHelpLeft = values.defaultFrame.left();
    const QStyle* style = QApplication::style();
    IconCategory = style->standardIcon(QStyle::SP_DirClosedIcon);
    IconCategoryOpen = style->standardIcon(QStyle::SP_DirOpenIcon);
    IconPage = style->standardIcon(QStyle::SP_FileIcon);
    if (values.supportFolder)
        HelpFolder = QDir(QDir(values.supportFolder->filePath(QStringLiteral("Help Files")))
                              .filePath(Utils::HelpLanguageFolder(values.language)));
}

void UniHelpEngine::Run(const QFileInfo& page) {
    auto* viewer = new UniHelpViewer;
    viewer->UseFullTextSearch = UseFullTextSearch;
    viewer->ShowSearchHighlights = ShowSearchHighlights;
    viewer->ShowPrintButton = ShowPrintButton;
    viewer->UseVirtualVolume = UseVirtualVolume;
    viewer->IconCategory = IconCategory;
    viewer->IconCategoryOpen = IconCategoryOpen;
    viewer->IconPage = IconPage;
    viewer->FontName = FontName;
    viewer->AltFont = AltFont;
    viewer->FontSize = FontSize;
    viewer->HelpFolder = HelpFolder;
    viewer->setWindowTitle(Title);
    if (HelpFolder)
        viewer->HomePage = QFileInfo(HelpFolder->filePath(HomePage));
    viewer->CustomizeHelp();
    if (viewer->StartError) {
        viewer->close();
        return;
    }
    // Only now that the new viewer has started does the one open before go; its frame is written back as it
    // closes, and the new one takes it below.
    UniHelpViewer::CloseOpen();
    viewer->MakeOpen();
    viewer->show();
    viewer->OpenPage(page);
    if (!AutoSet)
        viewer->setGeometry(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
                            UniHelpGlobals::UHelpHeight);
    // The viewer takes the keys: Escape and the arrows read help, not the window it was opened from.
    viewer->raise();
    viewer->activateWindow();
}
