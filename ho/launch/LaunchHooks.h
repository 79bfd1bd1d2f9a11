#pragma once
// What the launcher asks of the features built above it: the town map's sectors, the mini-games, the end
// windows, the counter achievements and the find panel's red reward. Each feature installs its answer when
// its library is linked in; until then the defaults below answer: no sector, no mini-game, no achievement.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "HOEndWindowData.h"
#include "ho/LocationModel.h"
#include "platform/base/Math.h"

class IMiniGameController;
class ViewController;

// The map sector that shows a location.
struct LocationSector {
    std::string Name;
    std::string FullPath;
};

struct LaunchHooks {
    // The sector whose locations include the location's full path.
    static inline std::function<std::optional<LocationSector>(const std::string& locationPath)> findSector =
        [](const std::string&) { return std::optional<LocationSector>(); };
    // Where the town map shows the location's sector object; none without a map.
    static inline std::function<std::optional<engine::Vector3>(const std::string& locationPath)> sectorPosition =
        [](const std::string&) { return std::optional<engine::Vector3>(); };
    // The controller of a mini-game kind; null when no mini-game of that kind is built.
    static inline std::function<std::shared_ptr<IMiniGameController>(MiniGameType)> createMiniGameController =
        [](MiniGameType) { return std::shared_ptr<IMiniGameController>(); };
    // A play's end (won or failed) that goes elsewhere than the end windows: true when it has been taken
    // (the mahjong layout editor's test play goes back to the editor).
    static inline std::function<bool()> endToEditor = [] { return false; };
    // The play's scene ended: the mini-game's controller is forgotten.
    static inline std::function<void()> disposeMiniGameController = [] {};
    // The end windows; each returns the window, not yet shown, or null when it cannot be opened.
    static inline std::function<ViewController*(const HOCompleteWindowData&)> createCompleteWindow =
        [](const HOCompleteWindowData&) { return static_cast<ViewController*>(nullptr); };
    static inline std::function<ViewController*(const HOFailWindowData&)> createFailWindow =
        [](const HOFailWindowData&) { return static_cast<ViewController*>(nullptr); };
    // One more on the counter achievement of that kind and id, then its update; false when no such counter.
    static inline std::function<bool(const std::string& kind, const std::string& id)> gainCounterAchievement =
        [](const std::string&, const std::string&) { return false; };
    // The player's id at the backend; "" while not logged in.
    static inline std::function<std::string()> backendPlayerId = [] { return std::string(); };
    // The reward shown by the play's red-reward panel, when it has one.
    static inline std::function<std::shared_ptr<InventoryModel::Item>()> redReward = [] {
        return std::shared_ptr<InventoryModel::Item>();
    };
};
