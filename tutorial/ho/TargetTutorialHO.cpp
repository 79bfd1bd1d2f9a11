/*
 * Replaces the player's tool counts with the tutorial's own and later puts them back. OnCreate
 * records the counts in saved_ before SetCount overwrites them, and Restore runs at the first save
 * or at destruction, whichever comes first. Start trims the interface a frame later. When
 * PlayedStage is already complete, OnCreate also waits for the level to be shown so that the play
 * can be closed, and the level's ending cancels that wait.
 */
#include "TargetTutorialHO.h"

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOGame.h"
#include "ho/HOGameActivator.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOHintVisualElement.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "ho_ui/tools/HOBeetleHint.h"
#include "ho_ui/tools/HOBoomerangHint.h"
#include "ho_ui/tools/HOBulbHint.h"
#include "ho_ui/tools/HOHammerHint.h"
#include "ho_ui/tools/HOMagnetHint.h"
#include "ho_ui/tools/HOPendantHint.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "scene/InputHelper.h"
#include "tutorial/TutorialController.h"

QM_COMPONENT(TargetTutorialHO, "TargetTutorialHO");

namespace {
std::shared_ptr<InventoryModel> TutorialPlayInventory() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
}

// The live entry of the tool, added with `count` when missing; null (logged) when the item is unknown.
std::shared_ptr<InventoryModel::Item> TutorialToolEntry(InventoryModel& inventory, const std::string& path, int count) {
    if (auto entry = inventory.GetInventoryItem(path)) return entry;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto item = state ? state->GetModel<ItemModel>(path) : nullptr;
    if (!item) {
        engine::Debug::LogError("Tutorial: TargetTutorialHO finds no item " + path + "; its count is left alone");
        return nullptr;
    }
    inventory.AddInventoryItem(item, count, false);
    // Fetched again after the add, so the caller gets the inventory's entry and can change its
    // count in place.
    return inventory.GetInventoryItem(path);
}
}  // namespace

const std::vector<std::string>& TargetTutorialHO::ToolPaths() {
    // The beetle's path is the flare's too: it is listed once.
    static const std::vector<std::string> paths = {HOBulbHint::Path,   HOMagnetHint::Path, HOPendantHint::Path,
                                                   HOBeetleHint::Path, HOHammerHint::Path, HOBoomerangHint::Path};
    return paths;
}

void TargetTutorialHO::OnCreate() {
    SceneBehaviourEx::OnCreate();
    // Has to run before SetCount, which overwrites these counts and adds the missing entries. A
    // tool without an entry is saved as nullopt, which SavedCount keeps distinct from a held count
    // of 0.
    if (const auto inventory = TutorialPlayInventory())
        for (const auto& path : ToolPaths()) {
            const auto entry = inventory->GetInventoryItem(path);
            saved_[path] = entry ? std::optional<int>(entry->Count) : std::nullopt;
        }
    SetCount(BulbCount);
    if (TutorialController::IsComplete(PlayedStage)) {
        InputHelper::SwitchOFF();
        // These callbacks hold a bare this, so they must be removed before the object goes;
        // OnDestroyed sees to it.
        shown_ = LevelsManager::OnLevelLoadedAndFadeWasHidden.Add([this] { OnLevelShown(); });
        ending_ = LevelsManager::OnLevelEnding.Add([this] { OnLevelEnding(); });
    }
    // Restoring before the save keeps the endless bulb and the zeroed tools out of what is saved.
    preSave_ = InstancesManager::OnPreSave.Add([this] { Restore(); });
}

// A player with 3 magnets and 2 bulbs holds 0 and BulbCount after OnCreate's call; Restore brings
// back 3 and 2. Without an inventory nothing changes.
void TargetTutorialHO::SetCount(int count) {
    const auto inventory = TutorialPlayInventory();
    if (!inventory) return;
    for (const auto& path : ToolPaths()) {
        if (path == HOBulbHint::Path) continue;
        // A missing tool is added with 1 and zeroed at once, so it ends up with an entry that
        // reads 0.
        if (auto entry = TutorialToolEntry(*inventory, path, 1)) entry->Count = 0;
    }
    if (auto bulb = TutorialToolEntry(*inventory, HOBulbHint::Path, 1)) bulb->Count = count;
}

std::optional<int> TargetTutorialHO::SavedCount(const std::string& path) const {
    const auto it = saved_.find(path);
    return it == saved_.end() ? std::nullopt : it->second;
}

void TargetTutorialHO::Restore() {
    // A second restore would undo what the player did since the first: with 3 saved, restored at a
    // save and one then used, writing again at destruction would turn the 2 back into 3.
    if (restored) return;
    restored = true;
    const auto inventory = TutorialPlayInventory();
    // Without the counts of the object's start there is nothing of the player's to put back.
    if (!inventory || saved_.empty()) return;
    for (const auto& path : ToolPaths()) {
        // A tool the player had no entry of goes back to 0; the entry added for the play is not
        // removed.
        const int count = SavedCount(path).value_or(0);
        if (auto entry = TutorialToolEntry(*inventory, path, count)) entry->Count = count;
    }
}

void TargetTutorialHO::Start() {
    SceneBehaviourEx::Start();
    StartRoutine(AfterAFrame());
}

engine::Routine TargetTutorialHO::AfterAFrame() {
    co_await engine::NextFrame{};
    // Hidden before the panel is looked for, so these two areas go even when no panel is found.
    for (const char* name : {"TimeArea", "ProgressBarArea"})
        if (auto* area = engine::GameObject::Find(name)) area->SetActive(false);
    auto* activator = HOController::Instance()->HOActivator();
    auto* game = activator ? activator->GetHOGame() : nullptr;
    auto* panel = game ? dynamic_cast<HOMainPanelViewController*>(game->HOPanelViewController.Get()) : nullptr;
    if (!panel) {
        engine::Debug::LogWarning("Tutorial: the tutorial play has no interface window to trim");
        co_return;
    }
    panel->NoCloseForTutorial = true;
    UpdatePanel(panel);
}

void TargetTutorialHO::UpdatePanel(HOMainPanelViewController* panel) {
    if (!panel) return;
    // A tool button's object is named with its item path, which is how the bulb's is told from the
    // rest. Elements that are gone are passed over.
    for (const auto& element : panel->HintElements)
        if (auto* button = element.Get(); button && button->gameObject()->name() != HOBulbHint::Path)
            button->gameObject()->SetActive(false);
}

void TargetTutorialHO::OnLevelShown() {
    // Dropped before the play is closed, so that a later level being shown does not close a play
    // again.
    StopWaitingForLevel();
    UniversalController::Instance()->CloseGameFromWin();
}

void TargetTutorialHO::OnLevelEnding() { StopWaitingForLevel(); }

void TargetTutorialHO::StopWaitingForLevel() {
    // The handles are emptied afterwards, so the second call, from OnDestroyed, finds nothing to
    // remove.
    if (shown_) LevelsManager::OnLevelLoadedAndFadeWasHidden.Remove(shown_);
    if (ending_) LevelsManager::OnLevelEnding.Remove(ending_);
    shown_ = ending_ = {};
}

void TargetTutorialHO::OnDestroyed() {
    if (preSave_) InstancesManager::OnPreSave.Remove(preSave_);
    preSave_ = {};
    StopWaitingForLevel();
    // Covers a scene that ends without a save; after a save it does nothing.
    Restore();
    SceneBehaviourEx::OnDestroyed();
}
