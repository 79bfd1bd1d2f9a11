/*
 * Downloads a list of addresses and, on request, the description behind each one. Load starts
 * LoadList, which fills Urls and raises OnListReady, then starts one LoadItem per line. These
 * routines share waitingCount: each answer, good or bad, lowers it through ItemDone, and the last
 * one raises OnDataReady. The routines do not run on the list itself, so they check a weak pointer
 * to alive_ after each wait before they touch any member.
 */
#include "WebUIItemsList.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/net/HttpRequest.h"

std::vector<std::string> WebUIItemsList::SplitList(std::string_view text) {
    std::vector<std::string> out;
    std::string line;
    // The loop runs one step past the end so that a last line without a line break is stored too:
    // "a\r\n\nb" gives "a" and "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) out.push_back(std::move(line));
            line.clear();
        } else {
            line += text[i];
        }
    }
    return out;
}

std::shared_ptr<WebUIItemDescription> WebUIItemsList::Deserialize(std::string_view text) {
    return WebUIItemDescription::FromJson(text, "of the list");
}

void WebUIItemsList::Load(const std::string& url, bool downloadData) {
    if (isLoading) return;
    // Set before the routine starts, because the routine itself clears it. When no routine can be
    // started it is cleared here, or later loads would be ignored.
    isLoading = true;
    if (!InstancesManager::ExecuteRoutine(LoadList(url, downloadData))) {
        engine::Debug::LogError("WebUIItemsList: no routine host; " + url + " is not loaded");
        isLoading = false;
    }
}

// The address is taken by value because the routine goes on after Load has returned.
engine::Routine WebUIItemsList::LoadList(std::string url, bool downloadData) {
    const std::weak_ptr<bool> alive = alive_;
    auto request = engine::net::HttpRequest::Get(url);
    request->Send();
    co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
    if (alive.expired()) co_return;
    std::vector<std::string> lines;
    if (request->result() == engine::net::RequestResult::Success) {
        lines = SplitList(request->text());
        // An address without a scheme is the list's neighbour.
        const std::string folder = url.substr(0, url.rfind('/') + 1);
        // With the list at "x/y/list.txt", the line "a.json" becomes "x/y/a.json".
        for (auto& line : lines)
            if (line.find("://") == std::string::npos) line = folder + line;
        // An address already in the map keeps its description until a new one arrives.
        for (const auto& line : lines) Urls.try_emplace(line, nullptr);
        // Counts lines, not map entries: an address listed twice is fetched twice and answers
        // twice, so the count still reaches zero.
        if (downloadData) waitingCount = static_cast<int>(lines.size());
    } else {
        engine::Debug::LogError("WebUIItemsList: the list " + url + " could not be downloaded: " + request->error());
    }
    request.reset();
    if (!downloadData) isLoading = false;
    OnListReady.Raise();
    // A listener of OnListReady may have destroyed the list, so this is checked again before any
    // member is used.
    if (alive.expired()) co_return;
    // No item will answer after a list-only load, a failed download or an empty list, so the end
    // is reported here.
    if (!downloadData || waitingCount == 0) {
        waitingCount = 0;
        isLoading = false;
        OnDataReady.Raise();
        co_return;
    }
    for (const auto& line : lines) InstancesManager::ExecuteRoutine(LoadItem(line));
}

engine::Routine WebUIItemsList::LoadItem(std::string url) {
    const std::weak_ptr<bool> alive = alive_;
    auto request = engine::net::HttpRequest::Get(url);
    request->Send();
    co_await engine::WaitUntil{[r = request.get()] { return r->isDone(); }};
    if (alive.expired()) co_return;
    if (request->result() == engine::net::RequestResult::Success)
        Urls[url] = Deserialize(request->text());
    else
        engine::Debug::LogError("WebUIItemsList: the item " + url + " could not be downloaded: " + request->error());
    request.reset();
    // Called after a failed download as well; otherwise the count would never reach zero.
    ItemDone();
}

// With three items the first two answers return early and the third raises OnDataReady. isLoading
// is cleared first, so a listener can start the next load.
void WebUIItemsList::ItemDone() {
    if (--waitingCount > 0) return;
    isLoading = false;
    OnDataReady.Raise();
}
