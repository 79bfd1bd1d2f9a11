#pragma once
// What the town's interface asks of the features built above the GUI (player, quests, town, store, goals,
// tutorials, online, social). Each feature installs its answers when its library is linked in; until then
// the defaults answer as if the feature had nothing to do: a window step runs its next link at once, a
// button of a missing feature logs that it is not available.
#include <functional>
#include <memory>
#include <string>

#include "platform/base/Event.h"

class IWindowStarter;
class TownProfile;
class ViewController;
namespace engine {
class Component;
class GameObject;
}  // namespace engine
namespace engine::ui {
struct Texture;
}

struct TownInterfaceHooks {
    using Link = std::function<void()>;
    using WindowStep = std::function<void(Link next)>;

    // ---- controllers the town needs; each returns at once when already initialised
    static inline std::function<void()> initGameController, initPlayerController, initGuilds;
    static inline std::function<void()> initNPCGenerator, initQuests;

    // ---- the player profile; null without one
    static inline std::function<std::shared_ptr<TownProfile>()> profile = [] { return std::shared_ptr<TownProfile>(); };

    // ---- the coins-and-crystals pad and the energy pad: their starters, and whether a window is of the pad's class
    static inline std::function<std::shared_ptr<IWindowStarter>(bool useButtons)> resourcesPadStarter, energyPadStarter;
    static inline std::function<bool(ViewController*)> isResourcesPad, isEnergyPad;

    // ---- drops: the object the drops follow, and the saved pending drops once per run
    static inline std::function<void(engine::GameObject* anchor)> initDrops;
    static inline std::function<void()> showDropsWithInit;

    // ---- the avatar pictures
    // The avatar renderer made from its template, or null.
    static inline std::function<engine::Component*()> instanceCameraShot;
    // Renders and saves the current avatar's pictures; `made` runs with the renderer when done.
    static inline std::function<void(engine::Component* renderer, std::function<void(engine::Component*)> made)>
        makeAvatars;
    // Uploads the small picture when online and logged in.
    static inline std::function<void()> saveAvatar;
    // A new texture of the large picture, owned by the caller; null when there is none.
    static inline std::function<std::shared_ptr<const engine::ui::Texture>()> loadMainAvatarTexture;
    // Re-stacks the scene layers after a camera was added or removed.
    static inline std::function<void()> reorderLayers;

    // ---- the start-up windows, each runs `next` when its window closes, or at once when it has none
    static WindowStep RunNext() {
        return [](Link next) {
            if (next) next();
        };
    }
    static inline WindowStep showAvatarWindowIfNeeded = RunNext();
    static inline WindowStep showCongratulationWindowsIfNeeded = RunNext();
    static inline WindowStep showDailyBonusIfNeeded = RunNext();
    static inline WindowStep showUpdateViewIfAvailable = RunNext();
    // The link that shows one quest-end window per timed-out quest and then runs `final`; `final` itself
    // when none timed out. Ends the quest time-end controller's start-up mode.
    static inline std::function<Link(Link final)> processQuestTimeEndWindows = [](Link final) { return final; };

    // ---- after the full sequence
    static inline std::function<void()> initSmartOffers, executeTutorial;

    // ---- the main interface's buttons
    // Whether the quest has a saved record.
    static inline std::function<bool(const std::string& questName)> questRecordExists = [](const std::string&) {
        return false;
    };
    // The name of the collection that holds the item; "" when none does.
    static inline std::function<std::string(const std::string& itemName)> findCollectionContainingItem =
        [](const std::string&) { return std::string(); };
    static inline std::function<std::shared_ptr<IWindowStarter>()> shopStarter, diaryStarter, messagesStarter;
    // The friends component of the button opens its window; false when the button has none.
    static inline std::function<bool(engine::GameObject* button)> showFriendsWindow;
    static inline std::function<void()> showGuildWindow, hideNewItemBadge, quitGame;
    // Gives the guild and guild-messages buttons their marks' behaviour.
    static inline std::function<void(engine::GameObject* guilds, engine::GameObject* messages)> initGuildButtons;
    // Makes the object open the item information of the item at `itemPath`, with `source` as its host.
    static inline std::function<void(engine::GameObject* launcher, const std::string& itemPath, ViewController* source)>
        initItemInfoLauncher;
};
