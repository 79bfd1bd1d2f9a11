#pragma once
// What the town reads of crafting, which builds above it: the crafting library answers whether a recipe is in
// progress and raises the two events. Until it is installed nothing crafts.
#include <functional>

#include "platform/base/Event.h"

struct CraftingHooks {
    static inline std::function<bool()> isAnyCrafting;
    static inline engine::Event<> OnCraftStarted, OnCraftDone;
    static bool IsAnyCrafting() { return isAnyCrafting && isAnyCrafting(); }
};
