#include "common/help/UniHelpEngine.h"

#include "common/help/UniHelpGlobals.h"
#include "common/help/UniHelpViewer.h"

UniHelpEngine::UniHelpEngine(const AppValues& values) : Title(values.title) {
    UniHelpGlobals::UHelpWidth = values.defaultFrame.width();
    UniHelpGlobals::UHelpHeight = values.defaultFrame.height();
    UniHelpGlobals::UHelpTop = values.defaultFrame.top();
    UniHelpGlobals::UHelpLeft = values.defaultFrame.left();
    if (values.supportFolder)
        HelpFolder = QDir(QDir(values.supportFolder->filePath(QStringLiteral("Help Files"))).filePath(values.language));
}

void UniHelpEngine::Run(const QFileInfo& page) {
    UniHelpViewer::CloseOpen();
    auto* viewer = new UniHelpViewer;
    viewer->UseFullTextSearch = UseFullTextSearch;
    viewer->ShowSearchHighlights = ShowSearchHighlights;
    viewer->ShowPrintButton = ShowPrintButton;
    viewer->UseVirtualVolume = UseVirtualVolume;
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
    viewer->show();
    viewer->OpenPage(page);
    if (!AutoSet)
        viewer->setGeometry(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
                            UniHelpGlobals::UHelpHeight);
}
