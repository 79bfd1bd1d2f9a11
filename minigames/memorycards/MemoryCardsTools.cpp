/*
 * Runs the two battle tools: each finds the game through the hint manager, forwards the action to
 * it and calls finish when its timed step ends. Without a battle in play they log and finish at
 * once, so the caller is not left waiting. The show-all tool also keeps the countdown text and
 * writes it to its button.
 */
#include "minigames/memorycards/MemoryCardsTools.h"

#include <algorithm>
#include <cmath>

#include "ho/tools/HOHintManager.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "minigames/memorycards/MemoryCardsGame.h"
#include "minigames/memorycards/MemoryCardsGameActivator.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"

namespace MiniGames::MemoryCards {

namespace {
[[maybe_unused]] const bool memoryCardsToolsRegistered = HOHintManager::RegisterTools<OpenPairHint, ShowAllHint>();

MemoryCardsGame* GameOf(HOHintManager* manager) {
    return manager ? dynamic_cast<MemoryCardsGame*>(manager->Game()) : nullptr;
}

// Timed steps are bound to the battle's activator, so they stop with the battle scene.
engine::GameObject* Anchor(MemoryCardsGame* game) {
    auto* a = game ? game->Activator() : nullptr;
    return a ? a->gameObject() : nullptr;
}

const char* CooldownLabel = "Cooldown";
}  // namespace

MemoryCardsGame* OpenPairHint::Game() const { return GameOf(hintManager); }

void OpenPairHint::StartHint(Finish finish) {
    auto* game = Game();
    auto* anchor = Anchor(game);
    if (!game || !anchor) {
        engine::Debug::LogError("Memory cards open-pair tool: no battle in play; nothing is opened");
        if (finish) finish();
        return;
    }
    game->UseOpenPairHint();
    // The callback holds its own copy of finish, since it runs after StartHint has returned.
    engine::TweenEngine::delayedCall(anchor, Duration, [finish] {
        if (finish) finish();
    });
}

MemoryCardsGame* ShowAllHint::Game() const { return GameOf(hintManager); }

void ShowAllHint::ShowCooldown(bool on) {
    auto* game = Game();
    auto* panel = game ? game->MainPanelViewController.Get() : nullptr;
    auto* button = panel ? panel->GetHitElement(Path) : nullptr;
    auto* at = button ? button->transform()->Find(CooldownLabel) : nullptr;
    // The panel, the button or its label object may be missing; the countdown then goes unseen,
    // but cooldownText_ is still kept up to date.
    if (!at) return;
    at->gameObject()->SetActive(on);
    if (auto* label = at->gameObject()->GetComponent<engine::ui::UILabel>()) label->SetText(cooldownText_);
}

// For example, 2.4 shows 3, 2.00005 shows 2, and 0.00005 would round to 0 but is raised to 1.
void ShowAllHint::UpdateCooldownLabel(float seconds) {
    // A last sliver of time still shows 1; float steps just past a whole second do not show the next one.
    cooldownText_ = std::to_string(std::max(1, static_cast<int>(std::ceil(seconds - 1e-4f))));
    ShowCooldown(true);
}

void ShowAllHint::StartHint(Finish finish) {
    auto* game = Game();
    auto* anchor = Anchor(game);
    if (!game || !anchor) {
        engine::Debug::LogError("Memory cards show-all tool: no battle in play; nothing is shown");
        if (finish) finish();
        return;
    }
    game->UseShowAllHint();
    // Shows 3 at once, without waiting for the tween's first update.
    UpdateCooldownLabel(Duration);
    // The value runs from 3 down to 0 over three seconds, so it is itself the time left.
    engine::TweenEngine::value(anchor, Duration, 0.f, Duration)
        .setOnUpdate([this](float v) {
            // At 0 the label would be written as 1 again; that moment is left to the completion
            // step.
            if (v > 0) UpdateCooldownLabel(v);
        })
        .setOnComplete([this, finish] {
            // Emptied before the label is hidden, because ShowCooldown writes this text in both
            // cases; no old number remains for the next use.
            cooldownText_.clear();
            ShowCooldown(false);
            if (finish) finish();
        });
}

}  // namespace MiniGames::MemoryCards
