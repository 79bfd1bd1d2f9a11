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
    using Maker = std::function<std::unique_ptr<AutoplayPlayer>(const std::string& location)>;

    // The location played: "Locations." + name.
    explicit LocationAutoplay(std::string location);
    void Tick() override;
    bool Done() const override { return done_ || (player_ && player_->Done()); }

    static bool Register(MiniGameType kind, Maker maker);

private:
    std::string location_;
    std::unique_ptr<AutoplayPlayer> player_;
    bool done_ = false;
};
