#pragma once

// The document file types of the application.
namespace FileTypes {

// Creates and registers every document file type, once at start-up: targets and profiles, curves, CSV, images
// and folders, in this order (the order decides the type of a file whose extension two types list).
void Initialize();

} // namespace FileTypes
