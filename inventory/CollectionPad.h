#pragma once
// The pad of one collection in the main interface's collection column: its name, a slot per item that
// flies in, and a fade-out when the items have landed.
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "gui/town/TownColumns.h"

class CollectionPad : public SceneBehaviourEx, public ICollectionPad {
public:
    void Init(const std::string& collectionName) override { collection_ = collectionName; }
    // Fades the pad's widget from alpha 1 to 0 over `time` seconds, then raises OnPadHidden.
    void Hide(float time) override;
    // The child named after the item, else the pad itself.
    engine::GameObject* GetItemPlace(const std::string& itemName) override;
    const std::string& Collection() const { return collection_; }

private:
    std::string collection_;
};
