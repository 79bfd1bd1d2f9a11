/*
 * Posts backend operations as JSON and sorts every finished answer into data for the caller or a
 * BackendError. Call starts a request and queues it, Update takes the finished ones out of the
 * queue, and Finish examines each answer and runs the callbacks. The script and function calls are
 * wrappers that go through Call and reshape "data" before their own callback sees it. The queue
 * has no lock, so sending, updating and cancelling belong on one thread.
 */
#include "platform/services/BackendClient.h"

#include "platform/base/Log.h"
#include "platform/net/HttpRequest.h"

namespace engine::services {

std::string BackendError::Report() const {
    // Failures made up on this side carry neither code nor name and report the bare message. With
    // message "Refused", error "NoItem" and code 7 the report is "Refused (NoItem 7)"; the code
    // appears only along with a name.
    if (code == 0 && error.empty()) return message;
    std::string out = message;
    if (!error.empty()) out += (out.empty() ? "" : " ") + std::string("(") + error + " " + std::to_string(code) + ")";
    return out;
}

namespace {
bool IsLoopback(const std::string& url) {
    for (const char* prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string p = prefix;
        // After the prefix the text must end or go on with ':' or '/'; otherwise a longer host
        // name that merely begins with "localhost" would pass.
        if (url.rfind(p, 0) == 0 && (url.size() == p.size() || url[p.size()] == ':' || url[p.size()] == '/'))
            return true;
    }
    return false;
}
}  // namespace

bool BackendClient::CheckAddress(const std::string& baseUrl, std::string& why) {
    // The scheme alone is 8 characters long, so the size test refuses an address without a host.
    if (baseUrl.rfind("https://", 0) == 0 && baseUrl.size() > 8) return true;
    if (IsLoopback(baseUrl)) return true;
    why = "the backend address must be https (http only for a loopback address)";
    return false;
}

// Trailing slashes are dropped because Call adds "/Client/" with its own. The address is taken as
// given: CheckAddress is a separate step.
BackendClient::BackendClient(std::string baseUrl, std::string titleId)
    : baseUrl_(std::move(baseUrl)), titleId_(std::move(titleId)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

BackendClient::~BackendClient() { Cancel(); }

void BackendClient::Call(const std::string& operation, Json request, OnData onData, OnError onError) {
    net::Headers headers{{"X-TitleId", titleId_}};
    // The ticket is read at send time, so one set later does not reach requests already under way.
    if (!ticket_.empty()) headers.emplace_back("X-Authorization", ticket_);
    net::RequestOptions options;
    options.connectTimeoutSeconds = 10;
    auto http =
        net::HttpRequest::PostJson(baseUrl_ + "/Client/" + operation, request.dump(), std::move(headers), options);
    http->Send();
    // The queue entry owns the request until Update moves it out or Cancel destroys it.
    pending_.push_back({operation, std::move(http), std::move(onData), std::move(onError)});
}

void BackendClient::Update() {
    // Callbacks may add requests: take the finished ones out first.
    std::vector<Running> done;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->request->isDone()) {
            done.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Callbacks run in sending order among the requests found finished in this pass. A callback
    // that calls Cancel empties only pending_, so the answers already taken out still get theirs.
    for (auto& p : done) Finish(p);
}

void BackendClient::Cancel() { pending_.clear(); }

void BackendClient::Finish(Running& p) {
    const auto fail = [&](BackendError e) {
        if (p.onError) p.onError(e);
    };
    const std::string body = p.request->text();
    const int status = static_cast<int>(p.request->responseCode());
    if (status == 0) {
        Debug::LogError("Backend " + p.operation + ": no answer: " + p.request->error());
        fail({0, 0, "", "No answer from the backend: " + p.request->error()});
        return;
    }
    // With exceptions turned off, a malformed body gives a discarded value, which the next test
    // catches together with arrays and plain values.
    const Json answer = Json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) {
        Debug::LogError("Backend " + p.operation + ": the answer (HTTP " + std::to_string(status) +
                        ") is not a JSON object");
        fail({status, 0, "", "The backend's answer could not be read"});
        return;
    }
    // Either sign is enough: an "errorCode" under HTTP 200 is a refusal, and so is a 503 with an
    // empty object, which ends as code 0 with the message "HTTP 503".
    if (status >= 400 || answer.contains("errorCode")) {
        BackendError e{status, answer.value("errorCode", 0), answer.value("error", ""),
                       answer.value("errorMessage", "")};
        if (e.message.empty()) e.message = "HTTP " + std::to_string(status);
        fail(e);
        return;
    }
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_object()) {
        Debug::LogError("Backend " + p.operation + ": the answer holds no data");
        fail({status, 0, "", "The backend's answer holds no data"});
        return;
    }
    if (!p.onData) return;
    // The callback itself runs inside the try, so a Json exception escaping from it leads to
    // onError although onData has already done part of its work. Exceptions of other kinds pass on
    // to the caller of Update.
    try {
        p.onData(*data);
    } catch (const Json::exception& e) {
        // A member of the wrong kind: the caller read what the answer lacks.
        Debug::LogError("Backend " + p.operation + ": the answer lacks what the game reads: " + e.what());
        fail({status, 0, "", "The backend's answer lacks what the game reads"});
    }
}

namespace {
// A missing or null "Error" means the script did not fail. One that is not an object, such as a
// plain string, still counts as a failure, but with both texts empty.
std::optional<ScriptError> ReadScriptError(const nlohmann::json& data) {
    auto it = data.find("Error");
    if (it == data.end() || it->is_null()) return std::nullopt;
    ScriptError e;
    if (it->is_object()) {
        e.Message = it->value("Message", "");
        e.StackTrace = it->value("StackTrace", "");
    }
    return e;
}

// A script's answer: its result as text (JSON other than a string is written out) and its error, if any.
BackendClient::ScriptResult ReadScriptResult(const nlohmann::json& data) {
    BackendClient::ScriptResult r;
    if (auto it = data.find("FunctionResult"); it != data.end() && !it->is_null()) {
        // The string "5" and the number 5 both become the text 5; IsText tells them apart.
        r.FunctionResult = it->is_string() ? it->get<std::string>() : it->dump();
        r.IsText = it->is_string();
    }
    r.Error = ReadScriptError(data);
    return r;
}
}  // namespace

void BackendClient::ExecuteCloudScript(const std::string& function, Json parameter, bool generatePlayStreamEvent,
                                       std::function<void(const ScriptResult&)> onResult, OnError onError) {
    // The braced pairs, each beginning with a string, become one JSON object. onResult is captured
    // by copy because the answer arrives after this call has returned.
    Call(
        "ExecuteCloudScript",
        {{"FunctionName", function},
         {"FunctionParameter", std::move(parameter)},
         {"GeneratePlayStreamEvent", generatePlayStreamEvent}},
        [onResult](const Json& data) {
            if (onResult) onResult(ReadScriptResult(data));
        },
        std::move(onError));
}

void BackendClient::ExecuteEntityCloudScript(const std::string& function, Json parameter,
                                             std::function<void(const ScriptResult&)> onResult, OnError onError) {
    Call(
        "ExecuteEntityCloudScript", {{"FunctionName", function}, {"FunctionParameter", std::move(parameter)}},
        [onResult](const Json& data) {
            if (onResult) onResult(ReadScriptResult(data));
        },
        std::move(onError));
}

void BackendClient::ExecuteFunction(const std::string& entityId, const std::string& entityType,
                                    const std::string& function, Json parameter,
                                    std::function<void(const FunctionResult&)> onResult, OnError onError) {
    Call(
        "ExecuteFunction",
        {{"Entity", {{"Id", entityId}, {"Type", entityType}}},
         {"FunctionName", function},
         {"FunctionParameter", std::move(parameter)}},
        [onResult](const Json& data) {
            FunctionResult r;
            // An absent result leaves Result as the null that a new Json holds, the same as an
            // explicit null.
            if (auto it = data.find("FunctionResult"); it != data.end()) r.Result = *it;
            r.Error = ReadScriptError(data);
            if (onResult) onResult(r);
        },
        std::move(onError));
}

}  // namespace engine::services
