// The application object of the targets that read into widgets or lay out rich text (the report's pages, the help
// pane's page renderer): a QApplication, as the programs run them under, on the offscreen platform unless the caller
// chose one.
#include "fuzz/FuzzWorld.h"

#include <QApplication>

QCoreApplication* fuzzworld::MakeApplication(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
}
