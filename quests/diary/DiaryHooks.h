#pragma once
// What the diary asks of libraries above this one: the town map's item search and the daily-tasks tab.
// Town and goals install the answers; the defaults find no location and have no daily tab.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LocationModel;
class SceneBehaviourEx;
namespace engine {
class GameObject;
}

struct DiaryHooks {
    // The locations whose rewards hold the item, level and priority ignored.
    static inline std::function<std::vector<std::shared_ptr<LocationModel>>(const std::string& item)>
        locationsWithItem = [](const std::string&) { return std::vector<std::shared_ptr<LocationModel>>(); };
    // Fills the daily-tasks tab (the tab's object); false when there is none to fill.
    static inline std::function<bool(engine::GameObject* tab)> initDailyTab = [](engine::GameObject*) { return false; };
    // Empties the daily-tasks tab.
    static inline std::function<void(engine::GameObject* tab)> deInitDailyTab = [](engine::GameObject*) {};
};
