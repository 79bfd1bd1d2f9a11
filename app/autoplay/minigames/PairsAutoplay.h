#pragma once
// The host's player of a pairs location: from the town it starts the play, looks at the table a moment and
// plays it through the touch feed. Each turn it taps a pair of which neither item is blocked among the
// remaining items, at a point of each that no item in front covers; on its first turn it taps two items of
// different pairs (one deliberate mismatch), after its first match it taps one item that lies under others
// (where it still shows), and after its third match it presses the hint once. When the
// level is won it logs the won line, closes the complete window and ends in the town.
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/AutoplayPlayer.h"
#include "app/autoplay/AutoplaySupport.h"
#include "platform/base/Math.h"

namespace MiniGames::Pairs {
class Item;
class PairsGame;
}  // namespace MiniGames::Pairs

class PairsAutoplay : public AutoplayPlayer {
public:
    // Unscaled seconds the player looks at the table before its first tap.
    static constexpr float LookSeconds = 1.5f;

    PairsAutoplay(std::string location, int seed);
    void Tick() override;
    bool Done() const override { return run_.Done(); }

private:
    std::shared_ptr<MiniGames::Pairs::PairsGame> Game() const;
    void Play(MiniGames::Pairs::PairsGame& game);
    void LogMatches(const MiniGames::Pairs::PairsGame& game);
    bool PressHint(MiniGames::Pairs::PairsGame& game);
    bool Tap(MiniGames::Pairs::PairsGame& game, MiniGames::Pairs::Item& item);

    autoplay::PlayRun run_;
    bool tableSeen_ = false;
    float looked_ = 0;
    int matches_ = 0;
    int mismatches_ = 0;
    bool mismatchDone_ = false, hintPressed_ = false;
    // Set by the game when a tap on a covered item took; a missed one is tried again a few frames later.
    std::shared_ptr<bool> blockedTaken_ = std::make_shared<bool>(false);
    int blockedTries_ = 0, sinceBlocked_ = 2;
    int sameTaps_ = 0;
    const MiniGames::Pairs::Item* lastTapped_ = nullptr;
    autoplay::Finger finger_;
};
