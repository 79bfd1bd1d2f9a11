#pragma once
// What the preview and the end windows ask of the features built above this library: the quests' wanted
// items, the energy pad and the low-energy window, the reward row, the unlock pane, the item offers, the
// no-internet box, the leaderboard backend and the avatars. Each feature installs its answer when its library
// is linked in; the defaults below answer as if the feature were absent (no pad: the spend follows at once).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"

class HOPreviewWindowController;
class ViewController;
namespace engine {
class GameObject;
namespace ui {
class UITexture;
class UIWidget;
struct Texture;
}  // namespace ui
}  // namespace engine

// One player's line of a leaderboard.
struct LeaderboardPositionInfo {
    std::string Name;
    int Points = 0;
    std::string PlayFabId;
    std::string FacebookID;
    int Position = 0;  // the backend's rank, from 0
};

struct PreviewHooks {
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;
    using Entries = std::vector<LeaderboardPositionInfo>;
    using EntriesAnswer = std::function<void(const Entries&)>;
    using ErrorAnswer = std::function<void(const std::string&)>;

    // Per quest in progress, in list order: the item names it wants, its kill-monster needs first, then the
    // items of its find-item conditions.
    static inline std::function<std::vector<std::vector<std::string>>()> questWantedItems = [] {
        return std::vector<std::vector<std::string>>();
    };
    // The energy pad as a child of the window; null without one.
    static inline std::function<ViewController*(ViewController* parent)> createEnergyPad = [](ViewController*) {
        return static_cast<ViewController*>(nullptr);
    };
    // Counts the pad's energy down by `price`, then calls `done` (at once for 0 or without a pad).
    static inline std::function<void(ViewController* pad, int price, std::function<void()> done)> showEnergyConsuming =
        [](ViewController*, int, std::function<void()> done) { done(); };
    // The low-energy window as a child of the preview; false when it cannot open.
    static inline std::function<bool(HOPreviewWindowController*)> showLowEnergy = [](HOPreviewWindowController*) {
        return false;
    };
    static inline std::function<void(ViewController* parent)> showNoInternet = [](ViewController*) {};
    // Fills the reward row loaded into `control` with the items, once the window knows its size.
    static inline std::function<void(HOPreviewWindowController*, engine::ui::UIWidget* control,
                                     const std::vector<ItemPtr>& items)>
        initItemsList = [](HOPreviewWindowController*, engine::ui::UIWidget*, const std::vector<ItemPtr>&) {};
    // A window's reward row loaded into `control` (the complete window's, a quest's): built once the window
    // knows its size, with counters; packs show their contents when flagged so, or every pack with
    // `forcePacks`; the coins' cell opens no item information.
    static inline std::function<void(ViewController* window, std::shared_ptr<void> container,
                                     engine::ui::UIWidget* control, const std::vector<ItemPtr>& items, bool forcePacks)>
        initRewardRow =
            [](ViewController*, std::shared_ptr<void>, engine::ui::UIWidget*, const std::vector<ItemPtr>&, bool) {};
    // The photo maker behind the complete window's photo button; without it the button stays hidden.
    static inline std::function<bool()> screenshotsEnabled = [] { return false; };
    static inline std::function<void(ViewController* window, engine::GameObject* button)> activatePhotoButton =
        [](ViewController*, engine::GameObject*) {};
    // Sets up the unlock pane for the window's location; it calls the window's Unlock() once handed in.
    static inline std::function<void(HOPreviewWindowController*, engine::GameObject* pane)> initUnlockPane =
        [](HOPreviewWindowController*, engine::GameObject*) {};
    // An item bought through the preview reaches its unlock pane, which redraws the counts.
    static inline std::function<void(engine::GameObject* pane, const ItemPtr& item)> unlockPaneBought =
        [](engine::GameObject*, const ItemPtr&) {};
    // Sets up the pre-play item offers; false (no offers) hides the panel.
    static inline std::function<bool(HOPreviewWindowController*, engine::GameObject* panel)> initItemOffers =
        [](HOPreviewWindowController*, engine::GameObject*) { return false; };

    // ---- leaderboards
    static inline std::function<bool()> logged = [] { return false; };
    // The entries around the player on the statistic; `position` is the player's index among them or -1.
    static inline std::function<void(const std::string& statistic, std::function<void(const Entries&, int position)>,
                                     ErrorAnswer)>
        getPlayerStatistic = [](const std::string&, std::function<void(const Entries&, int)>, ErrorAnswer error) {
            error("no leaderboard backend");
        };
    static inline std::function<void(const std::string& location, EntriesAnswer, ErrorAnswer)> getTopListForLocation =
        [](const std::string&, EntriesAnswer, ErrorAnswer error) { error("no leaderboard backend"); };
    static inline std::function<void(const std::string& location, EntriesAnswer, ErrorAnswer)> getFriendsLeaderBoard =
        [](const std::string&, EntriesAnswer, ErrorAnswer error) { error("no leaderboard backend"); };
    // A row's picture: given at once (returned) or later through the callback; null for none.
    static inline std::function<std::shared_ptr<const engine::ui::Texture>(
        const LeaderboardPositionInfo&, engine::ui::UITexture*,
        std::function<void(std::shared_ptr<const engine::ui::Texture>)>)>
        getAvatar = [](const LeaderboardPositionInfo&, engine::ui::UITexture*,
                       std::function<void(std::shared_ptr<const engine::ui::Texture>)>) {
            return std::shared_ptr<const engine::ui::Texture>();
        };
    // Releases the avatar pictures no row uses any more.
    static inline std::function<void()> cleanUpAvatars = [] {};
};
