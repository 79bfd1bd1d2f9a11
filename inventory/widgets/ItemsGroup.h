#pragma once
// A fixed set of item cells laid out by its template (an offer window's layout for packs of one size); it
// only names the cells, which their owner fills in order.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "inventory/widgets/ItemsListTemplate.h"
#include "platform/ui/UIFields.h"

class ItemsGroup : public SceneBehaviourEx {
public:
    std::vector<engine::ui::ObjectRef<ItemsListTemplate>> items;

    // Cell i; null when out of range or missing from the template.
    ItemsListTemplate* Item(std::size_t i) const { return i < items.size() ? items[i].Get(this) : nullptr; }

    static void Describe(engine::Schema<ItemsGroup>& s);
};
