#pragma once

#include <memory>

class Lutrix;

// The display a caller was handed; without one, framework::NilObjectException "<where>: no current display object"
// (the caller names itself in where).
Lutrix& PresentDisplay(const std::shared_ptr<Lutrix>& display, const char* where);
