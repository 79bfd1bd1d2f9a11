#pragma once
// The shipped game started as a new player over a fresh save folder, stepped on to its town, so that every
// benchmark run measures the same world. The folder is gone after the application that wrote into it.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "ho/launch/UniversalController.h"
#include "online/StartUpScene.h"
#include "platform/base/Log.h"
#include "platform/engine/scenes/Application.h"

struct FreshDir {
    std::filesystem::path path;
    explicit FreshDir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
    }
    ~FreshDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct ShippedGame {
    static constexpr float kDt = 1.f / 60.f;
    FreshDir dir;
    std::unique_ptr<engine::Application> app;

    explicit ShippedGame(const std::string& prefix) : dir(prefix) {
        engine::Debug::SetConsoleEcho(false);
        StartUpScene::AutoPlay = true;
        engine::AppOptions opts;
        opts.dataDir = dir.path.string();
        app = std::make_unique<engine::Application>(std::move(opts));
        app->LoadSceneNow("MainScene");
        // The start-up waits on real work (the content check): frames are given a moment until the town.
        for (int i = 0; i < 20000 && !InTown(); ++i) {
            app->Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The town's opening tweens and windows settle.
        app->RunFrames(120);
    }
    // Apps are destroyed before their folder.
    ~ShippedGame() { app.reset(); }

    static bool InTown() {
        auto* levels = InstancesManager::LevelsManager();
        const auto level = levels ? levels->CurLevel() : nullptr;
        return level && !LevelsManager::IsLoading() && level->GetName() == UniversalController::MapLevel;
    }
};
