/*
 * Answers list requests from entries the test adds, and file requests with the stored content or
 * the fault chosen for that name. The list and the contents are kept apart, so a test can list an
 * address with no file behind it, announce a false size, or drop an entry while its file can still
 * be fetched. Handlers run on the server's threads while the test changes the state, so both sides
 * take the same mutex. The counters let a test prove what was not requested.
 */
#pragma once
// A loopback server for the bundle download: the file list and the files, with per-file faults.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/LoopbackHttpServer.h"

namespace bundletest {

// Drop sends half the body and breaks off, ServerError answers 500, WrongSize adds five bytes, and
// Stall sends half and waits for Release.
enum class Fault { None, Drop, ServerError, WrongSize, Stall };

class BundleServer : public nettest::LoopbackHttpServer {
public:
    BundleServer() {
        httplib::Server& s = server();
        s.Get("/api/oss/getFileURLList", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            // Counted before the status is looked at, so requests answered with an error are
            // included.
            ++listRequests_;
            lastListQuery_ = req.get_param_value("gameId") + "|" + req.get_param_value("prefix");
            if (listStatus_ != 200) {
                res.status = listStatus_;
                return;
            }
            // An empty listBody_ means the generated list, so setting it to an empty string
            // restores normal answers.
            res.set_content(listBody_.empty() ? ListJson() : listBody_, "application/json");
        });
        s.Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req.matches[1], res); });
        // Started last, when both routes are registered.
        Start();
    }
    // Stop before the members the handlers use are gone.
    ~BundleServer() { Stop(); }

    std::string FileUrl(const std::string& name) const { return Base() + "/files/" + name; }

    // A file served at /files/<name> and listed with its size (or `listedSize` when given).
    void AddFile(const std::string& name, std::string content, long long listedSize = -1) {
        std::lock_guard lock(mutex_);
        // Zero is a valid listed size, so -1 stands for not given. The size must be read before
        // content is moved from on the next line.
        const long long size = listedSize >= 0 ? listedSize : static_cast<long long>(content.size());
        files_[name] = std::move(content);
        list_.push_back({FileUrl(name), size});
    }
    // An entry of the list only.
    void List(const std::string& url, long long size) {
        std::lock_guard lock(mutex_);
        list_.push_back({url, size});
    }
    void ClearList() {
        // Contents, faults and request counts stay, so a file can be listed again by its address.
        std::lock_guard lock(mutex_);
        list_.clear();
    }
    void SetFault(const std::string& name, Fault f) {
        std::lock_guard lock(mutex_);
        faults_[name] = f;
    }
    void SetListStatus(int status) {
        std::lock_guard lock(mutex_);
        listStatus_ = status;
    }
    void SetListBody(std::string body) {
        std::lock_guard lock(mutex_);
        listBody_ = std::move(body);
    }
    int Requests(const std::string& name) {
        std::lock_guard lock(mutex_);
        return requests_[name];
    }
    int ListRequests() {
        std::lock_guard lock(mutex_);
        return listRequests_;
    }
    std::string LastListQuery() {
        std::lock_guard lock(mutex_);
        return lastListQuery_;
    }
    void Release() { OpenGate(); }

private:
    struct Entry {
        std::string url;
        long long size;
    };
    // Called with mutex_ already held; locking it here as well would deadlock, because std::mutex
    // is not recursive.
    std::string ListJson() const {
        nlohmann::json data = nlohmann::json::array();
        for (const auto& e : list_) data.push_back({{"fileSize", e.size}, {"fileUrl", e.url}});
        return nlohmann::json{{"status", 0}, {"msg", "ok"}, {"data", data}}.dump();
    }
    void Serve(const std::string& name, httplib::Response& res) {
        std::string content;
        Fault fault;
        {
            std::lock_guard lock(mutex_);
            // Counted before the lookup, so requests for unknown names are included.
            ++requests_[name];
            auto it = files_.find(name);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            // Content and fault are copied so that the answer can be built after the lock is
            // released.
            content = it->second;
            fault = faults_[name];
        }
        switch (fault) {
            case Fault::ServerError: res.status = 500; return;
            case Fault::WrongSize: res.set_content(content + "extra", "application/octet-stream"); return;
            case Fault::None: res.set_content(content, "application/octet-stream"); return;
            case Fault::Drop:
            case Fault::Stall: {
                const std::size_t half = content.size() / 2;
                // The provider runs after Serve has returned, so it captures its own copy of the
                // content. The full length is announced, which makes a half body recognisable as
                // cut short.
                res.set_content_provider(content.size(), "application/octet-stream",
                                         [this, content, half, fault](size_t offset, size_t, httplib::DataSink& sink) {
                                             // httplib calls again with the offset moved on by
                                             // what was written: for 1000 bytes, first 0 and then
                                             // 500.
                                             if (offset == 0) {
                                                 sink.write(content.data(), half);
                                                 return true;
                                             }
                                             // Returning false ends the connection with the second
                                             // half unsent.
                                             if (fault == Fault::Drop) return false;
                                             WaitAtGate();
                                             sink.write(content.data() + half, content.size() - half);
                                             return true;
                                         });
                return;
            }
        }
    }

    // Guards all the members below, for the handlers as well as for the test's own calls.
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<Entry> list_;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> requests_;
    int listRequests_ = 0;
    int listStatus_ = 200;
    std::string listBody_;
    std::string lastListQuery_;
};

}  // namespace bundletest
