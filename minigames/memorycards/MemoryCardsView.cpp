/*
 * Shows the battle's health bars and end animations, and asks before the player leaves. The
 * starter sets Game before Init, which subscribes to both health values and draws them once; after
 * that each change redraws its own side until DeInit unsubscribes. The end animations pass control
 * back through an action after EndDelay. The leave question holds the time scale at 0 while it is
 * shown and puts the earlier one back on OK and on hiding.
 */
#include "minigames/memorycards/MemoryCardsView.h"

#include <sstream>

#include "content/skeleton/UISkeletonWidget.h"
#include "core/startup/InstancesManager.h"
#include "core/text/Extensions.h"
#include "gui/common/MessageBox.h"
#include "ho/HOSounds.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "platform/base/Log.h"
#include "platform/engine/animation/ClipAnimator.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/particles/ParticleSystem.h"
#include "platform/engine/scenes/Time.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "scene/SceneLayersManager.h"
#include "town/map/MapController.h"

QM_COMPONENT(MiniGames::MemoryCards::BattleMiniGameView, "BattleMiniGameView");
QM_COMPONENT(MiniGames::MemoryCards::MemoryCardsView, "MemoryCardsView");

namespace MiniGames::MemoryCards {

// ---- leaving

void BattleMiniGameView::OnCloseMessageBoxShow() {
    // Read before the box can stop time. The handlers capture the local copy, so they do not need
    // this window or its field when they run.
    timeScale_ = engine::Time::timeScale();
    const float remembered = timeScale_;
    auto info = std::make_shared<MessageBox::Info>(
        ExitQuestionId,
        [remembered](MessageBoxViewController::MessageBoxBag&) {
            // Restored before the exit, so leaving for the map does not start with time stopped,
            // whether or not the box has hidden yet.
            engine::Time::SetTimeScale(remembered);
            if (MapController::IsExists()) MapController::Instance()->ExitMonsterBattle();
        },
        "ID_Text_MessageBox_OK", [](MessageBoxViewController::MessageBoxBag&) {}, "ID_Text_MessageBox_Cancel", false,
        true);
    // The box animates in real time: the game's time stops while it shows.
    info->ignoreTimeScale = true;
    auto* box = MessageBox::ShowMessageBox(this, info);
    // Time has not been stopped at this point, so returning leaves the battle running as before.
    if (!box) {
        engine::Debug::LogError("Memory cards: the leave question could not be opened");
        return;
    }
    // Time stops once the box has been shown, not when it is requested.
    box->OnWindowWasShown.Add(
        std::function<void(ViewController*)>([](ViewController*) { engine::Time::SetTimeScale(0.f); }));
    // Covers Cancel and other ways of hiding the box; after OK it merely sets the same value
    // again.
    box->OnHideWindow.Add([remembered](ViewController*) -> void { engine::Time::SetTimeScale(remembered); });
}

// ---- the battle window

void MemoryCardsViewStarter::SetupModels(ViewController* window) {
    // A window of another type is left untouched.
    if (auto* view = dynamic_cast<MemoryCardsView*>(window)) view->Game = game_;
}

std::string MemoryCardsView::HealthText(float value, float maxValue) {
    std::ostringstream out;
    // Default stream output drops trailing zeros: 49 of 50 gives "49/50", and 49.5 gives
    // "49.5/50".
    out << value << "/" << maxValue;
    return out.str();
}

void MemoryCardsView::Init() {
    BattleMiniGameView::Init();
    if (!Game) return;
    // Health is null until a board is in play; that side then gets no subscription and its bar is
    // not drawn.
    if (auto* v = Game->PlayerHealth()) player_ = v->OnValueChanged.Add([this] { UpdatePlayerHealth(); });
    if (auto* v = Game->MonsterHealth()) monster_ = v->OnValueChanged.Add([this] { UpdateMonsterHealth(); });
    // The subscriptions report only later changes, so the starting values are drawn here. This
    // also plays each bar's animation and particles once.
    UpdatePlayerHealth();
    UpdateMonsterHealth();
    // Set once as the window opens; health changes do not refresh it.
    if (auto* effect = playerImmortalEffect.Get(this)) effect->SetActive(Game->PlayerProtected());
}

namespace {
// Refreshes one side of the window. Each widget is optional and skipped when absent, but without a
// vital nothing is touched.
void ShowHealth(const Vital* vital, engine::ui::UISprite* bar, engine::ui::UILabel* label,
                engine::ClipAnimator* animation, engine::ParticleSystem* particles) {
    if (!vital) return;
    if (bar) bar->SetFillAmount(vital->NormilizedValue());
    if (label) label->SetText(MemoryCardsView::HealthText(vital->Value(), vital->MaxValue()));
    // The empty check must come first, since the fallback below reads the first clip.
    if (animation && !animation->clips.empty()) {
        // The clip it last played, else its first: stopped and played again from the start.
        const std::string clip = animation->State().empty() ? animation->clips.front().name : animation->State();
        animation->Stop();
        animation->Play(clip);
    }
    if (particles) particles->Play();
}
}  // namespace

void MemoryCardsView::UpdatePlayerHealth() {
    if (Game)
        ShowHealth(Game->PlayerHealth(), playerHealth.Get(this), playerHealthLabel.Get(this),
                   playerHealthAnimation.Get(this), playerHealthParticles.Get(this));
}

void MemoryCardsView::UpdateMonsterHealth() {
    if (Game)
        ShowHealth(Game->MonsterHealth(), monsterHealth.Get(this), monsterHealthLabel.Get(this),
                   monsterHealthAnimation.Get(this), monsterHealthParticles.Get(this));
}

// The explosion stands over a figure of the scene layer, converted to this window's camera.
void MemoryCardsView::ShowExplosion(engine::GameObject* over) {
    auto* boom = explosion.Get(this);
    // Without an explosion object the defeat sound is not played either.
    if (!boom) return;
    // With no figure the explosion appears where it already stands.
    if (over) {
        auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr;
        const auto* from = layers ? layers->SceneCamera() : nullptr;
        const auto* to = layers ? layers->GUICamera() : nullptr;
        auto p = over->transform()->position();
        // The conversion needs both cameras; if either is missing the figure's position is used as
        // it is.
        if (from && to) p = Extensions::CamToCam_ConvertPosition(p, from, to);
        // Keeps the explosion's own depth, so only x and y follow the figure.
        p.z = boom->transform()->position().z;
        boom->transform()->SetPosition(p);
    }
    boom->SetActive(true);
    HOSounds::Play("Defeat");
}

// Timeline: the explosion and a squeeze of the monster start at 0 s, the squeeze ends at 0.2 s,
// the drop runs from 0.2 to 0.5 s, and endAction follows at 1 s. The figure's own animation is
// slowed to a tenth meanwhile.
void MemoryCardsView::WinAnimation(std::function<void()> endAction) {
    auto* root = MonsterRoot.Get();
    ShowExplosion(root);
    if (root) {
        if (auto* skeleton = root->GetComponentInChildren<UISkeletonWidget>())
            if (auto* state = skeleton->AnimationState()) state->timeScale = 0.1f;
        engine::TweenEngine::scale(root, {0.1f, 1.2f, 1.f}, 0.2f);
        // Starting from the current local position keeps x and z, so the figure falls straight
        // down.
        auto down = root->transform()->localPosition();
        down.y = -1000.f;
        engine::TweenEngine::moveLocal(root, down, 0.3f).setDelay(0.2f);
    }
    // Tied to the window and placed outside the check for the figure, so the battle still reaches
    // its end when there is no monster figure.
    engine::TweenEngine::delayedCall(gameObject(), EndDelay, [endAction] {
        if (endAction) endAction();
    });
}

// The player's figure itself is not moved; only the explosion plays before the same delay.
void MemoryCardsView::LoseAnimation(std::function<void()> endAction) {
    ShowExplosion(PlayerRoot.Get());
    engine::TweenEngine::delayedCall(gameObject(), EndDelay, [endAction] {
        if (endAction) endAction();
    });
}

void MemoryCardsView::GameWin() {
    if (Game) Game->GameWin(0.f);
}

void MemoryCardsView::DeInit(bool fromDestroy) {
    BattleMiniGameView::DeInit(fromDestroy);
    if (!Game) return;
    // Removed while Game is still set, since the health values are reached through it.
    if (auto* v = Game->PlayerHealth()) v->OnValueChanged.Remove(player_);
    if (auto* v = Game->MonsterHealth()) v->OnValueChanged.Remove(monster_);
    // Marks the window as detached: a second DeInit stops at the check above, and the health
    // updates do nothing from here on.
    Game = nullptr;
}

}  // namespace MiniGames::MemoryCards

void MiniGames::MemoryCards::BattleMiniGameView::Describe(engine::Schema<BattleMiniGameView>& s) {
    s.Base<QMViewController>();
}

// Game and the two figure roots are not listed, because they are handed over at run time.
void MiniGames::MemoryCards::MemoryCardsView::Describe(engine::Schema<MemoryCardsView>& s) {
    s.Base<BattleMiniGameView>()
        .Field("playerHealth", &MemoryCardsView::playerHealth)
        .Field("monsterHealth", &MemoryCardsView::monsterHealth)
        .Field("playerHealthLabel", &MemoryCardsView::playerHealthLabel)
        .Field("monsterHealthLabel", &MemoryCardsView::monsterHealthLabel)
        .Field("playerImmortalEffect", &MemoryCardsView::playerImmortalEffect)
        .Field("explosion", &MemoryCardsView::explosion)
        .Field("playerHealthAnimation", &MemoryCardsView::playerHealthAnimation)
        .Field("monsterHealthAnimation", &MemoryCardsView::monsterHealthAnimation)
        .Field("playerHealthParticles", &MemoryCardsView::playerHealthParticles)
        .Field("monsterHealthParticles", &MemoryCardsView::monsterHealthParticles);
}
