// The HTTP transfer module: libcurl with its TLS stack, loaded by the first request.
#include "common/network/CurlTransfer.h"
#include "platform/modules/ModuleLoader.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace network::transfer {

namespace {

// curl_global_init must come before the first handle, and transfers may start on several threads
// at once, so call_once makes later callers wait until the first has finished it.
void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Handing back any count other than size * count makes curl end the transfer with a write error,
// so the request's write callback can stop a reply midway.
size_t Write(char* data, size_t size, size_t count, void* user) {
    return static_cast<const Request*>(user)->write(data, size * count);
}

// A non-zero result aborts the transfer, hence the inversion: progress returning true means go on.
// total is 0 while the reply's length is unknown.
int Progress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    return static_cast<const Request*>(user)->progress(received, total) ? 0 : 1;
}

// Blocks the calling thread until the transfer ends. The request must stay alive throughout, since
// both callbacks receive its address.
Outcome Perform(const Request& request) {
    InitializeCurlOnce();
    Outcome outcome;
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        outcome.error = QStringLiteral("the HTTP library could not start a request");
        return outcome;
    }
    CURL* h = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, request.address.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 comes back as a completed reply with status 302.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    // Negative values become 0, which means curl's default limit here and no limit for the whole
    // transfer below. Connecting counts toward the whole: with both at 5, a 3-second connect
    // leaves 2.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(request.connectTimeout > 0 ? request.connectTimeout : 0));
    curl_easy_setopt(h, CURLOPT_TIMEOUT, long(request.timeout > 0 ? request.timeout : 0));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBodySize));
    if (request.direct)
        curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    if (!request.caFile.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, request.caFile.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &request);
    // Without this curl never calls Progress.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    // An HTTP error status is a reply like any other: the caller reads the status.
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 0L);

    // Declared outside the branch because curl keeps only pointers to both, so they must outlive
    // curl_easy_perform.
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    std::vector<QByteArray> keep; // texts curl reads while the request runs
    // Fields that are present but empty still make a POST; only absent ones make a GET.
    if (request.fields) {
        mime.reset(curl_mime_init(h));
        for (const MultipartField& field : *request.fields) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            keep.push_back(field.name.toUtf8());
            curl_mime_name(part, keep.back().constData());
            curl_mime_data(part, field.data.constData(), size_t(field.data.size()));
            if (!field.fileName.isEmpty()) {
                keep.push_back(field.fileName.toUtf8());
                curl_mime_filename(part, keep.back().constData());
            }
            if (!field.contentType.isEmpty()) {
                keep.push_back(field.contentType.toUtf8());
                curl_mime_type(part, keep.back().constData());
            }
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
        // The body goes at once, without waiting for a "100 Continue".
        headers.reset(curl_slist_append(nullptr, "Expect:"));
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode code = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &outcome.status);
    // Tells only that the transfer ran through: a 404 gives completed true with status 404, while
    // a reply cut off midway can leave status 200 with completed false.
    outcome.completed = code == CURLE_OK;
    outcome.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    outcome.bodyTooLarge = code == CURLE_FILESIZE_EXCEEDED;
    if (!outcome.completed)
        outcome.error = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(code));
    return outcome;
}

const CurlTransfer kTransfer{&Perform};

} // namespace

} // namespace network::transfer

TAMSIN_MODULE_ENTRY(network::transfer::CurlTransfer, network::transfer::kTransfer)
