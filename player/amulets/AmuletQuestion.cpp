/*
 * Answers the town's idle notification by offering one random usable amulet from the inventory.
 * The newSession flag limits the offers: it starts set, is cleared once an offer window has
 * opened, and is set again when the game resumes from pause. OnNotify returns false when the
 * conditions for an offer are not met, and true once it has gone on to choose an amulet, even if
 * none was offered.
 */
#include "player/amulets/AmuletQuestion.h"

#include <random>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"

AmuletQuestion::AmuletQuestion() {
    pause_ = InstancesManager::OnPause.Add([this](bool paused) {
        if (!paused) newSession = true;
    });
}

AmuletQuestion::~AmuletQuestion() { Dispose(); }

// Can be called before destruction; the flag keeps the destructor from removing the pause handler
// a second time.
void AmuletQuestion::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    InstancesManager::OnPause.Remove(pause_);
}

bool AmuletQuestion::OnNotify(const engine::serial::Any& source, GameEventType type) {
    if (type != GameEventType::GameIsIdle || !newSession) return false;
    const auto text = source.As<std::string>();
    if (!text || *text != IdleSource || !PlayerHooks::townMapLoaded()) return false;
    auto* wm = InstancesManager::Container() ? InstancesManager::WindowsManager() : nullptr;
    // The offer must not cover another window, so anything open beyond the initial ones holds it
    // back. The controller is asked for only once it exists.
    if (!wm || wm->IsNonInitialWindowsExist() || !PlayerController::IsExists()) return false;
    auto* player = PlayerController::Instance();
    const auto& inventory = player->Inventory();
    auto candidates = inventory ? inventory->GetInventoryItems(ItemModel::ItemType::Amulets)
                                : std::vector<std::shared_ptr<InventoryModel::Item>>();
    static std::mt19937 random{std::random_device{}()};
    std::shared_ptr<InventoryModel::Item> chosen;
    // Draws without replacement: an unfit candidate is erased before the next draw, so the loop
    // ends after at most as many draws as there were candidates. Three amulets with one usable
    // take one to three draws.
    while (!candidates.empty() && !chosen) {
        const auto at = std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(random);
        const auto amulet = std::dynamic_pointer_cast<AmuletItemModel>(candidates[at]->Model);
        if (amulet && amulet->Visible() && !player->Modifiers()->Contains(amulet.get()) && amulet->CanBeUsed())
            chosen = candidates[at];
        else
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // newSession stays set here, so a later idle notification in the same period tries again.
    if (!chosen) return true;
    const auto line = player->GetShopModelItem(*chosen);
    if (!PlayerHooks::showItemInfoWithUse) {
        engine::Debug::LogError("No item information window to offer " + chosen->ItemName);
        return true;
    }
    // The shop's entry for the amulet is shown if there is one, otherwise the inventory item
    // itself.
    auto* window = PlayerHooks::showItemInfoWithUse(line ? line : chosen,
                                                    [this](std::shared_ptr<ItemModel> item) { UseItem(item); });
    // Only a window that really opened uses up the offer.
    if (window) newSession = false;
    return true;
}

void AmuletQuestion::UseItem(const std::shared_ptr<ItemModel>& item) {
    if (item) item->Use();
}
