#pragma once
// One play of the pairs game: a heap of twin pictures scattered and stacked on the table, placed so that
// the heap can be cleared by taking uncovered pairs. Two taps on twins send them off and score; anything
// else is a wrong tap. The level's number of pairs wins the play; the frame's timer loses it.
//
// Index: ---- construction, ---- set-up, ---- blocking and the level check, ---- taps, ---- hint, ---- end.
#include <memory>
#include <string>
#include <vector>

#include "PairsGameSettings.h"
#include "minigames/frame/MiniGame.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "scene/InputManager.h"

namespace Geometry::Poligon {
class PolygonsController;
}

namespace MiniGames::Pairs {

class Item;
class PairsGameActivator;
class PairsGameInfo;

class PairsGame : public MiniGame {
public:
    enum class StateType { Idle = 0, Item1Selected = 1 };
    static constexpr int MaxPlacementTries = 50;  // new places for a twin lying on its first item

    static const std::vector<std::string>& ToolPaths();

    engine::Event<> OnMatch, OnMismatch, OnBlockedSelected;

    // Makes the play of `activator`, the launcher's running play.
    static std::shared_ptr<PairsGame> Create(PairsGameActivator* activator);
    // The running pairs scene's play; null outside one.
    static PairsGame* Current();
    // A bare play over the activator's items: no panel, tools or score (what Create adds).
    explicit PairsGame(PairsGameActivator* activator);
    ~PairsGame() override;

    ::MiniGameType MiniGameType() const override { return ::MiniGameType::Pairs; }
    void Start() override;
    void Dispose() override;

    // ---- set-up: pairs, placement, stacking (Start runs it)
    void SetUp();
    // Places `item` at a random turn and place inside the table area and follows with its polygons.
    void PlaceRandomly(Item* item, bool newRotation);
    // How many new places the second item of each pair took, in placement order (tests and logs).
    const std::vector<int>& PlacementRetries() const { return placementRetries_; }

    // ---- blocking and the level check
    bool IsLevelValid();
    bool CheckItemParticlyOverlap(const Item* item1, const Item* exclude, const std::vector<Item*>& list) const;
    bool CheckItemParticlyOverlap(const Item* item, const Item* exclude) const;
    // Blocked among the remaining items, its twin not counted.
    bool IsBlocked(const Item* item) const;

    // ---- taps
    // A tap on an item's visible part: a blocked item shakes and goes to OnBlockedItemSelected.
    void OnItemTapped(Item* item);
    void OnItemSelected(Item* item);
    void CheckMatch();
    void Match();
    void Mismatch();
    void OnBlockedItemSelected(Item* item);
    void OnBackgroundUp(engine::GameObject* sender);

    // ---- hint
    void OnPairsHint();

    StateType GameState() const { return pairsState; }
    Item* Item1() const { return item1.Get(); }
    const std::vector<Item*>& Items() const { return items; }
    const std::vector<std::vector<Item*>>& Pairs() const { return pairs; }
    PairsGameActivator* Activator() const { return activator.Get(); }
    const std::shared_ptr<PairsGameInfo>& Info() const { return info; }
    const PairsGameSettings::LevelSettings& LevelSettings() const { return levelSettings; }
    float OverlapPercent() const;
    int ScorePerPair() const;

private:
    void Build();
    void Forget(Item* item);

    engine::Ref<PairsGameActivator> activator;
    std::vector<Item*> items;  // still on the table, in placement (then stacking) order
    std::vector<Item*> tempItems;
    std::vector<std::vector<Item*>> pairs;
    engine::Ref<Geometry::Poligon::PolygonsController> polygonsController;
    PairsGameSettings::LevelSettings levelSettings;
    std::shared_ptr<PairsGameSettings> settings;
    std::shared_ptr<PairsGameInfo> info;
    InputManager::RaycastModeType prevRaycastMode = InputManager::RaycastModeType::SphereCast;
    bool raycastSet_ = false;
    StateType pairsState = StateType::Idle;
    engine::Ref<Item> item1, item2;
    std::vector<int> placementRetries_;
    engine::Connection backgroundConnection_{};
    bool backgroundBound_ = false;
};

}  // namespace MiniGames::Pairs
