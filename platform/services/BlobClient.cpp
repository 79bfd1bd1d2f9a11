/*
 * Builds the HTTP requests for a blob store and reads their answers into plain values. An
 * operation checks its names, gathers the headers special to it and hands over to Make, which adds
 * the address, token, version and date. The builders send nothing: the caller sends the request,
 * waits until it is done and passes it to Read, or leaves all three steps to Run, which blocks.
 * The client keeps only the endpoint and the request options, so the token comes with each
 * operation.
 */
#include "platform/services/BlobClient.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace engine::services {

namespace {

std::string LowerBlobText(std::string s) {
    // The inner cast matters where char is signed: tolower is undefined for the negative values
    // that bytes from 0x80 up would give.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// RFC 1123, as the service's Date header.
std::string BlobHttpDate() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills this local value, so threads building requests at once do not share gmtime's
    // static buffer.
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    return buf;
}

// An ETag taken from an earlier answer lets a write through only while the blob is unchanged since
// then, which keeps two writers from overwriting each other unnoticed. An empty condition adds no
// header, and the last write wins.
void AddCondition(net::Headers& headers, const std::string& condition) {
    if (condition == "*")
        headers.emplace_back("If-None-Match", "*");
    else if (!condition.empty())
        headers.emplace_back("If-Match", condition);
}

}  // namespace

std::string BlobAnswer::Header(const std::string& name) const {
    const std::string want = LowerBlobText(name);
    for (const auto& [k, v] : headers)
        if (LowerBlobText(k) == want) return v;
    return {};
}

std::map<std::string, std::string> BlobAnswer::Metadata() const {
    static const std::string prefix = "x-ms-meta-";
    std::map<std::string, std::string> out;
    for (const auto& [k, v] : headers) {
        const std::string name = LowerBlobText(k);
        // The name must be longer than the prefix, so a header with nothing after it gives no
        // empty key. "X-Ms-Meta-Owner" with the value "Ann" becomes "owner" -> "Ann"; of two names
        // differing only in case, the later one wins.
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            out[name.substr(prefix.size())] = v;
    }
    return out;
}

BlobClient::BlobClient(std::string endpoint, net::RequestOptions options)
    : endpoint_(std::move(endpoint)), options_(options) {
    while (!endpoint_.empty() && endpoint_.back() == '/') endpoint_.pop_back();
}

bool BlobClient::ValidContainerName(const std::string& name) {
    if (name.size() < 3 || name.size() > 63) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum) continue;
        // Only a hyphen with a letter or digit before it and something after it gets past here:
        // "a-b" is valid, while "a--b" and "ab-" both fail at i = 2. The i == 0 test must stay
        // ahead of name[i - 1], which would otherwise read before the start.
        if (c != '-' || i == 0 || i + 1 == name.size() || name[i - 1] == '-') return false;
    }
    return true;
}

std::string BlobClient::EncodeBlobName(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    // '/' too: a name's ".." parts must not be taken as steps up the address by any client or proxy.
    const bool dotsOnly = name.find_first_not_of('.') == std::string::npos;
    std::string out;
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '~' || (c == '.' && !dotsOnly)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first, then the low four: '/' is 0x2F and gives "%2F". c is
            // unsigned, so both indexes stay within 0 to 15.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool BlobClient::ValidMetadata(const Metadata& metadata) {
    for (const auto& [k, v] : metadata) {
        if (k.empty() || std::isdigit(static_cast<unsigned char>(k[0]))) return false;
        if (!std::all_of(k.begin(), k.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; })) return false;
        // The range leaves out CR and LF, which could end the header line and start another one.
        // An empty value passes, since all_of holds for an empty range.
        if (!std::all_of(v.begin(), v.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; })) return false;
    }
    return true;
}

std::unique_ptr<net::HttpRequest> BlobClient::Make(const std::string& method, const std::string& token,
                                                   const std::string& path, const std::string& extraQuery,
                                                   net::Headers headers, std::string body) const {
    // Path and token go in unchanged, so both must already be encoded and the token must not bring
    // its own '?'. For path "saves/a", extra query "comp=metadata" and token T the address ends in
    // "/saves/a?comp=metadata&T".
    std::string url = endpoint_ + "/" + path + "?";
    if (!extraQuery.empty()) url += extraQuery + "&";
    url += token;
    headers.emplace_back("x-ms-version", kServiceVersion);
    // The date is fixed when the request is built, not when it is sent, so build it shortly before
    // sending.
    headers.emplace_back("x-ms-date", BlobHttpDate());
    return net::HttpRequest::Make(method, std::move(url), std::move(headers), std::move(body), options_);
}

std::unique_ptr<net::HttpRequest> BlobClient::CreateContainer(const std::string& token,
                                                              const std::string& container) const {
    if (!ValidContainerName(container)) return nullptr;
    return Make("PUT", token, container, "restype=container", {}, {});
}

std::unique_ptr<net::HttpRequest> BlobClient::PutBlob(const std::string& token, const std::string& container,
                                                      const std::string& blob, std::string bytes,
                                                      const std::string& contentType, const Metadata& metadata,
                                                      const std::string& condition) const {
    // Everything is checked before anything is built, and a refusal is a null pointer that the
    // caller must test before sending.
    if (!ValidContainerName(container) || blob.empty() || !ValidMetadata(metadata)) return nullptr;
    net::Headers headers{{"x-ms-blob-type", "BlockBlob"}, {"Content-Type", contentType}};
    for (const auto& [k, v] : metadata) headers.emplace_back("x-ms-meta-" + k, v);
    AddCondition(headers, condition);
    return Make("PUT", token, container + "/" + EncodeBlobName(blob), "", std::move(headers), std::move(bytes));
}

std::unique_ptr<net::HttpRequest> BlobClient::GetBlob(const std::string& token, const std::string& container,
                                                      const std::string& blob) const {
    if (!ValidContainerName(container) || blob.empty()) return nullptr;
    return Make("GET", token, container + "/" + EncodeBlobName(blob), "", {}, {});
}

std::unique_ptr<net::HttpRequest> BlobClient::GetBlobMetadata(const std::string& token, const std::string& container,
                                                              const std::string& blob) const {
    if (!ValidContainerName(container) || blob.empty()) return nullptr;
    return Make("GET", token, container + "/" + EncodeBlobName(blob), "comp=metadata", {}, {});
}

// The headers replace the blob's whole metadata: a key left out of the map is removed, so pass the
// entries to be kept as well.
std::unique_ptr<net::HttpRequest> BlobClient::SetBlobMetadata(const std::string& token, const std::string& container,
                                                              const std::string& blob, const Metadata& metadata,
                                                              const std::string& condition) const {
    if (!ValidContainerName(container) || blob.empty() || !ValidMetadata(metadata)) return nullptr;
    net::Headers headers;
    for (const auto& [k, v] : metadata) headers.emplace_back("x-ms-meta-" + k, v);
    AddCondition(headers, condition);
    return Make("PUT", token, container + "/" + EncodeBlobName(blob), "comp=metadata", std::move(headers), {});
}

std::unique_ptr<net::HttpRequest> BlobClient::DeleteBlob(const std::string& token, const std::string& container,
                                                         const std::string& blob, const std::string& condition) const {
    if (!ValidContainerName(container) || blob.empty()) return nullptr;
    net::Headers headers;
    AddCondition(headers, condition);
    return Make("DELETE", token, container + "/" + EncodeBlobName(blob), "", std::move(headers), {});
}

BlobAnswer BlobClient::Read(const net::HttpRequest& request) {
    BlobAnswer a;
    // A request still running reads as status 0 with an empty error, whereas a failed transfer
    // also takes over the request's error text.
    if (!request.isDone()) return a;
    const auto result = request.result();
    // A transfer cut short counts as no answer even when its status line came.
    if (result == net::RequestResult::ConnectionError || result == net::RequestResult::Aborted ||
        result == net::RequestResult::DataProcessingError) {
        a.error = request.error();
        return a;
    }
    // HTTP refusals get this far too: a 404 or 412 keeps its status, headers and body, and the
    // error text is added to them below.
    a.status = static_cast<int>(request.responseCode());
    a.headers = request.responseHeaders();
    a.body = request.text();
    if (a.status < 200 || a.status >= 300) a.error = request.error();
    return a;
}

// The loop has no time limit of its own and ends only when the request reports that it is done.
// The request is destroyed on return; the answer holds its own strings.
BlobAnswer BlobClient::Run(std::unique_ptr<net::HttpRequest> request) {
    if (!request) return {};
    request->Send();
    while (!request->isDone()) net::HttpRequest::WaitForActivity(std::chrono::milliseconds(50));
    return Read(*request);
}

}  // namespace engine::services
