#pragma once

#include <QString>

#include <cstdint>

// The calibration program's windows behind the doors of its global state, which links no window: the error dialog
// (Utils::DisplayError), the services through which the shared windows reach the program (its store, texts,
// placement, consent, address opening, key handling, cursor), the main window that placement centres on, and the
// navigation palette that the close drops. The program puts them in place first thing, the tests' simulated
// program at every start.
namespace App {

void UseProgramWindows();

} // namespace App

namespace Utils {

// The code as the error dialog shows it: decimal, " (0x", the 64-bit value in upper-case hexadecimal, ")".
QString ErrorCodeText(int64_t code);

} // namespace Utils
