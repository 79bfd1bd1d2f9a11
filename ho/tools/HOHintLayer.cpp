/*
 * Keeps one counter per tool path as a copy of the inventory's counts and turns a button press
 * into an outcome. Init fills the list for a kind of play and reads the counts; UpdateHints reads
 * them again and tells the listeners. A press checks the running tool and the play first, then the
 * count, and only after that spends an item, reports the use and starts the tool through the
 * play's registry.
 */
#include "HOHintLayer.h"

#include <algorithm>

#include "HOHintManager.h"
#include "ho/HOData.h"
#include "ho/HOGame.h"
#include "ho/LocationModel.h"
#include "ho/SceneAndGUIModifier.h"
#include "ho/launch/UniversalController.h"
#include "player/InventoryModel.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"

namespace {
// Null until the player exists; the counts then stay as they are and a press removes nothing from
// the inventory.
std::shared_ptr<InventoryModel> Inventory() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
}
}  // namespace

const std::vector<std::string>& HOHintLayer::HOCounterPaths() {
    static const std::vector<std::string> paths{
        "Items.HOTools.Magnet",    "Items.HOTools.Hammer",   "Items.HOTools.Pendant", "Items.HOTools.Boomerang",
        "Items.HOTools.LightBulb", "Items.HOTools.TimeHint", "Items.HOTools.Beetle"};
    return paths;
}

void HOHintLayer::Init(HOGame* hoGame) { Init(hoGame, HOCounterPaths()); }

void HOHintLayer::InitMahjong(BaseGame* mahjong) {
    Init(mahjong, HOHintManager::ToolSet(HOHintManager::PlayKind::MahjongGame));
}

void HOHintLayer::Init(BaseGame* miniGame, const std::vector<std::string>& paths) {
    game = miniGame;
    // The 0 stays for a path the inventory has no entry for.
    for (const auto& path : paths) HintCount.push_back({path, 0});
    ReCalculateHints();
}

void HOHintLayer::ReCalculateHints() {
    const auto inventory = Inventory();
    if (!inventory) return;
    for (auto& counter : HintCount)
        if (const auto entry = inventory->GetInventoryItem(counter.HintType)) counter.Count = entry->Count;
}

void HOHintLayer::UpdateHints() {
    ReCalculateHints();
    for (const auto& counter : HintCount) OnHintChanged.Raise(counter.HintType, counter.Count);
}

int HOHintLayer::GetHintCount(const std::string& path) const {
    const auto it =
        std::find_if(HintCount.begin(), HintCount.end(), [&](const HintCounter& c) { return c.HintType == path; });
    return it != HintCount.end() ? it->Count : 0;
}

HOHintLayer::ReturnType HOHintLayer::OnHintPress(const std::string& name) {
    auto it =
        std::find_if(HintCount.begin(), HintCount.end(), [&](const HintCounter& c) { return c.HintType == name; });
    const auto manager = game ? game->HintManager() : nullptr;
    auto* running = manager ? manager->CurrentHint() : nullptr;
    if (running || !game || !game->Playable()) {
        // A press on any button ends a hand-steered tool and spends nothing; it takes another
        // press to start one. Any other running tool, or a play that is not playable, gives Idle.
        if (running && running->IsHandSteered()) {
            manager->FinishHint();
            return ReturnType::NeedToPressAgain;
        }
        return ReturnType::Idle;
    }
    if (it == HintCount.end() || it->Count < 1) return ReturnType::NeedToBuy;
    // With 3 held, the counter drops to 2, the inventory is asked to remove one, and listeners
    // hear 2 unless the start changed the list. With 0 the press has already returned NeedToBuy.
    --it->Count;
    if (const auto inventory = Inventory())
        inventory->RemoveInventoryItem(name, 1, ResourceAnalytics::ItemSpentType::Use);
    SendUsed(name);
    if (manager) manager->StartHint(name);
    // The counter is looked up again: a listener of the start may have changed the list.
    OnHintChanged.Raise(name, GetHintCount(name));
    return ReturnType::NormalPress;
}

// Reports the use with the location, tool path and mastery stars; without a launcher or a location
// nothing is sent.
void HOHintLayer::SendUsed(const std::string& name) const {
    if (!UniversalController::IsExists()) return;
    auto* launcher = UniversalController::Instance();
    const auto location = launcher->CurrentLocationModel();
    if (!location) return;
    engine::OrderedMap<std::string, std::string> texts;
    texts["Location"] = location->Name();
    texts["HintName"] = name;
    const auto data = location->HOData();
    if (data && data->CurrentMode) {
        // An empty modifier text leaves its key out of the event.
        if (const auto anomalies = data->CurrentMode->SceneModifiersText(); !anomalies.empty())
            texts["Anomalies"] = anomalies;
        if (const auto mods = data->CurrentMode->GUIModifiersText(); !mods.empty()) texts["GuiMods"] = mods;
    }
    texts["Mastery"] = std::to_string(launcher->GetCurrentSkillLevel().Stars);
    ResourceAnalytics::NewDesignEvent("HO:Hint:Used", {}, std::move(texts));
}
