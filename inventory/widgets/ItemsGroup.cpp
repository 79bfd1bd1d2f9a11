/*
 * Registers the cell group as a component and describes its one field.
 */
#include "inventory/widgets/ItemsGroup.h"

#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(ItemsGroup, "ItemsGroup");

void ItemsGroup::Describe(engine::Schema<ItemsGroup>& s) { s.Field("items", &ItemsGroup::items); }
