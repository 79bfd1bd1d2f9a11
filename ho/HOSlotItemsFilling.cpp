/*
 * Chooses which items fill a play's reward slots. GetSlotItems works on its own copy of the
 * candidate list in three steps: prioritised items in list order, removal of items held up to
 * their cap, then a shuffled chance pass until `count` is reached. Chances are drawn from a bag
 * stored in each item, so the draws of one item depend on its earlier ones. CalcSlotItemsProbs
 * runs the same selection with onlyCalc set and tallies the results by name.
 */
#include "HOSlotItemsFilling.h"

#include <algorithm>

#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "player/PlayerController.h"

HOSlotItemsFilling::Player HOSlotItemsFilling::Player::Current() {
    if (!PlayerController::IsExists()) return {};
    const auto* controller = PlayerController::Instance();
    return {controller->Modifiers().get(), controller->Inventory().get()};
}

bool HOSlotItemsFilling::ProcessItemWithPercentage(InventoryModel::Item& item, bool globalSearch, bool onlyCalc) {
    auto& bag = item.PercentageList;
    if (bag.empty()) {
        float p = globalSearch ? (item.Model ? item.Model->GlobalHORewardProbability : 0.f) : item.Percentage;
        if (!(p > 0.f)) return false;  // a negative chance counts as none
        const float perHit = 1.f / p;
        int n = 0;
        // Compared as a float before rounding, because a tiny chance could give a value too large
        // for an int.
        if (perHit > static_cast<float>(MaxBagSize)) {
            engine::Debug::LogError("Reward chance " + std::to_string(p) + " of " + item.ItemName +
                                    " asks a draw bag above " + std::to_string(MaxBagSize) + " entries; " +
                                    std::to_string(MaxBagSize) + " are used");
            n = MaxBagSize;
        } else {
            n = engine::mathf::RoundToInt(perHit);
        }
        bag.assign(static_cast<std::size_t>(std::max(n, 1)), false);
        bag.front() = true;
        Randomizer::RandomizeList(bag);
    }
    // A hit takes only its own entry: the rest of the bag still counts towards "once in n draws".
    const bool hit = bag.back();
    if (!onlyCalc) bag.pop_back();
    return hit;
}

std::vector<HOSlotItemsFilling::ItemPtr> HOSlotItemsFilling::GetSlotItems(const std::vector<ItemPtr>& itemsList,
                                                                          int count, bool guarantied, bool onlyCalc,
                                                                          const Player& player) {
    std::vector<ItemPtr> result;
    std::vector<ItemPtr> pool;
    for (const auto& item : itemsList)
        if (item) pool.push_back(item);
    const auto full = [&] { return static_cast<int>(result.size()) >= count; };
    const auto hasChance = [](const InventoryModel::Item& item) { return item.Percentage > 0.f; };

    // Priority pass: the quests' own rewards come first.
    const bool always = guarantied || (player.modifiers && player.modifiers->GuarantiedHORewardFromQuestMode);
    for (std::size_t i = 0; i < pool.size() && !full();) {
        // Copies the pointer, since the erase below would leave a reference into the pool
        // dangling.
        const ItemPtr candidate = pool[i];
        if (!candidate->Prioritized || !hasChance(*candidate)) {
            ++i;
            continue;
        }
        // Removed on a miss too, so a prioritised item gets no second try in the chance pass.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        if (always || ProcessItemWithPercentage(*candidate, false, onlyCalc)) result.push_back(candidate);
    }

    // Cap pass: a prioritised candidate above may be given although the player holds the item up to its cap.
    if (player.inventory) {
        // A cap of -1 means no limit, and items without a model are not capped. Holding 5 of an
        // item capped at 5 removes it.
        std::erase_if(pool, [&](const ItemPtr& candidate) {
            if (!candidate->Model || candidate->Model->MaxCountInInventory == -1) return false;
            const auto held = player.inventory->GetInventoryItem(candidate->ItemName);
            return held && held->Count >= candidate->Model->MaxCountInInventory;
        });
    }

    // Without the shuffle, early list entries would take the free slots first whenever there are
    // more hits than slots.
    Randomizer::RandomizeList(pool);

    // Chance pass.
    for (std::size_t i = 0; i < pool.size() && !full();) {
        const ItemPtr candidate = pool[i];
        if (hasChance(*candidate) && ProcessItemWithPercentage(*candidate, true, onlyCalc)) {
            result.push_back(candidate);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return result;
}

std::vector<HOSlotItemsFilling::ItemPtr> HOSlotItemsFilling::CalcSlotItemsProbs(const std::vector<ItemPtr>& itemsList,
                                                                                int count, bool guarantied,
                                                                                const Player& player) {
    std::vector<ItemPtr> tally;
    for (int draw = 0; draw < CalcDrawsCount; ++draw) {
        for (const auto& item : GetSlotItems(itemsList, count, guarantied, true, player)) {
            const auto it =
                std::ranges::find_if(tally, [&](const ItemPtr& t) { return t->ItemName == item->ItemName; });
            if (it != tally.end()) {
                (*it)->Percentage += 1.f;
                continue;
            }
            // A new item serves as the counter, so the Percentage of the source item is not
            // overwritten.
            auto entry = item->Model ? std::make_shared<InventoryModel::Item>(item->Model, 1, 1.f)
                                     : std::make_shared<InventoryModel::Item>(item->ItemName, 1, 1.f);
            tally.push_back(std::move(entry));
        }
    }
    float sum = 0.f;
    for (const auto& t : tally) sum += t->Percentage;
    // Counts become shares of everything tallied: 30 and 10 turn into 75 and 25.
    if (sum > 0.f)
        for (const auto& t : tally) t->Percentage = t->Percentage / sum * 100.f;
    return tally;
}
