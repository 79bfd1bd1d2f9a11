/*
 * Builds the list shown after a subscription purchase: the entry from the window's starter names
 * an item pack, the pack's entries are copied without the last, and the base window then starts
 * with that list in show-only mode.
 */
#include "store/bank/BoughtSubscriptionWindowViewController.h"

#include "core/state/CurrentGameState.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtSubscriptionWindowStarter.h"

std::vector<InventoryModel::Item> BoughtSubscriptionWindowViewController::ListedEntries(const std::string& packPath) {
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto pack = state && !packPath.empty() ? state->GetModel<ItemPackModel>(packPath) : nullptr;
    if (!pack) {
        engine::Debug::LogError("BoughtSubscriptionWindow: no item pack " + packPath + "; nothing is listed");
        return {};
    }
    // Comparing i + 1 with the size keeps an empty pack from wrapping below zero: five entries
    // give the first four, one or none gives nothing. Null entries are skipped.
    std::vector<InventoryModel::Item> out;
    // The last entry is the subscription's amulet, which the player never sees as an item.
    for (std::size_t i = 0; i + 1 < pack->ItemsList.size(); ++i)
        if (pack->ItemsList[i]) out.push_back(*pack->ItemsList[i]);
    return out;
}

void BoughtSubscriptionWindowViewController::Init() {
    if (const auto starter = std::dynamic_pointer_cast<BoughtSubscriptionWindowStarter>(TypeInfo))
        Data = starter->Entry;
    // Without a starter of the expected type, Data can be null; the empty path then logs an error
    // and lists nothing.
    Items = ListedEntries(Data ? Data->AssignedItem : std::string());
    OnlyShow = true;
    BoughtWindowViewController::Init();
}

QM_COMPONENT(BoughtSubscriptionWindowViewController, "BoughtSubscriptionWindowViewController");

void BoughtSubscriptionWindowViewController::Describe(engine::Schema<BoughtSubscriptionWindowViewController>& s) {
    s.Base<BoughtWindowViewController>();
}
