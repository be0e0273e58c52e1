#pragma once

#include <memory>

class Lutrix;
class Probex;

// What the sheet hands each page: the slots that hold the program's current display and its sensor. A page reads a
// slot each time it asks, never a copy taken earlier, so after the display chooser or the matching route makes
// another display current the page works on that one, as the whole program does.
struct PageContext {
    const std::shared_ptr<Lutrix>* display = nullptr;
    const std::shared_ptr<Probex>* sensor = nullptr;

    // What the slots hold now; empty for a context without slots.
    const std::shared_ptr<Lutrix>& Display() const;
    const std::shared_ptr<Probex>& Sensor() const;
};

// The program's own slots (Globals), the context the main window's sheet hands its pages.
PageContext ProgramPageContext();
