#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

class Lutrix;
class LutrixTracker;
class QCoreApplication;

// The private computer every fuzz target reads its input on: per-user folders in a temporary folder (so nothing
// touches the real ones), simulation mode with one virtual display, the record services pointing at its display
// list, and message boxes recorded instead of shown. Made once per process, on first use.
namespace fuzzworld {

// The display's UUID and name, as records and monitor lists that should bind to it carry them.
inline constexpr char kDisplayUuid[] = "fuzz-0000-4000-8000-000000000001";
inline constexpr char kCompany[] = "Corvane";
inline constexpr char kApplication[] = "TamsinQuell";

// Sets the world up (idempotent); the fuzz drivers call it before the first input.
void Start(int* argc, char*** argv);
// A target that reads into widgets defines this to make its application object (a QApplication); every other
// target runs on a QCoreApplication.
QCoreApplication* MakeApplication(int& argc, char** argv) __attribute__((weak));

std::shared_ptr<LutrixTracker> Tracker();
std::shared_ptr<Lutrix> Display();
uint32_t DisplayId();

// The profile file assigned to the display (Little CMS's sRGB when first made); a target writes its input over it.
const QString& DisplayProfilePath();

// The folder inside the private home that holds the targets' scratch files.
QString ScratchFolder();
// Writes bytes as the whole file (folders created); aborts when it cannot, since the target then tests nothing.
void WriteFile(const QString& path, const QByteArray& bytes);
// A file in the scratch folder holding bytes, its path.
QString ScratchFile(const QString& name, const QByteArray& bytes);

// The message boxes shown since the last call, and forgets them.
QStringList TakeMessages();

// A property every input must keep: prints what broke and aborts, so the fuzzer and the replay stop on it.
void Require(bool holds, const char* what);

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace fuzzworld
