#include "common/help/UniHelpEngine.h"

#include "common/dialogs/DialogServices.h"
#include "common/dialogs/WindowPlacement.h"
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
    UniHelpGlobals::UHelpFramed = false;
    const QStyle* style = QApplication::style();
    IconCategory = style->standardIcon(QStyle::SP_DirClosedIcon);
    IconCategoryOpen = style->standardIcon(QStyle::SP_DirOpenIcon);
    IconPage = style->standardIcon(QStyle::SP_FileIcon);
    if (values.supportFolder)
        HelpFolder = QDir(QDir(values.supportFolder->filePath(QStringLiteral("Help Files")))
                              .filePath(Utils::HelpLanguageFolder(values.language)));
}

void UniHelpEngine::Place(QWidget* viewer) {
    const QRect frame(UniHelpGlobals::UHelpLeft, UniHelpGlobals::UHelpTop, UniHelpGlobals::UHelpWidth,
                      UniHelpGlobals::UHelpHeight);
    viewer->resize(frame.size());
    // The frame a viewer of this run was left at, where it lies whole on the display of the window the viewer is for
    // (or there is no such window); else the viewer goes as an alert goes, over that window and whole on its display.
    const QWidget* owner = DialogServices::AlertOwner(viewer);
    if (UniHelpGlobals::UHelpFramed && (!owner || Utils::LiesWholeOnDisplayOf(frame, owner)))
        viewer->setGeometry(frame);
    else
        DialogServices::PlaceAlert(viewer, 0, Utils::ePlacement::Centered);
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
    if (!AutoSet)
        Place(viewer);
    viewer->show();
    viewer->OpenPage(page);
    // The viewer takes the keys: Escape and the arrows read help, not the window it was opened from.
    viewer->raise();
    viewer->activateWindow();
}
