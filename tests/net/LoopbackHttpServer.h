#pragma once
// An HTTP server on 127.0.0.1 for tests of HTTP clients, with a gate that stalled handlers wait on.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds a free port and serves on a thread; add the handlers first.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the loop runs would be missed and the join would wait for ever.
        for (int i = 0; port_ > 0 && i < 5000 && !server_.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        OpenGate();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string Url(const std::string& path) const { return Base() + path; }

    // Handlers block here until the test opens the gate (or the server stops).
    void WaitAtGate() {
        std::unique_lock lock(gateMutex_);
        gateCv_.wait(lock, [this] { return gateOpen_; });
    }
    void OpenGate() {
        {
            std::lock_guard lock(gateMutex_);
            gateOpen_ = true;
        }
        gateCv_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex gateMutex_;
    std::condition_variable gateCv_;
    bool gateOpen_ = false;
};

}  // namespace nettest
