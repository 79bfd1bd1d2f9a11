#pragma once
// Crafting as far as the rest of the game asks today: whether a recipe yields an item. There are no recipes
// until crafting lands, so nothing can be crafted.
#include <string>

class CraftController {
public:
    // Crafting is available and a recipe yields the item at the path.
    static bool CanCraftItem(const std::string&) { return false; }
};
