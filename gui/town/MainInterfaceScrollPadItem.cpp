/*
 * Writes a pad's priority into its object's name: "Mill" at Normal priority becomes "1_Mill".
 */
#include "gui/town/MainInterfaceScrollPadItem.h"

#include "platform/engine/objects/ComponentRegistry.h"

void MainInterfaceScrollPadItem::SetName(const std::string& newName) { gameObject()->SetName(NamePrefix() + newName); }

QM_COMPONENT(MainInterfaceScrollPadItem, "MainInterfaceScrollPadItem");
