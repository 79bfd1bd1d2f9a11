#pragma once
// Draws the reward items of a completed location from its candidates. A candidate's chance is a shuffled
// bag of booleans saved with it, one hit among about 1/chance entries: a chance of 1/4 gives the item once
// in every four draws that reach it. Works on the candidates in place; no state of its own.
#include <memory>
#include <vector>

#include "player/InventoryModel.h"

class PlayerInfoModifiers;

class HOSlotItemsFilling {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    // The largest bag; a smaller chance is drawn as 1 in this many.
    static constexpr int MaxBagSize = 10000;
    // The shares are counted over this many simulated draws.
    static constexpr int CalcDrawsCount = 1000;

    // What of the player a draw reads; the player controller's when it exists, else nothing.
    struct Player {
        const PlayerInfoModifiers* modifiers = nullptr;
        const InventoryModel* inventory = nullptr;
        static Player Current();
    };

    // Up to `count` items in the order they were drawn. `guarantied` gives every prioritised candidate;
    // `onlyCalc` consumes nothing of the bags.
    static std::vector<ItemPtr> GetSlotItems(const std::vector<ItemPtr>& itemsList, int count, bool guarantied,
                                             bool onlyCalc) {
        return GetSlotItems(itemsList, count, guarantied, onlyCalc, Player::Current());
    }
    static std::vector<ItemPtr> GetSlotItems(const std::vector<ItemPtr>& itemsList, int count, bool guarantied,
                                             bool onlyCalc, const Player& player);
    // One draw from the candidate's bag, filled first when empty: from the item model's global chance with
    // `globalSearch`, else from the candidate's own.
    static bool ProcessItemWithPercentage(InventoryModel::Item& item, bool globalSearch, bool onlyCalc);
    // New items, one per drawn candidate, whose Percentage is its share (summing to 100) of the items drawn.
    static std::vector<ItemPtr> CalcSlotItemsProbs(const std::vector<ItemPtr>& itemsList, int count, bool guarantied) {
        return CalcSlotItemsProbs(itemsList, count, guarantied, Player::Current());
    }
    static std::vector<ItemPtr> CalcSlotItemsProbs(const std::vector<ItemPtr>& itemsList, int count, bool guarantied,
                                                   const Player& player);
};
