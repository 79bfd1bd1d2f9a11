#pragma once
// The host's autoplay of one location: once the game data is loaded it picks the player of the location's
// kind (the hidden-object player, or the one registered for its mini-game) and runs it.
#include <functional>
#include <memory>
#include <string>

#include "AutoplayPlayer.h"
#include "ho/LocationModel.h"

class LocationAutoplay : public AutoplayPlayer {
public:
    using Maker = std::function<std::unique_ptr<AutoplayPlayer>(const std::string& location, int seed)>;

    // The location played: "Locations." + name; `seed` as the players take it (0: none).
    LocationAutoplay(std::string location, int seed);
    void Tick() override;
    // Given to the hidden-object player: who starts its play from the town (the town map's player).
    void SetTownStarter(std::function<void()> starter) { townStarter_ = std::move(starter); }
    bool Done() const override { return done_ || (player_ && player_->Done()); }

    static bool Register(MiniGameType kind, Maker maker);

private:
    std::string location_;
    int seed_ = 0;
    std::unique_ptr<AutoplayPlayer> player_;
    bool done_ = false;
    std::function<void()> townStarter_;
};
