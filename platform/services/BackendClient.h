#pragma once
// The game's client of the backend service: each operation is a JSON POST to <base>/Client/<operation>
// with the title id and, once logged in, the session ticket. Answers are read on the main thread: Update()
// (once per frame) runs the callbacks of the requests that have finished, each exactly once.
//
// An answer that is not the service's JSON envelope, or whose "data" lacks what the caller reads, ends in
// the error callback (with one log line naming the operation), never in an exception.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::net {
class HttpRequest;
}

namespace engine::services {

// A refused or failed request: the HTTP status (0 without an answer), the service's error code and name,
// its message, and the readable report the callers log.
struct BackendError {
    int httpCode = 0;
    int code = 0;  // the service's error code; 0 when the request got no answer of the service
    std::string error;
    std::string message;
    std::string Report() const;
};

// A script or function that ran and failed: the call itself succeeded.
struct ScriptError {
    std::string Message;
    std::string StackTrace;
};

class BackendClient {
public:
    using Json = nlohmann::json;
    using OnData = std::function<void(const Json& data)>;
    using OnError = std::function<void(const BackendError& error)>;

    // `baseUrl`: "https://host" or, for loopback addresses only, "http://127.0.0.1:port". False with the reason
    // when the address may not be used.
    static bool CheckAddress(const std::string& baseUrl, std::string& why);

    BackendClient(std::string baseUrl, std::string titleId);
    ~BackendClient();

    const std::string& BaseUrl() const { return baseUrl_; }
    const std::string& TitleId() const { return titleId_; }
    // The session ticket of the login; "" before. Never logged.
    void SetSessionTicket(std::string ticket) { ticket_ = std::move(ticket); }
    bool HasSession() const { return !ticket_.empty(); }

    // Sends one operation. onData gets the envelope's "data" object.
    void Call(const std::string& operation, Json request, OnData onData, OnError onError);

    // The three call forms of server code. Cloud-script results come as text (the JSON the script answered,
    // "" when none); function results as parsed JSON (null when none). A script that failed reports through
    // `scriptError` with the call's success.
    struct ScriptResult {
        std::string FunctionResult;
        bool IsText = false;  // the script answered a JSON string (FunctionResult is its value)
        std::optional<ScriptError> Error;
    };
    struct FunctionResult {
        Json Result;
        std::optional<ScriptError> Error;
    };
    void ExecuteCloudScript(const std::string& function, Json parameter, bool generatePlayStreamEvent,
                            std::function<void(const ScriptResult&)> onResult, OnError onError);
    void ExecuteEntityCloudScript(const std::string& function, Json parameter,
                                  std::function<void(const ScriptResult&)> onResult, OnError onError);
    void ExecuteFunction(const std::string& entityId, const std::string& entityType, const std::string& function,
                         Json parameter, std::function<void(const FunctionResult&)> onResult, OnError onError);

    // Runs the callbacks of finished requests. Callbacks may send new requests.
    void Update();
    int Pending() const { return static_cast<int>(pending_.size()); }
    // Drops every running request without calling back.
    void Cancel();

private:
    struct Running {
        std::string operation;
        std::unique_ptr<net::HttpRequest> request;
        OnData onData;
        OnError onError;
    };
    void Finish(Running& p);
    std::string baseUrl_;
    std::string titleId_;
    std::string ticket_;
    std::vector<Running> pending_;
};

}  // namespace engine::services
