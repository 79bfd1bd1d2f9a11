#pragma once
// The shipped demo world with the player controller, the timer registry and a play to end: the launcher's
// end windows are caught instead of opened unless a test asks for the real ones.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/bundles/AddressableAssets.h"
#include "core/startup/LoadingCover.h"
#include "core/startup/Settings.h"
#include "core/timers/BaseGameController.h"
#include "ho/LocationTestSupport.h"
#include "ho/game/BaseGame.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/LaunchHooks.h"
#include "ho/launch/LocationLeaderboard.h"
#include "ho/launch/UniversalController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/services/Analytics.h"
#include "player/PlayerController.h"

namespace qmtest {

// The scene manager's plain cover, which the core settings do not make.
class CoverSettings : public Basalt::Settings {
public:
    LoadingCover* GetLoadingScreen() override {
        if (!cover_) {
            auto* go = engine::GameObject::Create("Cover");
            engine::GameObject::DontDestroyOnLoad(go);
            cover_ = go->AddComponent<LoadingCover>();
        }
        return cover_.Get();
    }

private:
    engine::Ref<LoadingCover> cover_;
};

// Asset loads (location scenes, pictures) that finish when the test says so.
class ManualAssetStore : public engine::IAssetStore {
public:
    engine::AsyncOperationHandle LoadAssetAsync(const std::string& name, engine::AssetType type) override {
        ops.push_back(std::make_shared<engine::AssetOperation>(name, type));
        return ops.back();
    }
    void GetDownloadSizeAsync(const std::string&, std::function<void(std::int64_t)> onKnown) override { onKnown(0); }
    void ClearCache() override {}
    std::vector<engine::AsyncOperationHandle> ops;
};

// A play with a score bar whose score the test sets.
class ScoredGame : public BaseGame {
public:
    explicit ScoredGame(float score) {
        SetScoreLayer(std::make_shared<ScoreLayer>());
        scoreLayer->SetScore(score);
    }
};

class LaunchWorld : public LocationWorld {
protected:
    LaunchWorld() : savedComplete_(LaunchHooks::createCompleteWindow), savedFail_(LaunchHooks::createFailWindow) {
        BaseGameController::Create();
        PlayerController::Instance();
        engine::services::Analytics::ClearSent();
        LocationLeaderboard::ClearCalls();
        LaunchHooks::createCompleteWindow = [this](const HOCompleteWindowData& d) -> ViewController* {
            complete = d;
            return nullptr;
        };
        LaunchHooks::createFailWindow = [this](const HOFailWindowData& d) -> ViewController* {
            fail = d;
            return nullptr;
        };
        launcher = UniversalController::Instance();
    }
    ~LaunchWorld() override {
        LaunchHooks::createCompleteWindow = savedComplete_;
        LaunchHooks::createFailWindow = savedFail_;
        engine::services::Analytics::ClearSent();
        LocationLeaderboard::ClearCalls();
    }
    // The end windows open for real.
    void UseRealWindows() {
        LaunchHooks::createCompleteWindow = savedComplete_;
        LaunchHooks::createFailWindow = savedFail_;
    }
    // Mounts the location with these mastery points and starts a play scoring `score`.
    std::shared_ptr<LocationModel> Mount(const std::string& name, int points) {
        auto location = Location(name);
        location->HOData()->Points = points;
        launcher->MountLocationAndSectorModelByLocationModel(location, {3, 4, 0});
        return location;
    }
    std::shared_ptr<ScoredGame> Play(float score) {
        auto game = std::make_shared<ScoredGame>(score);
        launcher->Game = game;
        return game;
    }
    // Events of that name, in the order sent.
    static std::vector<engine::services::AnalyticsEvent> Sent(const std::string& name) {
        std::vector<engine::services::AnalyticsEvent> out;
        for (auto& e : engine::services::Analytics::Sent())
            if (e.name == name) out.push_back(e);
        return out;
    }

    QuietLog quiet_;  // the caught windows are logged as not opened
    UniversalController* launcher = nullptr;
    std::optional<HOCompleteWindowData> complete;
    std::optional<HOFailWindowData> fail;

private:
    decltype(LaunchHooks::createCompleteWindow) savedComplete_;
    decltype(LaunchHooks::createFailWindow) savedFail_;
};

}  // namespace qmtest
