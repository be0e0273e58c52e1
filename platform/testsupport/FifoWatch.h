#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

namespace testsupport {

// A FIFO that tells whether anything opened it for reading. Such an open blocks until a writer comes: after a
// grace time the watch comes as the writer, again and again until it is stopped, so that a test of code that must
// never open the FIFO fails instead of hanging.
class FifoWatch {
public:
    explicit FifoWatch(const QString& path, int graceMs = 3000);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool IsValid() const { return mValid; }
    // Stops the watch; true when a reader had to be let through.
    bool Opened();

private:
    QByteArray mPath;
    bool mValid = false;
    std::atomic<bool> mStop{false}, mOpened{false};
    std::thread mWriter;
};

} // namespace testsupport
