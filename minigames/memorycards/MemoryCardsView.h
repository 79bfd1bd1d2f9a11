#pragma once
// The battle window over the memory-card board: both health bars with their "value/maximum" labels, the
// protection effect while the player cannot be hurt, and the explosion over the loser at the end.
// BattleMiniGameView, its base, asks before the player leaves a battle and stops the game's time meanwhile.
#include <functional>
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

namespace engine {
class ClipAnimator;
class ParticleSystem;
}  // namespace engine
namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

namespace MiniGames::MemoryCards {

class MemoryCardsGame;

class BattleMiniGameView : public QMViewController {
public:
    static inline const std::string ExitQuestionId = "ID_Text_MessageDoYouReallyExitFromRoullete";

    // The leave question over this window: time scale 0 while it shows, the earlier scale back when it hides;
    // OK leaves for the map.
    void OnCloseMessageBoxShow();
    void OnBackButton() override { OnCloseMessageBoxShow(); }
    // The time scale in force before the question opened.
    float RememberedTimeScale() const { return timeScale_; }

    static void Describe(engine::Schema<BattleMiniGameView>& s);

private:
    float timeScale_ = 1.f;
};

class MemoryCardsView : public BattleMiniGameView {
public:
    static constexpr float EndDelay = 1.f;  // seconds from the start of a win or lose animation to its action

    MemoryCardsGame* Game = nullptr;  // set by the starter; the game outlives its window

    engine::ui::ObjectRef<engine::ui::UISprite> playerHealth, monsterHealth;
    engine::ui::ObjectRef<engine::ui::UILabel> playerHealthLabel, monsterHealthLabel;
    engine::ui::ObjectRef<engine::GameObject> playerImmortalEffect, explosion;
    // Replayed from the start on every change of their bar.
    engine::ui::ObjectRef<engine::ClipAnimator> playerHealthAnimation, monsterHealthAnimation;
    engine::ui::ObjectRef<engine::ParticleSystem> playerHealthParticles, monsterHealthParticles;
    engine::Ref<engine::GameObject> PlayerRoot, MonsterRoot;  // given by the game

    void Init() override;
    void UpdatePlayerHealth();
    void UpdateMonsterHealth();
    void WinAnimation(std::function<void()> endAction);
    void LoseAnimation(std::function<void()> endAction);
    // A button's win; the game's GameWin(0).
    void GameWin();
    void DeInit(bool fromDestroy) override;

    // "49/50": both as the default text of a float.
    static std::string HealthText(float value, float maxValue);

    static void Describe(engine::Schema<MemoryCardsView>& s);

private:
    void ShowExplosion(engine::GameObject* over);
    engine::Connection player_{}, monster_{};
};

// Group "MiniGames/MemoryCards", name "MemoryCardsView"; hands the game to the window before its Init.
class MemoryCardsViewStarter : public IWindowStarter {
public:
    explicit MemoryCardsViewStarter(MemoryCardsGame* game) : game_(game) {}
    std::string GetGroup() const override { return "MiniGames/MemoryCards"; }
    std::string GetName() const override { return "MemoryCardsView"; }
    void SetupModels(ViewController* window) override;

private:
    MemoryCardsGame* game_;
};

}  // namespace MiniGames::MemoryCards
