/*
 * Runs one transfer per request object on its own worker thread. Send starts Run, which sets up
 * curl, lets curl call OnHeader, OnWrite and OnProgress while data arrives, and ends in Finish,
 * where the outcome is published. Text and results pass between threads under the object's mutex,
 * counters and flags as atomics. A second, process-wide mutex and condition variable count the
 * running requests and wake WaitForActivity.
 */
#include "HttpRequest.h"

#include <curl/curl.h>

#include <cctype>
#include <condition_variable>
#include <cstdio>

#include "platform/base/Files.h"

namespace engine::net {

namespace {

// Built on first use, so a request made during static initialisation still finds it ready.
std::mutex& ActivityMutex() {
    static std::mutex m;
    return m;
}
std::condition_variable& ActivityCv() {
    static std::condition_variable cv;
    return cv;
}
// Grows with each piece of progress or ending; waiters compare it with the value they saw rather
// than read any meaning into it.
std::uint64_t activityGeneration = 0;  // guarded by ActivityMutex
int inFlight = 0;                      // guarded by ActivityMutex

// Global set-up must happen once and before worker threads use curl, so Send calls this ahead of
// starting one.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(std::string url, RequestOptions options) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url), "", options));
}

std::string FormUrlEncode(const Headers& fields) {
    static const char* hex = "0123456789ABCDEF";
    const auto encode = [](std::string& out, const std::string& text) {
        // The unsigned type matters twice: isalnum needs a non-negative value, and the shift must
        // give an index from 0 to 15. Byte 0xC3 gives hex[12] and hex[3], so "%C3"; a space, 0x20,
        // gives "%20".
        for (const unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

std::unique_ptr<HttpRequest> HttpRequest::Make(std::string method, std::string url, Headers headers, std::string body,
                                               RequestOptions options) {
    // The empty file path is what sends the body to memory instead of to disk.
    auto request = std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url), "", options));
    request->method_ = std::move(method);
    request->requestHeaders_ = std::move(headers);
    request->requestBody_ = std::move(body);
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::PostJson(std::string url, std::string json, Headers headers,
                                                   RequestOptions options) {
    headers.insert(headers.begin(), {"Content-Type", "application/json"});
    return Make("POST", std::move(url), std::move(headers), std::move(json), options);
}

std::unique_ptr<HttpRequest> HttpRequest::Download(std::string url, std::string filePath, RequestOptions options) {
    return std::unique_ptr<HttpRequest>(new HttpRequest(std::move(url), std::move(filePath), options));
}

HttpRequest::HttpRequest(std::string url, std::string filePath, RequestOptions options)
    : url_(std::move(url)), filePath_(std::move(filePath)), options_(options) {}

// The worker uses this object's members until Run returns, so they must not be destroyed before
// the join. The flag makes the callbacks stop the transfer early.
HttpRequest::~HttpRequest() {
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

void HttpRequest::Send() {
    // The exchange lets a single caller through, even if two threads call Send together.
    if (started_.exchange(true)) return;
    GlobalInit();
    {
        std::lock_guard lock(ActivityMutex());
        // Counted before the thread exists, so a WaitForActivity right after Send does not find
        // zero and return at once.
        ++inFlight;
    }
    // Finish reads this on the worker, so it has to be set before the thread starts.
    counted_ = true;
    worker_ = std::thread([this] { Run(); });
}

void HttpRequest::Abort() {
    // Never sent: there is no thread to stop, so the request is finished here. Marking it started
    // turns a later Send into a no-op, and counted_ is still false, so inFlight is left alone.
    if (!started_.load()) {
        started_ = true;
        Finish(RequestResult::Aborted, "Request aborted", 0);
        return;
    }
    // After the join the outcome is final. A transfer that had already ended keeps the result it
    // got.
    abort_ = true;
    if (worker_.joinable()) worker_.join();
}

RequestResult HttpRequest::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

float HttpRequest::downloadProgress() const {
    // Covers a success whose length was never announced, which would otherwise stay at 0.
    if (isDone() && result() == RequestResult::Success) return 1.f;
    const std::int64_t total = expected_.load();
    if (total <= 0) return 0.f;
    // Clamped to 0..1; 50 bytes of an announced 200 give 0.25.
    const double p = static_cast<double>(downloaded_.load()) / static_cast<double>(total);
    return static_cast<float>(p < 0 ? 0 : (p > 1 ? 1 : p));
}

long HttpRequest::responseCode() const {
    std::lock_guard lock(mutex_);
    return code_;
}

std::string HttpRequest::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string HttpRequest::text() const {
    std::lock_guard lock(mutex_);
    return body_;
}

Headers HttpRequest::responseHeaders() const {
    std::lock_guard lock(mutex_);
    return responseHeaders_;
}

// Lowercases both names for the comparison, so "content-type" finds "Content-Type". With repeated
// headers the earliest one wins.
std::string HttpRequest::responseHeader(const std::string& name) const {
    const auto lower = [](std::string s) {
        for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string wanted = lower(name);
    std::lock_guard lock(mutex_);
    for (const auto& [n, v] : responseHeaders_)
        if (lower(n) == wanted) return v;
    return {};
}

std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* p) {
    auto* self = static_cast<HttpRequest*>(p);
    const std::size_t n = size * count;
    // curl hands over one header line, not zero-terminated and with its line ending still on.
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::lock_guard lock(self->mutex_);
    if (line.rfind("HTTP/", 0) == 0) {
        self->responseHeaders_.clear();  // a new answer after a redirect or a 100 Continue
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        const auto start = value.find_first_not_of(" \t");
        value = start == std::string::npos ? std::string() : value.substr(start);
        self->responseHeaders_.emplace_back(line.substr(0, colon), std::move(value));
    }
    // Any other count would make curl fail the transfer.
    return n;
}

void HttpRequest::WaitForActivity(std::chrono::milliseconds timeout) {
    std::unique_lock lock(ActivityMutex());
    if (inFlight == 0) return;
    // Read under the same lock the wait releases, so a signal cannot slip in between unseen. If 7
    // is seen here, the wait ends once the value is no longer 7, which also filters out spurious
    // wake-ups.
    const std::uint64_t seen = activityGeneration;
    ActivityCv().wait_for(lock, timeout, [seen] { return activityGeneration != seen || inFlight == 0; });
}

int HttpRequest::InFlight() {
    std::lock_guard lock(ActivityMutex());
    return inFlight;
}

void HttpRequest::Signal() {
    {
        std::lock_guard lock(ActivityMutex());
        ++activityGeneration;
    }
    ActivityCv().notify_all();
}

std::size_t HttpRequest::OnWrite(char* data, std::size_t size, std::size_t count, void* p) {
    auto* self = static_cast<HttpRequest*>(p);
    const std::size_t n = size * count;
    // Returning fewer bytes than given makes curl stop with a write error. Run tests abort_ before
    // that code, so this is still reported as Aborted.
    if (self->abort_.load()) return 0;
    if (self->expected_.load() < 0 && self->handle_) {
        // The announced length is known once the headers are in: the progress callback may come later.
        curl_off_t length = -1;
        // Unknown and zero lengths are left out, so expected_ keeps its -1 for them.
        if (curl_easy_getinfo(self->handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
            self->expected_ = static_cast<std::int64_t>(length);
    }
    if (self->file_) {
        // Stop before the disk fills with more than was announced.
        const std::int64_t after = self->downloaded_.load() + static_cast<std::int64_t>(n);
        const std::int64_t announced = self->expected_.load();
        const auto& o = self->options_;
        // Tested before writing, so the excess never reaches the file. With 90 bytes stored and
        // 100 expected, a piece of 20 would make 110 and is refused whole.
        if ((o.expectedFileBytes >= 0 && after > o.expectedFileBytes) || after > o.maxFileBytes ||
            (announced > 0 && after > announced)) {
            std::lock_guard lock(self->mutex_);
            self->tooLarge_ = true;
            return 0;
        }
        if (std::fwrite(data, 1, n, self->file_) != n) return 0;
    } else {
        std::lock_guard lock(self->mutex_);
        // The limit is inclusive: a body of exactly maxTextBytes is accepted.
        if (static_cast<std::int64_t>(self->body_.size() + n) > self->options_.maxTextBytes) {
            self->tooLarge_ = true;
            return 0;
        }
        self->body_.append(data, n);
    }
    // Advanced after the piece is stored, and before the signal so that a woken waiter sees the
    // new count.
    self->downloaded_ += static_cast<std::int64_t>(n);
    Signal();
    return n;
}

int HttpRequest::OnProgress(void* p, std::int64_t total, std::int64_t, std::int64_t, std::int64_t) {
    auto* self = static_cast<HttpRequest*>(p);
    // curl reports 0 while the total is unknown; storing that would overwrite the -1 or a length
    // OnWrite has found.
    if (total > 0) self->expected_ = total;
    // A non-zero return makes curl end the transfer. This also stops one that is receiving no
    // data, where OnWrite would not be called.
    return self->abort_.load() ? 1 : 0;
}

void HttpRequest::Run() {
    // The target is opened before the network is touched, so an unwritable path fails without a
    // request being made. Mode "wb" empties an existing file.
    if (!filePath_.empty()) {
        files::CreateDirectories(files::DirectoryOf(filePath_));
        file_ = std::fopen(filePath_.c_str(), "wb");
        if (!file_) {
            Finish(RequestResult::DataProcessingError, "Cannot write the downloaded file", 0);
            return;
        }
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (file_) {
            std::fclose(file_);
            file_ = nullptr;
            files::Remove(filePath_);
        }
        Finish(RequestResult::ConnectionError, "Cannot start the request", 0);
        return;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    const char* protocols = options_.allowFileScheme ? "http,https,file" : "http,https";
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    const bool secure = url_.rfind("https:", 0) == 0;
    // Set apart from the first address's protocols, so a redirect cannot lead to a local file even
    // when allowFileScheme is on.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
    // Keeps curl from using signals for timeouts, which do not work well with several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedLimit);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedTimeSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpRequest::OnWrite);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_slist* headerList = nullptr;
    // curl copies the string into the list, so the temporary may go away at once.
    for (const auto& [name, value] : requestHeaders_)
        headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
    if (method_ == "POST" || method_ == "PUT" || method_ == "PATCH" || !requestBody_.empty()) {
        // The body is sent as given, with its length; no "Expect: 100-continue" round trip.
        headerList = curl_slist_append(headerList, "Expect:");
        // curl keeps this pointer without copying; requestBody_ is a member and outlives the
        // transfer. The explicit size lets the body contain zero bytes. The option also selects
        // POST, which is why PUT and PATCH need their name set below.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, requestBody_.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(requestBody_.size()));
    }
    if (method_ == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (method_ != "GET" && method_ != "POST" && method_ != "HEAD")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method_.c_str());
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    handle_ = curl;
    const CURLcode rc = curl_easy_perform(curl);
    // Stays 0 when no answer arrived, such as after a failed connection.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // Cleared before the handle is destroyed. The header list goes last, since curl refers to it
    // during the transfer.
    handle_ = nullptr;
    curl_easy_cleanup(curl);
    curl_slist_free_all(headerList);

    bool writeOk = true;
    if (file_) {
        // Closing flushes buffered data, so a full disk may show up here first.
        writeOk = std::fclose(file_) == 0;
        file_ = nullptr;
    }
    RequestResult result = RequestResult::Success;
    std::string error;
    // The order of these tests decides the report. An abort makes curl return an error too, so it
    // comes first; the status code is looked at once the transfer and file are known to be good.
    if (abort_.load()) {
        result = RequestResult::Aborted;
        error = "Request aborted";
    } else if (rc != CURLE_OK) {
        bool tooLarge;
        {
            std::lock_guard lock(mutex_);
            tooLarge = tooLarge_;
        }
        // A write error means OnWrite refused the data, for its size or because the file could not
        // take it; other codes count as connection trouble.
        result = (rc == CURLE_WRITE_ERROR) ? RequestResult::DataProcessingError : RequestResult::ConnectionError;
        const char* tooLargeText =
            filePath_.empty() ? "Response body too large" : "Downloaded file is longer than announced";
        // errbuf may be left empty, in which case curl's general text for the code is used.
        error = tooLarge ? tooLargeText : (errbuf[0] ? errbuf : curl_easy_strerror(rc));
    } else if (!writeOk) {
        result = RequestResult::DataProcessingError;
        error = "Cannot write the downloaded file";
    } else if (code >= 400) {
        result = RequestResult::ProtocolError;
        error = "HTTP/1.1 " + std::to_string(code);
    }
    // Runs after fclose, so that a partial file or a saved error page does not remain.
    if (result != RequestResult::Success && !filePath_.empty()) files::Remove(filePath_);
    Finish(result, std::move(error), code);
}

// Publishes in a fixed order: the result fields, then done_, then the activity count. A thread
// that sees isDone therefore reads final values, and one woken by the signal finds done_ already
// set.
void HttpRequest::Finish(RequestResult result, std::string error, long code) {
    {
        std::lock_guard lock(mutex_);
        result_ = result;
        error_ = std::move(error);
        code_ = code;
    }
    done_ = true;
    {
        std::lock_guard lock(ActivityMutex());
        // A request aborted before Send was never counted; decrementing for it would take inFlight
        // below the true number.
        if (counted_) --inFlight;
        ++activityGeneration;
    }
    ActivityCv().notify_all();
}

}  // namespace engine::net
