/*
 * Waits for the town, chooses one player by the location's model (the maker registered for its
 * mini-game kind, otherwise HOAutoplay), then passes every later tick to it.
 */
#include "LocationAutoplay.h"

#include <map>

#include "AutoplaySupport.h"
#include "HOAutoplay.h"
#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"

namespace {

// Built on the first call, so Register works even during another file's static initialization.
std::map<MiniGameType, LocationAutoplay::Maker>& Makers() {
    static std::map<MiniGameType, LocationAutoplay::Maker> makers;
    return makers;
}

}  // namespace

LocationAutoplay::LocationAutoplay(std::string location, int seed) : location_(std::move(location)), seed_(seed) {}

bool LocationAutoplay::Register(MiniGameType kind, Maker maker) {
    // A second maker for the same kind replaces the first.
    Makers()[kind] = std::move(maker);
    return true;
}

void LocationAutoplay::Tick() {
    if (done_) return;
    if (player_) {
        player_->Tick();
        return;
    }
    // The game data is loaded once the town is on screen.
    if (!autoplay::InTown()) return;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto location = state ? state->GetModel<LocationModel>(location_) : nullptr;
    if (!location || location->GameType != GameType::MiniGame) {
        // The hidden-object player also reports a missing location.
        auto ho = std::make_unique<HOAutoplay>(location_, seed_);
        // Handed over before the player's first tick, which comes with the next call; makers
        // receive only the location and seed.
        if (townStarter_) ho->SetTownStarter(townStarter_);
        player_ = std::move(ho);
        return;
    }
    const auto it = Makers().find(location->MiniGameType);
    if (it == Makers().end()) {
        engine::Debug::LogError("Autoplay: no player for the mini-game of " + location_);
        // Without this the lookup would fail and log again on each tick.
        done_ = true;
        return;
    }
    player_ = it->second(location_, seed_);
}
