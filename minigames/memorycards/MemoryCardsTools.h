#pragma once
// The battle's two tools: the open-pair tool turns a matching pair over (the open card's twin, or the first
// closed card and its twin) and ends half a second later; the show-all tool shows every card for three
// seconds, counting 3, 2, 1 on its button, and ends with that. Their timed steps stop with the battle scene.
#include <string>

#include "ho/tools/HOHint.h"

namespace MiniGames::MemoryCards {

class MemoryCardsGame;

class OpenPairHint : public HOHint {
public:
    static inline const std::string Path = "Items.MemoryCardsTools.OpenPairHint";
    static constexpr float Duration = 0.5f;  // seconds of scaled time from the start to the end

    using HOHint::HOHint;
    // Null when the registry's play is another kind.
    MemoryCardsGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}
};

class ShowAllHint : public HOHint {
public:
    static inline const std::string Path = "Items.MemoryCardsTools.ShowAllHint";
    static constexpr float Duration = 3.f;  // seconds the cards stay open, counted down on the button

    using HOHint::HOHint;
    MemoryCardsGame* Game() const;
    void StartHint(Finish finish) override;
    void FinishHint() override {}
    void Dispose() override {}
    // The remaining time rounded up to whole seconds on the button's cooldown label ("3", "2", "1").
    void UpdateCooldownLabel(float seconds);
    const std::string& CooldownText() const { return cooldownText_; }

private:
    void ShowCooldown(bool on);
    std::string cooldownText_;
};

}  // namespace MiniGames::MemoryCards
