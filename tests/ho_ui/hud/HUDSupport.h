/*
 * Lets a test drive the real main HUD against a game whose time limit and state flags are plain
 * fields. HUDWorld mounts the location; Open builds the game, hands it to the launcher and the
 * HUD, then starts the timer and the tool buttons in that order. From there a test moves time with
 * Step or Seconds, sets tool stocks with Hold, and reads back labels, sounds and message boxes.
 * The destructor takes the HUD down before the game, since the window was built from a raw pointer
 * to that game.
 */
#pragma once
// A timed play of the test's own kind with its real HUD, tool registry and counters over the shipped demo
// world; the launcher's end windows are caught. Frames are 0.1 s so that the timer's seconds come out exact.
#include <memory>
#include <string>
#include <vector>

#include "core/startup/InstancesManager.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBoxViewController.h"
#include "gui/windows/WindowsManager.h"
#include "ho/HOSounds.h"
#include "ho/game/ScoreLayer.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho/tools/HOHintLayer.h"
#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/engine/scenes/Time.h"
#include "player/InventoryModel.h"

namespace qmtest {

class HUDGame : public BaseGame {
public:
    // Doubles as the timed switch: at 0 IsTimeRemaining is false, and Open passes that on when it
    // builds the HUD window.
    float amount = 60;
    bool playable = true;
    bool animating = false;
    HUDGame() {
        SetScoreLayer(std::make_shared<ScoreLayer>());
        auto counters = std::make_shared<HOHintLayer>();
        counters->Init(this, HOHintLayer::HOCounterPaths());
        SetHintLayer(counters);
    }
    ~HUDGame() override {
        if (hintManager) hintManager->Dispose();
    }
    float TimeAmount() const override { return amount; }
    bool IsTimeRemaining() const override { return amount > 0; }
    bool Playable() const override { return playable; }
    bool InAnimation() const override { return animating; }
    // Built on the first call and kept, so a game that was not asked for it has nothing to
    // dispose.
    std::shared_ptr<HOHintManager> HintManager() override {
        if (!hintManager) SetHintManager(std::make_shared<HOHintManager>(this, HOHintManager::PlayKind::HOGame));
        return hintManager;
    }
};

class HUDWorld : public LaunchWorld {
protected:
    static constexpr float Dt = 0.1f;
    HUDWorld() {
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
        location_ = Mount("Harbour", 0);
        location_->HOData()->CurrentMode.reset();
    }
    ~HUDWorld() override {
        // The handler captures this, so it has to be gone before the fixture is.
        HOSounds::OnPlayed.Remove(sounds);
        // A play that fails goes back to the town, which may already have destroyed the HUD.
        if (auto* h = hudRef.Get()) engine::GameObject::DestroyImmediate(h->gameObject());
        if (game) game->Dispose();
        launcher->Game.reset();
        // Time scale is global and would carry over into the next test.
        engine::Time::SetTimeScale(1.f);
    }
    // The play with `seconds` (0: untimed), its HUD shown and its tool buttons built.
    void Open(float seconds, bool noCloseForTutorial = false) {
        game = std::make_shared<HUDGame>();
        game->amount = seconds;
        launcher->Game = game;
        auto* wm = InstancesManager::WindowsManager();
        auto ref = wm->CreateWindow(std::make_shared<HOMainWindowStarter>(game.get(), game->GetScoreLayer(),
                                                                          game->HintLayer(), game->IsTimeRemaining()));
        hud = ref ? dynamic_cast<HOMainPanelViewController*>(ref->View()) : nullptr;
        // A failed ASSERT leaves Open but not the calling test, which then goes on with a null
        // hud.
        ASSERT_TRUE(hud);
        hudRef = hud;
        hud->NoCloseForTutorial = noCloseForTutorial;
        game->MainPanelViewController = hud;
        hud->Show();
        game->RunTimer();
        game->HintManager();
        hud->InitHints();
        wm->CaptureInitialWindowsCount();
        Step(2);
    }
    // Frames of Dt, each followed by the timer registry's step (the host runs it once a frame).
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1, Dt);
            BaseGameController::Instance()->OnUpdate();
        }
    }
    // Adding half a frame before the cut rounds to the nearest frame, so a float quotient just
    // under a whole number loses none: 12.5 s gives 125 frames and 3.2 s gives 32.
    void Seconds(float s) { Step(static_cast<int>(s / Dt + 0.5f)); }
    // Sets the stock in both places that keep one: the player's inventory and the hint layer's own
    // counters. The old inventory entry is removed before the new count is added, so that counts
    // replace each other rather than add up; a count of 0 adds nothing back.
    void Hold(const std::string& path, int count) {
        auto inventory = PlayerController::Instance()->Inventory();
        inventory->RemoveInventoryItem(path, 0, ResourceAnalytics::ItemSpentType::Other);
        if (count > 0)
            inventory->AddInventoryItem(CurrentGameState::Instance()->GetModel<ItemModel>(path), count, false);
        for (auto& c : game->HintLayer()->HintCount)
            if (c.HintType == path) c.Count = count;
        game->HintLayer()->UpdateHints();
    }
    int Held(const std::string& path) const {
        const auto e = PlayerController::Instance()->Inventory()->GetInventoryItem(path);
        return e ? e->Count : 0;
    }
    bool Played(const std::string& name) const { return std::find(played.begin(), played.end(), name) != played.end(); }
    // The open message box, or null.
    static MessageBoxViewController* Box() {
        for (auto* v : InstancesManager::WindowsManager()->GetAllWindows("Common_MessageBox", false))
            if (auto* box = dynamic_cast<MessageBoxViewController*>(v);
                box && box->State() != ViewController::WindowState::Hiding && !box->Deinitialized())
                return box;
        return nullptr;
    }
    engine::ui::UILabel* Label() { return hud->TimerLabel.Get(hud); }
    std::string Background() { return hud->TimerBackground.Get(hud)->spriteName(); }
    engine::ui::UIPanel* Overlay() { return hud->TimeIsUp.Get(hud); }
    static std::vector<std::string> Keys(const engine::services::AnalyticsEvent& e) {
        std::vector<std::string> out;
        for (const auto& p : e.parameters) out.push_back(p.key);
        return out;
    }

    std::shared_ptr<LocationModel> location_;
    std::shared_ptr<HUDGame> game;
    HOMainPanelViewController* hud = nullptr;
    // Used by the destructor in place of the raw hud, which would dangle if a failed play had
    // already destroyed the window.
    engine::Ref<HOMainPanelViewController> hudRef;
    std::vector<std::string> played;
    engine::Connection sounds;
};

}  // namespace qmtest
