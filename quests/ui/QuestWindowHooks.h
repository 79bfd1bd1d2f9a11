#pragma once
// What the quest window asks of the town, which lives above this library: the townsfolk behind a quest's
// NPC ids. Town installs the answer; the default answers as if no NPC existed.
#include <functional>
#include <optional>
#include <string>

// The portrait facts of one NPC model.
struct QuestNPC {
    std::string Name;          // the node name; "Avatar" is the player
    std::string AssetNameGUI;  // the portrait template in the content bundles
    std::string HelloTextID;   // its greeting
};

struct QuestWindowHooks {
    // The NPC at the data path; none when no NPC model is there.
    static inline std::function<std::optional<QuestNPC>(const std::string& path)> npcAt = [](const std::string&) {
        return std::optional<QuestNPC>();
    };
};
