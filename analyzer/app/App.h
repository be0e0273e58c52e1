#pragma once

#include <QColor>
#include <QDir>
#include <QImage>

#include <atomic>
#include <memory>
#include <optional>

class QWidget;

namespace framework {
class NamedMutex;
}

// The analysis program's application object: its single-instance mutex, its folders, its quitting and stop
// flags, and a few shared operations of its windows.
namespace App {

extern std::unique_ptr<framework::NamedMutex> fMutex; // "PelwinRavel", from start-up to the first quit
extern bool fMutexEntered;                            // start-up passed the mutex test
// The folder that holds the program (the shipped data folder here), its "Support" and "Help Files" folders.
extern std::optional<QDir> fSupportFolder; // whole-topic help pages below its "Help Files"
extern std::optional<QDir> fHelpFolder;
extern std::optional<QDir> fMySupport; // start of the path in the help hint
extern std::optional<QDir> fMyHelp;    // interactive help and "Blank.htm"
extern bool fQuitting;
// The stop flag of a test run: written on the main thread, read by the test threads.
extern std::atomic<bool> stopThread;

// Sets the four folders: the program sits in the calibration program's "Support" folder, so both name it.
void FoldersInit();
// The folder of the program's shipped resources, looked up again when the remembered one has gone.
QDir resourcesFolder();

// The application icon picture (none when the program has no icon).
QImage GetVireoIcon();
// The text colour of the dark interface: 0xFFFEFE.
QColor GetCustomTextColor();

} // namespace App
