#pragma once
// HTTP requests over libcurl. Each sent request runs its transfer on a worker thread; the main thread polls
// its state once per frame (isDone, downloadProgress) the way routines wait on a request.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::net {

enum class RequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError, Aborted };

struct RequestOptions {
    long connectTimeoutSeconds = 15;
    // A transfer slower than lowSpeedLimit bytes/s for lowSpeedTimeSeconds fails instead of hanging.
    long lowSpeedLimit = 1;
    long lowSpeedTimeSeconds = 30;
    long maxRedirects = 5;
    // Bodies kept in memory are refused above this size.
    std::int64_t maxTextBytes = 16 * 1024 * 1024;
    // A body written to a file fails as soon as it passes the length the caller was told (-1: not told),
    // the length the server announced, or this ceiling.
    std::int64_t expectedFileBytes = -1;
    std::int64_t maxFileBytes = std::int64_t{4} << 30;
    // Only http and https unless the caller vouches for a local file address. A request made over https
    // follows redirects only to https.
    bool allowFileScheme = false;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%20y": names and values percent-encoded as a form body or query (RFC 3986 unreserved kept).
std::string FormUrlEncode(const Headers& fields);

class HttpRequest {
public:
    // Any method with request headers and a body kept in memory. Every answer gives its status and
    // headers, 404 and 5xx included (their body too).
    static std::unique_ptr<HttpRequest> Make(std::string method, std::string url, Headers headers = {},
                                             std::string body = {}, RequestOptions options = {});
    // A POST of JSON text ("Content-Type: application/json"), with further headers.
    static std::unique_ptr<HttpRequest> PostJson(std::string url, std::string json, Headers headers = {},
                                                 RequestOptions options = {});
    // A GET whose body is kept in memory (text()).
    static std::unique_ptr<HttpRequest> Get(std::string url, RequestOptions options = {});
    // A GET whose body is streamed to `filePath`; the file is removed unless the transfer succeeds.
    static std::unique_ptr<HttpRequest> Download(std::string url, std::string filePath, RequestOptions options = {});

    ~HttpRequest();  // aborts a running transfer and waits for its thread
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void Send();   // starts the transfer once; later calls do nothing
    void Abort();  // ends the transfer as Aborted; its partial file is removed

    bool isDone() const { return done_.load(); }
    RequestResult result() const;
    bool failed() const { return isDone() && result() != RequestResult::Success; }
    // 0..1 of the announced body length; 0 while the length is unknown, 1 once done.
    float downloadProgress() const;
    std::int64_t downloadedBytes() const { return downloaded_.load(); }
    // The announced body length; -1 while unknown.
    std::int64_t expectedBytes() const { return expected_.load(); }
    long responseCode() const;
    // Empty on success; "HTTP/1.1 404" style or the transfer's error text otherwise.
    std::string error() const;
    std::string text() const;  // the body of a Get once done
    // The answer's headers in arrival order (names as sent), once done; the last block after redirects.
    Headers responseHeaders() const;
    // The first answer header of that name, case-insensitive; "" when absent.
    std::string responseHeader(const std::string& name) const;
    const std::string& url() const { return url_; }

    // Blocks until some request makes progress or ends, or the timeout passes. Returns at once when no
    // request is in flight. For hosts and tests that step frames while transfers run on other threads.
    static void WaitForActivity(std::chrono::milliseconds timeout);
    static int InFlight();

private:
    HttpRequest(std::string url, std::string filePath, RequestOptions options);
    void Run();
    void Finish(RequestResult result, std::string error, long code);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t total, std::int64_t now, std::int64_t, std::int64_t);
    static void Signal();

    std::string url_;
    std::string filePath_;
    std::string method_ = "GET";
    Headers requestHeaders_;
    std::string requestBody_;
    Headers responseHeaders_;  // guarded by mutex_
    RequestOptions options_;
    std::thread worker_;
    std::atomic<bool> started_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> abort_{false};
    std::atomic<std::int64_t> downloaded_{0};
    std::atomic<std::int64_t> expected_{-1};
    void* handle_ = nullptr;  // the transfer's curl handle, on its own thread only
    mutable std::mutex mutex_;
    RequestResult result_ = RequestResult::InProgress;
    std::string error_;
    std::string body_;
    long code_ = 0;
    bool tooLarge_ = false;
    bool counted_ = false;       // set before the worker starts
    std::FILE* file_ = nullptr;  // worker thread only
};

}  // namespace engine::net
