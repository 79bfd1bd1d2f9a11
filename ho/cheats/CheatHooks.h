#pragma once
// What the developer window and the scene cheats ask of the features built above the hidden-object play:
// the town's sectors, the tutorials, monsters, the location preview, the collider view and the puzzle's
// backgrounds. Each feature installs its answer from its own developer-only code; until then the defaults
// answer: no sector, every tutorial complete, nothing spawned or shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class DataNode;
class LocationModel;

struct CheatHooks {
    // A town sector as the window lists it: its name, its node path and the paths of its locations in order.
    struct Sector {
        std::string Name;
        std::string FullPath;
        std::vector<std::string> Locations;
    };
    static inline std::function<std::vector<Sector>()> mapSectors = [] { return std::vector<Sector>(); };
    static inline std::function<bool()> allTutorialsComplete = [] { return true; };
    static inline std::function<void()> resolveAllTutorials = [] {};
    // Creates a monster of that model and shows it on the map; false when there is no map to show it on.
    static inline std::function<bool(const std::shared_ptr<DataNode>& model)> spawnMonster =
        [](const std::shared_ptr<DataNode>&) { return false; };
    // Opens the location preview for the location and the sector that shows it.
    static inline std::function<void(const std::shared_ptr<LocationModel>&, const Sector&)> openLocationPreview =
        [](const std::shared_ptr<LocationModel>&, const Sector&) {};
    static inline std::function<void(bool shown)> showColliders = [](bool) {};
    // Whether photos are offered, and the switch that turns them on or off for the rest of the run.
    static inline std::function<bool()> screenshotsEnabled = [] { return false; };
    static inline std::function<void(bool on)> setScreenshotsEnabled = [](bool) {};
    // Moves the chain of smart offers on at once: the visible offer ends, then its delay.
    static inline std::function<void()> skipOfferDelay = [] {};
    // Steps the running puzzle's background by +1 or -1 (wrapping); false without a running puzzle.
    static inline std::function<bool(int direction)> stepPuzzleBackground = [](int) { return false; };
    // Opens the promo-code editor's screen; false when it cannot be opened.
    static inline std::function<bool()> openPromoCodeEditor = [] { return false; };
    // Opens the page of the web items the backend serves; false when it cannot be opened.
    static inline std::function<bool()> openWebItems = [] { return false; };
};
