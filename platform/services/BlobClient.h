#pragma once
// The game's client of the blob store: the REST subset of a cloud blob service (Create Container, Put Blob
// of a block blob, Get Blob, Get and Set Blob Metadata, Delete Blob) at "<endpoint>/<container>/<blob>",
// service version "2019-07-07". Each request is authorised by a short-lived token (a query string the
// backend's "GetStorageToken" signs); the client holds no account key.
//
// The operations only build requests: the caller sends them and reads the answer once done (a frame-stepped
// routine waits on isDone()), so nothing here blocks or calls back on another thread. A container name that
// the service would refuse, or metadata that would not fit a header, gives no request (null).
#include <map>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace engine::services {

// One answer as the callers read it. status 0: no answer at all (refused connection, dropped, timed out).
struct BlobAnswer {
    int status = 0;
    std::string body;
    net::Headers headers;
    std::string error;  // the transfer's error text; "" when it completed
    // The first header of that name, case-insensitive; "" when absent.
    std::string Header(const std::string& name) const;
    // Every "x-ms-meta-<key>" header as key -> value (keys in lower case).
    std::map<std::string, std::string> Metadata() const;
};

class BlobClient {
public:
    using Metadata = std::map<std::string, std::string>;
    static constexpr const char* kServiceVersion = "2019-07-07";

    // `endpoint`: the account's address, "http://127.0.0.1:<port>/<account>".
    explicit BlobClient(std::string endpoint, net::RequestOptions options = {});
    const std::string& Endpoint() const { return endpoint_; }

    // 3 to 63 characters of lower-case letters, digits and single hyphens, starting and ending with a letter
    // or digit.
    static bool ValidContainerName(const std::string& name);
    // A blob name percent-encoded for the address, '/' included.
    static std::string EncodeBlobName(const std::string& name);
    // Metadata keys are identifiers (letters, digits, '_', not starting with a digit); values are printable
    // ASCII without line breaks.
    static bool ValidMetadata(const Metadata& metadata);

    // `token`: the query string that authorises the request. `condition`: "" none, "*" If-None-Match: * (the
    // blob must not exist), else If-Match with that ETag.
    std::unique_ptr<net::HttpRequest> CreateContainer(const std::string& token, const std::string& container) const;
    std::unique_ptr<net::HttpRequest> PutBlob(const std::string& token, const std::string& container,
                                              const std::string& blob, std::string bytes,
                                              const std::string& contentType, const Metadata& metadata = {},
                                              const std::string& condition = "") const;
    std::unique_ptr<net::HttpRequest> GetBlob(const std::string& token, const std::string& container,
                                              const std::string& blob) const;
    std::unique_ptr<net::HttpRequest> GetBlobMetadata(const std::string& token, const std::string& container,
                                                      const std::string& blob) const;
    std::unique_ptr<net::HttpRequest> SetBlobMetadata(const std::string& token, const std::string& container,
                                                      const std::string& blob, const Metadata& metadata,
                                                      const std::string& condition = "") const;
    std::unique_ptr<net::HttpRequest> DeleteBlob(const std::string& token, const std::string& container,
                                                 const std::string& blob, const std::string& condition = "") const;

    // The answer of a finished request.
    static BlobAnswer Read(const net::HttpRequest& request);
    // Sends and waits (tests, benchmarks and tools; the game waits in routines). A null request: status 0.
    static BlobAnswer Run(std::unique_ptr<net::HttpRequest> request);

private:
    std::unique_ptr<net::HttpRequest> Make(const std::string& method, const std::string& token, const std::string& path,
                                           const std::string& extraQuery, net::Headers headers, std::string body) const;
    std::string endpoint_;
    net::RequestOptions options_;
};

}  // namespace engine::services
