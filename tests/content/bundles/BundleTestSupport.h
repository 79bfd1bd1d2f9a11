/*
 * Drives a preloader pass to its end by stepping the game in turn with waits for network activity.
 * Start wires the four callbacks into one shared record, and RunPass sees from that record that
 * the pass has ended. The preloader and its file list, read from the test's server, run their
 * routines on the same host object. The callbacks hold a bare pointer to the fixture, so no pass
 * may still report after the fixture is gone.
 */
#pragma once
// A stepped application with a routine host, a loopback bundle server and a record of the preloader's callbacks.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/bundles/BundleTestServer.h"
#include "content/bundles/AssetsPreloader.h"
#include "content/bundles/ChinaServerFilesProvider.h"
#include "core/startup/Settings.h"
#include "platform/engine/resources/PlayerPrefs.h"
#include "platform/engine/scenes/Time.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/Analytics.h"
#include "support/TestSupport.h"

namespace bundletest {

struct RoutineHost : engine::Behaviour {};

struct Record {
    std::vector<std::int64_t> sizes;
    std::vector<std::int64_t> progress;
    std::vector<std::pair<std::string, double>> errors;  // text, game time
    std::vector<bool> completed;
};

class BundleTest : public qmtest::AppTest {
protected:
    using Preloader = AssetBundlesProvider::AssetsPreloader;

    BundleTest() {
        engine::PlayerPrefs::Reload();
        Basalt::Settings::SetApplicationVersion("2.9.0");
        engine::services::Analytics::ClearSent();
        host_ = engine::Ref<RoutineHost>(engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>());
    }
    ~BundleTest() override {
        server_.Release();
        engine::PlayerPrefs::Reload();
    }

    Preloader::Runner Runner() {
        // The lambda copies the reference and does not capture the fixture. If the reference tests
        // false, the routine is dropped and the caller gets an empty handle.
        engine::Ref<RoutineHost> host = host_;
        return [host](engine::Routine r) { return host ? host->StartRoutine(std::move(r)) : engine::RoutineHandle{}; };
    }
    std::shared_ptr<AssetBundlesProvider::ChinaServerFilesProvider> ServerList() {
        AssetBundlesProvider::ChinaServerFilesProvider::Config c;
        c.baseUrl = server_.Base();
        c.gameId = "game 7";
        return std::make_shared<AssetBundlesProvider::ChinaServerFilesProvider>(c, Runner());
    }
    std::shared_ptr<Preloader> Make(std::shared_ptr<AssetBundlesProvider::BundleFilesProvider> provider = nullptr) {
        if (!provider) provider = ServerList();
        return std::make_shared<Preloader>(std::move(provider), Runner());
    }
    void Start(Preloader& p) {
        p.Load([this](std::int64_t s) { rec_.sizes.push_back(s); },
               [this](std::int64_t b) { rec_.progress.push_back(b); },
               [this](bool c) { rec_.completed.push_back(c); },
               [this](const std::string& e) { rec_.errors.emplace_back(e, engine::Time::time()); });
    }
    // Steps frames of `dt` game seconds until `done`, waiting for the transfers between frames.
    bool RunUntil(const std::function<bool()>& done, float dt = 0.1f, int maxFrames = 4000) {
        // The condition is tested before each step, so one that already holds costs no frame. By
        // default the loop covers 4000 frames of 0.1 s, that is 400 game seconds.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            app().Step(dt);
            engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(20));
        }
        // Catches a condition that the last step has just met.
        return done();
    }
    bool RunPass(Preloader& p) {
        // The record grows over passes, so the end is told by growth and not by a non-empty list.
        // True means that the completed callback came, whatever flag it carried.
        const std::size_t before = rec_.completed.size();
        Start(p);
        return RunUntil([&] { return rec_.completed.size() > before; });
    }
    std::string Bundle(const std::string& name) const { return data_ / ("Bundles/" + name); }

    BundleServer server_;
    engine::Ref<RoutineHost> host_;
    Record rec_;
};

}  // namespace bundletest
