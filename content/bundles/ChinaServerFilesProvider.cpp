/*
 * Obtains the list of bundle files from an HTTP endpoint. The configuration is checked first and
 * the constructor turns it into one fixed request address; GetFiles then hands a routine to the
 * runner, which sends the request, waits for it, parses the JSON answer and passes the files to
 * the callback. A failed request or an answer that is not a JSON object is passed on as nullopt.
 */
#include "content/bundles/ChinaServerFilesProvider.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "core/startup/InstancesManager.h"
#include "core/startup/Platformer.h"
#include "core/startup/Settings.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/net/HttpRequest.h"

namespace AssetBundlesProvider {

namespace {

// Percent-encodes a value for the query, so "a&b" becomes "a%26b" and cannot start a parameter of
// its own. curl allocates the result, which has to go back through curl_free; if it returns null,
// the text stays empty.
std::string Escape(const std::string& text) {
    std::string out;
    if (char* e = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()))) {
        out = e;
        curl_free(e);
    }
    return out;
}

// The colon lets a port through, as in "host:8443", while a scheme or a path fails on its slash.
// The loop variable is unsigned because std::isalnum is undefined for negative values.
bool IsBareHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    for (unsigned char c : host)
        if (!(std::isalnum(c) || c == '-' || c == '.' || c == ':')) return false;
    return true;
}

// "?" and "#" are refused because the constructor appends the query itself. Two dots in a row are
// refused anywhere, so "/a..b" fails as well as "/../b".
bool IsPlainPath(const std::string& path) {
    if (path.empty() || path.front() != '/' || path.size() > 512) return false;
    for (unsigned char c : path)
        if (c < 0x21 || c > 0x7e || c == '?' || c == '#' || c == '\\') return false;
    return path.find("..") == std::string::npos;
}

}  // namespace

std::optional<ChinaServerFilesProvider::Config> ChinaServerFilesProvider::Config::FromConfiguration() {
    struct Entry {
        const char* key;
        const char* env;
    };
    const Entry entries[] = {{"bundleListHost", "QM_BUNDLE_LIST_HOST"},
                             {"bundleListPath", "QM_BUNDLE_LIST_PATH"},
                             {"bundleGameId", "QM_BUNDLE_GAME_ID"}};
    std::map<std::string, std::string> values;
    const std::string file = engine::Paths::PersistentDataPath() + "/settings.json";
    if (auto text = engine::files::ReadAll(file)) {
        // With exceptions turned off, broken JSON gives a discarded value, which is not an object,
        // so the file then contributes nothing.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_object()) {
            for (const auto& e : entries) {
                auto it = doc.find(e.key);
                if (it == doc.end()) continue;
                if (it->is_string()) values[e.key] = it->get<std::string>();
                else engine::Debug::LogError(std::string("Settings: ") + e.key + " must be text; ignored");
            }
        }  // a broken file is reported by the settings object, which reads it too
    }
    // A variable that is set but empty still replaces the file's value; an empty host variable
    // therefore switches the list off.
    for (const auto& e : entries)
        if (const char* v = std::getenv(e.env)) values[e.key] = v;

    const std::string host = values["bundleListHost"];
    if (host.empty()) return std::nullopt;
    if (!IsBareHost(host)) {
        engine::Debug::LogError("Settings: bundleListHost must be a bare host name; ignored");
        return std::nullopt;
    }
    Config config;
    config.baseUrl = "https://" + host;
    config.gameId = values["bundleGameId"];
    if (config.gameId.empty()) {
        engine::Debug::LogError("Settings: bundleListHost is set without bundleGameId; the file list is not used");
        return std::nullopt;
    }
    if (auto it = values.find("bundleListPath"); it != values.end() && !it->second.empty()) {
        if (IsPlainPath(it->second)) config.path = it->second;
        else engine::Debug::LogError("Settings: bundleListPath must be a plain absolute path; the default is used");
    }
    return config;
}

// Reads leniently: a member of the wrong type keeps its default, so a fileSize of 10.5 or "10"
// stays 0. Only text that is not a JSON object gives nullopt.
std::optional<ChinaServerFilesProvider::Response> ChinaServerFilesProvider::Response::Parse(const std::string& text) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Response r;
    if (auto it = doc.find("status"); it != doc.end() && it->is_number_integer()) r.status = it->get<int>();
    if (auto it = doc.find("msg"); it != doc.end() && it->is_string()) r.msg = it->get<std::string>();
    auto data = doc.find("data");
    // Without "data" the result is a valid response with no entries, which Fetch passes on as an
    // empty list and not as nullopt.
    if (data == doc.end() || data->is_null()) return r;
    if (!data->is_array()) {
        engine::Debug::LogError("File list: \"data\" is not an array; no files listed");
        return r;
    }
    for (const auto& item : *data) {
        FileItem f;
        if (item.is_object()) {
            if (auto it = item.find("fileSize"); it != item.end() && it->is_number_integer())
                f.fileSize = it->get<std::int64_t>();
            if (auto it = item.find("fileUrl"); it != item.end() && it->is_string()) f.fileUrl = it->get<std::string>();
        } else {
            engine::Debug::LogError("File list: an entry of \"data\" is not an object; it lists nothing");
        }
        // An entry that is not an object is still added, with size 0 and an empty address, so the
        // entries keep the count and order of the array.
        r.data.push_back(std::move(f));
    }
    return r;
}

ChinaServerFilesProvider::ChinaServerFilesProvider(Config config, Runner runner) : runner_(std::move(runner)) {
    if (!runner_) runner_ = [](engine::Routine r) { return InstancesManager::ExecuteRoutine(std::move(r)); };
    // The slashes of the prefix stay literal while id, version and platform are escaped one by
    // one. Version 1.4 on platform p ends in "&prefix=quillmere/1.4/p/".
    requestUrl_ = config.baseUrl + config.path + "?gameId=" + Escape(config.gameId) + "&prefix=quillmere/" +
                  Escape(Basalt::Settings::ApplicationVersion()) + "/" + Escape(Platformer::CurBuildPlatform()) + "/";
}

void ChinaServerFilesProvider::GetFiles(OnComplete onComplete) {
    if (!runner_(Fetch(requestUrl_, std::move(onComplete))))
        engine::Debug::LogError("File list: no routine host; the request was not sent");
}

// Static and with parameters by value, so the coroutine frame owns the address and the callback,
// and nothing in it depends on the provider staying alive during the wait.
engine::Routine ChinaServerFilesProvider::Fetch(std::string url, OnComplete onComplete) {
    auto request = engine::net::HttpRequest::Get(url);
    request->Send();
    engine::net::HttpRequest* r = request.get();
    co_await engine::WaitUntil{[r] { return r->isDone(); }};
    std::optional<Files> result;
    if (request->result() != engine::net::RequestResult::Success) {
        engine::Debug::LogError("File list request failed: " + request->error());
    } else {
        // The body is copied into a string of its own, so the request can be dropped before
        // parsing and before the callback runs.
        const std::string body = request->text();
        request.reset();
        if (auto response = Response::Parse(body)) {
            Files files;
            for (auto& item : response->data) files.push_back(BundleFile{std::move(item.fileUrl), item.fileSize});
            result = std::move(files);
        } else {
            engine::Debug::LogError("File list: the answer is not a JSON object");
        }
    }
    if (onComplete) onComplete(std::move(result));
}

}  // namespace AssetBundlesProvider
