#pragma once

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

// The program's help engine: the settings every help viewer window gets, and the opening of a fresh viewer on a
// page. Each program supplies its support folder, interface language code, title and default viewer frame.
class UniHelpEngine {
public:
    struct AppValues {
        std::optional<QDir> supportFolder; // "Help Files"/<language> in it becomes the help folder
        QString language;                  // the interface language code; see Utils::HelpLanguageFolder
        QString title;                     // the program's name, a space and its version
        QRect defaultFrame;                // the size of the first viewer of a run (its place is the alerts' rule)
    };

    // Sets the engine up and puts the default frame into the remembered frame of UniHelpGlobals.
    explicit UniHelpEngine(const AppValues& values);

    // Opens a new viewer window on the page and closes the one open before (at most one is open). The first viewer of
    // a run takes the default frame's size and opens as the alerts do, over the window it is for (the modal or
    // active window, else the main window) and whole on that window's display; a later one opens at the frame the
    // last viewer was left at when that lies whole on the display of the window it is for (or there is none), else as
    // the first. A viewer that cannot start (no help folder) has told the user; the one open before then stays.
    void Run(const QFileInfo& page);

    bool AutoSet = false;
    QString FontName = QStringLiteral("Arial");
    QString AltFont = QStringLiteral("Helvetica");
    int FontSize = 11;
    bool UseFullTextSearch = true;
    bool ShowSearchHighlights = true;
    bool ShowPrintButton = true;
    bool UseVirtualVolume = false;
    // The contents icons of a closed chapter, an opened chapter and a page.
    QIcon IconCategory;
    QIcon IconCategoryOpen;
    QIcon IconPage;
    // The language folder of the help pages; none when the program has no support folder.
    std::optional<QDir> HelpFolder;
    // The page of the viewer's Home button, inside HelpFolder.
    QString HomePage = QStringLiteral("INF_Welcome.htm");
    QString Title;

private:
    // Sizes and places a new viewer (see Run).
    static void Place(QWidget* viewer);
};
