#pragma once
// Base of a mini-game's settings node under "Settings.": shipped data only, never cloned or saved.
#include <string>

#include "core/state/DataNode.h"

class MiniGameSettings : public DataNode {
public:
    MiniGameSettings() = default;
    explicit MiniGameSettings(std::string name) : DataNode(std::move(name)) {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    static void Describe(engine::Schema<MiniGameSettings>& s);
};
