#pragma once

#include "common/network/HttpClient.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The HTTP client's transfers through libcurl and its TLS stack, in a module of their own (see
// platform/modules/ModuleLoader.h) loaded by the first request: only the transfer itself. Which addresses may be
// requested, the reply's body and file, and the error texts stay with HttpClient.
namespace network::transfer {

struct Request {
    QByteArray address; // encoded URL
    int connectTimeout = 0;
    int timeout = 0; // 0: no limit
    int64_t maxBodySize = 0;
    QByteArray caFile;                                   // empty: the system's authorities alone
    bool direct = false;                                 // no proxy, whatever the environment names
    const std::vector<MultipartField>* fields = nullptr; // a multipart POST of these; nullptr: a GET
    // Takes a piece of the body; an answer other than its size ends the transfer.
    std::function<size_t(const char* data, size_t size)> write;
    // Bytes received so far and the announced total (0 when unknown); false aborts the transfer.
    std::function<bool(int64_t received, int64_t total)> progress;
};

struct Outcome {
    bool completed = false; // the transfer completed (whatever its HTTP status)
    long status = 0;        // the HTTP status of the reply
    bool timedOut = false;
    bool bodyTooLarge = false; // the announced size was above maxBodySize
    QString error;             // libcurl's words when it did not complete
};

struct CurlTransfer {
    static constexpr const char* kModule = "network";
    static constexpr int kVersion = 1;
    Outcome (*perform)(const Request& request);
};

} // namespace network::transfer
