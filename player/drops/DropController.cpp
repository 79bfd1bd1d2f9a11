/*
 * Keeps two lists in step: the saved records in dropsModel, which are still owed to the player,
 * and dropGUIItems, the objects on screen, each pointing to its record through Data. A new drop
 * becomes a record first and gets an object only while initialized is set. Init must come before
 * ShowDropsWithInit, so that camera, anchor and panel are bound when the saved records are shown;
 * the level's ending then runs DeInit, which grants what is still on screen. Removals end in
 * ClearedCheck, which raises OnDropsCleared when nothing active is left.
 */
#include "player/drops/DropController.h"

#include <algorithm>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "core/state/CurrentGameState.h"
#include "core/state/GenericDataStorageModel.h"
#include "core/text/Randomizer.h"
#include "gui/windows/ViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "player/drops/DropGUIItem.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

using engine::Vector3;

DropController::DropController() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto storage = state ? state->GenericDataStorage() : nullptr;
    if (storage) {
        // The stored value is inspected before GetSafeData only so that data of a wrong type is
        // logged before it gives way to a new list.
        const engine::serial::Any current = storage->GetData(Drops::DataTypeName);
        if (current && !current.Is<Drops>())
            engine::Debug::LogError("Generic data " + Drops::DataTypeName +
                                    " is not a drop list; a new one replaces it");
        dropsModel = storage->GetSafeData<Drops>(Drops::DataTypeName, [] { return std::make_shared<Drops>(); });
    }
    if (!dropsModel) dropsModel = std::make_shared<Drops>();  // no game state: kept unsaved
    // Has to run before any other method uses the list: Occupied, the removals and the lookups
    // read the fields of each record without a null check.
    ValidateRecords();
    TemplateDrop = engine::Resources::LoadTemplate(TemplatePath);
    if (!TemplateDrop)
        engine::Debug::LogError("The drop template " + TemplatePath + " is missing; drops are granted unseen");
}

// Erases records that could not be granted and logs one reason for each. The null test comes first
// because the later ones read the record. Without a game state the item definition cannot be
// looked up, so that test is skipped and the record is kept.
void DropController::ValidateRecords() {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    std::erase_if(dropsModel->DropItems, [&](const std::shared_ptr<DropData>& d) {
        std::string why;
        if (!d)
            why = "an empty record";
        else if (d->Name.empty())
            why = "no item name";
        else if (d->Count < 1)
            why = "a count of " + std::to_string(d->Count);
        else if (state && !state->GetModel<ItemModel>(d->Name))
            why = "no item definition";
        if (why.empty()) return false;
        engine::Debug::LogError("Saved drop " + (d ? "\"" + d->Name + "\"" : std::string("(none)")) + " has " + why +
                                "; it is dropped");
        return true;
    });
}

// ---- scene binding

void DropController::Init(engine::GameObject* dropsCenter) {
    // Reset first, so that a scene without a layer ends up with no camera instead of the previous
    // scene's. PickPlace then skips its visibility test, and the AddAndShowDrop without a position
    // only records.
    mainCamera = {};
    if (auto* layers = InstancesManager::SceneLayersManager())
        if (auto* layer = layers->GetSceneLayer()) mainCamera = layer->GetMainCamera();
    FollowToObject = dropsCenter;
    // One panel at a time: a binding made again before its level ended would leave the earlier panel drawn
    // and updated for good.
    TakeDownPanel();
    if (auto* wm = InstancesManager::WindowsManager()) {
        auto ref = wm->CreateWindow(std::make_shared<SimpleWindowStarter>(GetGroup(), GetName()));
        if (ViewController* panel = ref ? ref->View() : nullptr) {
            dropsPanel = panel;
            panel->Show();
            panel->BringToBack();
        } else {
            engine::Debug::LogError("The drops panel GUI/Drop/DropsPanel could not be opened; drops show without it");
        }
    }
    // Removing the old connection before adding a new one keeps a single subscription when Init
    // runs twice for one level.
    LevelsManager::OnLevelStartEnding.Remove(levelEnding_);
    levelEnding_ = LevelsManager::OnLevelStartEnding.Add([this] { OnLevelStartEnding(); });
}

// Works once per binding: it unsubscribes itself, and the next Init subscribes again.
void DropController::OnLevelStartEnding() {
    LevelsManager::OnLevelStartEnding.Remove(levelEnding_);
    levelEnding_ = {};
    DeInit();
}

void DropController::ShowDropsWithInit() {
    if (initialized) return;
    // Set before the loop, because ShowDrop refuses to show anything while this flag is false. It
    // also makes a second call in the same scene do nothing.
    initialized = true;
    // A copy: showing may merge or land records.
    const auto records = dropsModel->DropItems;
    for (const auto& d : records) ShowDrop(d, d->SourcePosition, false);
}

void DropController::TakeDownPanel() {
    auto* panel = dropsPanel.Get();
    // The reference is cleared before the window is destroyed, so code that runs during the
    // destruction no longer gets this panel from DropsPanel().
    dropsPanel = {};
    if (panel) panel->DestroyWindow(false);
}

void DropController::DeInit() {
    FollowToObject = {};
    // The drops still flying are granted without the panel; it goes after them.
    engine::Ref<ViewController> panel = dropsPanel;
    // While the items below are granted, DropsPanel() returns null; the local reference keeps the
    // panel reachable for the end.
    dropsPanel = {};
    // Takes the front item each time instead of iterating, since granting and removing change the
    // list. Each round erases at least that entry, and an item added by a grant is handled as
    // well.
    while (!dropGUIItems.empty()) {
        DropGUIItem* item = dropGUIItems.front().Get();
        if (!item) {
            dropGUIItems.erase(dropGUIItems.begin());
            continue;
        }
        item->Grant();  // nothing for an item that already landed
        RemoveDrop(item);
    }
    // Put back only so that TakeDownPanel finds the panel and destroys it.
    dropsPanel = panel;
    TakeDownPanel();
    // Cleared last, so that the ClearedCheck calls made in the loop judge by the items on screen
    // and not by the saved records.
    initialized = false;
}

void DropController::InternalDispose() {
    // This event is static and would otherwise keep its listeners after the controller is gone.
    // The level connection is removed for a similar reason: its handler holds a pointer to this
    // object.
    OnDropsCleared.Clear();
    LevelsManager::OnLevelStartEnding.Remove(levelEnding_);
    levelEnding_ = {};
    DropInstance();
}

// ---- making drops

bool DropController::Occupied(Vector3 candidate) const {
    // Compares with the saved positions of all pending records, whether shown or not. A distance
    // of exactly DistanceInPix counts as free.
    return std::any_of(dropsModel->DropItems.begin(), dropsModel->DropItems.end(),
                       [&](const auto& d) { return Vector3::Distance(d->Position, candidate) < DistanceInPix; });
}

// Tries random points in a square around pos and keeps its z. For pos (200, 50, 0) and an
// InjectionArea of 150, x falls between 50 and 350 and y between -100 and 200; offsets of -30 and
// 120 give (170, 170, 0). If no try succeeds, the last candidate is returned even if it is
// occupied or out of view, so a drop is not lost for want of space.
Vector3 DropController::PickPlace(Vector3 pos, bool visible) const {
    Vector3 candidate = pos;
    const engine::Camera* camera = mainCamera.Get();
    for (int i = 0; i < PlacementTries; ++i) {
        const float r1 = Randomizer::GetRandValue(-InjectionArea, InjectionArea);
        const float r2 = Randomizer::GetRandValue(-InjectionArea, InjectionArea);
        candidate = pos + Vector3{r1, r2, 0};
        if (Occupied(candidate)) continue;
        if (visible && camera) {
            // Viewport coordinates run from 0 to 1 across the camera's view, so anything outside
            // that range would be off screen. The edges themselves are accepted.
            const Vector3 v = camera->WorldToViewportPoint(candidate);
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) continue;
        }
        return candidate;
    }
    return candidate;
}

// Only records the drop, so the place need not be visible. The source is saved as the unshifted
// pos, from which ShowDropsWithInit later lets it fly.
std::shared_ptr<DropData> DropController::AddDrop(const std::string& itemPath, int count, Vector3 pos) {
    if (count < 1 || itemPath.empty()) return nullptr;
    return AddDrop(itemPath, count, PickPlace(pos, false), pos).data;
}

Drops::Added DropController::AddDrop(const std::string& name, int count, Vector3 position, Vector3 srcPosition) {
    if (count < 1 || name.empty()) return {};
    return dropsModel->AddDrop(name, count, position, srcPosition);
}

DropGUIItem* DropController::AddAndShowDrop(const std::string& name, int count, Vector3 pos,
                                            ResourceAnalytics::ItemType origin, const std::string& originID,
                                            bool showManually) {
    if (count < 1 || name.empty()) return nullptr;
    const auto added = AddDrop(name, count, PickPlace(pos, true), pos);
    if (!added.data) return nullptr;
    // The origin is written before the merge test, so a record that absorbed this drop also takes
    // on the latest origin.
    added.data->ResourceOrigin = origin;
    added.data->ResourceOriginID = originID;
    // A merged drop already has its record, and a second item for it must not be made.
    if (!added.isAdd) return nullptr;
    return ShowDrop(added.data, pos, showManually);
}

DropGUIItem* DropController::AddAndShowDrop(const std::string& name, int count, ResourceAnalytics::ItemType origin,
                                            const std::string& originID, bool showManually) {
    if (!mainCamera) {
        // With no camera there is no position to start from, so the drop is just recorded, with
        // its origin, for a later ShowDropsWithInit.
        if (const auto d = AddDrop(name, count)) {
            d->ResourceOrigin = origin;
            d->ResourceOriginID = originID;
        }
        return nullptr;
    }
    return AddAndShowDrop(name, count, mainCamera->transform()->position(), origin, originID, showManually);
}

// Tests exact resource paths first, then path parts, then the hook's reward. The dots belong to
// the match: "Items.Amulets.Ring" is an Amulet, while "Amulets.Ring", with no dot in front, falls
// through to the tests below.
DropController::Kind DropController::KindOf(const std::string& itemPath) {
    if (itemPath == PlayerController::CoinsResource) return Kind::Coins;
    if (itemPath == PlayerController::CrystalsResource) return Kind::Crystals;
    if (itemPath == PlayerController::XPResource) return Kind::XP;
    if (itemPath == PlayerController::EnergyResource) return Kind::Energy;
    if (itemPath == PlayerController::CouponsResource) return Kind::Coupons;
    if (itemPath.find(".Collection.") != std::string::npos) return Kind::CollectionItem;
    if (itemPath.find(".Amulets.") != std::string::npos) return Kind::Amulet;
    if (itemPath.find(".Clothes.") != std::string::npos) return Kind::Clothes;
    // The hook may be unset, and an empty name is never matched. The special kind is used only
    // while no isometric view exists; otherwise the same path gives a plain Item.
    const std::string squirrel = DropHooks::squirrelRewardItem ? DropHooks::squirrelRewardItem() : std::string();
    if (!squirrel.empty() && itemPath == squirrel && !DropHooks::isometricViewExists()) return Kind::RedReward;
    return Kind::Item;
}

// ShowDrop asks for an object built from the template; ApplyDrop needs only the granting code and
// gets a bare object. The record must not be null, since its name selects the component.
DropGUIItem* DropController::CreateDropGUIItem(const std::shared_ptr<DropData>& data, bool fromTemplate) {
    engine::GameObject* go = nullptr;
    if (fromTemplate) {
        if (!TemplateDrop) return nullptr;
        go = engine::Resources::Instantiate(*TemplateDrop);
    } else {
        go = engine::GameObject::Create("Drop");
    }
    if (!go) return nullptr;
    DropGUIItem* item = nullptr;
    switch (KindOf(data->Name)) {
        case Kind::Coins:
            item = go->AddComponent<CoinsDropGUIItem>();
            break;
        case Kind::Crystals:
            item = go->AddComponent<CrystalsDropGUIItem>();
            break;
        case Kind::XP:
            item = go->AddComponent<XPDropGUIItem>();
            break;
        case Kind::Energy:
            item = go->AddComponent<EnergyDropGUIItem>();
            break;
        case Kind::Coupons:
            item = go->AddComponent<CouponsDropGUIItem>();
            break;
        case Kind::CollectionItem:
            item = go->AddComponent<CollectionItemDropGUIItem>();
            break;
        case Kind::Amulet:
            item = go->AddComponent<AmuletDropGUIItem>();
            break;
        case Kind::Clothes:
            item = go->AddComponent<ClothesDropGUIItem>();
            break;
        case Kind::RedReward:
            if (DropHooks::addRedRewardDrop) item = DropHooks::addRedRewardDrop(go);
            if (!item) item = go->AddComponent<ItemDropGUIItem>();  // the scene's own kind is not linked in
            break;
        case Kind::Item:
            item = go->AddComponent<ItemDropGUIItem>();
            break;
    }
    // Set here because ApplyDrop calls Grant without InitDrop, so the item must already know its
    // record.
    item->Data = data;
    return item;
}

DropGUIItem* DropController::ShowDrop(const std::shared_ptr<DropData>& data, Vector3 sourcePosition,
                                      bool showManually) {
    if (!initialized || !data) return nullptr;
    // Only a pending record shows, and only once: a granted one would be granted twice.
    const auto& pending = dropsModel->DropItems;
    // Records are compared by pointer, so an equal-looking copy of a pending record is not shown.
    if (std::find(pending.begin(), pending.end(), data) == pending.end()) return nullptr;
    for (const auto& r : dropGUIItems)
        if (r && r->Data == data) return r.Get();
    if (!TemplateDrop) {
        engine::Debug::LogError("Drop " + data->Name + " is not shown: the template " + TemplatePath +
                                " is missing; it stays pending");
        return nullptr;
    }
    DropGUIItem* item = CreateDropGUIItem(data, true);
    if (!item) return nullptr;
    engine::Transform* t = item->transform();
    // The panel is optional: without one the item is still created and shown, just without a
    // parent or the panel's layer.
    if (ViewController* panel = dropsPanel.Get()) {
        t->SetParent(panel->transform(), false);
        t->SetAsFirstSibling();
        item->gameObject()->SetLayer(panel->gameObject()->layer());
    }
    t->SetLocalPosition({});
    t->SetLocalScale({1, 1, 1});
    // Listed before InitDrop and Show run, so the item can already be found if either of them
    // leads to RemoveDrop.
    dropGUIItems.emplace_back(item);
    item->InitDrop(data, mainCamera.Get(), FollowToObject.Get(), sourcePosition);
    if (!showManually) item->Show();
    return item;
}

// Gives each record a temporary item that grants it and is then destroyed. These items never enter
// dropGUIItems, so RemoveDrop is not needed. Pass a copy, not the list from DropItems(): granting
// takes records off that list while this loop is reading it.
void DropController::ApplyDrop(const std::vector<std::shared_ptr<DropData>>& records) {
    for (const auto& d : records) {
        if (!d) continue;
        DropGUIItem* item = CreateDropGUIItem(d, false);
        if (!item) continue;
        item->Grant();
        engine::GameObject::Destroy(item->gameObject());
    }
    ClearedCheck();
}

// ---- removing and asking

void DropController::RemoveRecord(const std::shared_ptr<DropData>& data) { std::erase(dropsModel->DropItems, data); }

void DropController::RemoveDrop(DropGUIItem* item) {
    if (!item) return;
    // The record left with the grant; an item removed before landing takes its own record.
    if (!item->Granted()) RemoveRecord(item->Data);
    // Also sweeps out references whose objects are already gone.
    std::erase_if(dropGUIItems, [&](const engine::Ref<DropGUIItem>& r) { return !r || r.Get() == item; });
    // Tweens on the object are cancelled before it is destroyed, so none goes on moving an object
    // that no longer exists.
    engine::TweenEngine::cancel(item->gameObject());
    engine::GameObject::Destroy(item->gameObject());
    ClearedCheck();
}

// Removes the first matching record only. An item already on screen for it stays, and still counts
// as active in ClearedCheck.
void DropController::RemoveDrop(const std::string& name, Vector3 position) {
    auto& list = dropsModel->DropItems;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& d) {
        return d->Name == name && Vector3::Distance(d->Position, position) < DistanceInPix;
    });
    if (it != list.end()) list.erase(it);
    ClearedCheck();
}

// Ignores the position: with several records of this name, the one earliest in the list goes.
void DropController::RemoveDrop(const std::string& name) {
    auto& list = dropsModel->DropItems;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& d) { return d->Name == name; });
    if (it != list.end()) list.erase(it);
    ClearedCheck();
}

// Raises whenever nothing is active, even if the removal before it matched no record, so listeners
// may hear the event more than once.
void DropController::ClearedCheck() {
    if (!HasActiveDrops()) OnDropsCleared.Raise();
}

// Once drops are shown, the items on screen decide; before that, the saved records do. With two
// saved records and no template, the answer is true before ShowDropsWithInit and false after it.
bool DropController::HasActiveDrops() const {
    if (initialized) return AreDropsExist();
    return !dropsModel->DropItems.empty();
}

bool DropController::AreDropsExist() const {
    return std::any_of(dropGUIItems.begin(), dropGUIItems.end(), [](const auto& r) { return static_cast<bool>(r); });
}

// Looks for the name as a part of the object's name, among items on screen only, so "Ring" also
// finds an object called "RingBox".
bool DropController::IsHereDrop(const std::string& name) const {
    return std::any_of(dropGUIItems.begin(), dropGUIItems.end(),
                       [&](const auto& r) { return r && r->gameObject()->name().find(name) != std::string::npos; });
}

int DropController::GetCountFromDrop(const std::string& name, Vector3 pos) const {
    for (const auto& d : dropsModel->DropItems)
        if (d->Name == name && Vector3::Distance(d->Position, pos) < DistanceInPix) return d->Count;
    return 0;
}

// This is the live list, not a copy; adding, granting or removing drops while walking through it
// can invalidate the iteration.
const std::vector<std::shared_ptr<DropData>>& DropController::DropItems() const { return dropsModel->DropItems; }

// Skips items already destroyed. The result is a snapshot of plain pointers, which must not be
// kept past the removal of their items.
std::vector<DropGUIItem*> DropController::DropGUIItems() const {
    std::vector<DropGUIItem*> out;
    for (const auto& r : dropGUIItems)
        if (r) out.push_back(r.Get());
    return out;
}
