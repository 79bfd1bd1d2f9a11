#pragma once
// The starters of the town's start-up chain that the player controller opens: the avatar selector (its window
// is the town's) and the prompts. The congratulation has its own file; the daily bonus, the update notice and the
// rate-me prompt have their windows in the online services.
#include <functional>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/text/UILabel.h"
#include "player/PlayerInfoModel.h"
#include "player/windows/CongratulationViewController.h"

// Starters of the prompts the player controller opens: the avatar choice for a profile, the daily bonus,
// the update notice and the rate-me prompt.
class AvatarSelectorWindowStarter : public SimpleWindowStarter {
public:
    explicit AvatarSelectorWindowStarter(std::shared_ptr<PlayerInfoModel> player)
        : SimpleWindowStarter("Avatar", "AvatarSelectorWindow"), Player(std::move(player)) {}
    std::shared_ptr<PlayerInfoModel> Player;
    // Hands the window the profile (installed by the town, where the window lives).
    static inline std::function<void(ViewController*, std::shared_ptr<PlayerInfoModel>)> setupModels;
    void SetupModels(ViewController* window) override {
        if (setupModels) setupModels(window, Player);
    }
};

// The daily bonus calendar. From the start-up sequence (fromStart) it has no close button and ignores the
// back key; from the bank both close it.
class DailyBonusWindowStarter : public SimpleWindowStarter {
public:
    explicit DailyBonusWindowStarter(bool fromStart)
        : SimpleWindowStarter("Bonus", "DailyBonusWindow"), FromStart(fromStart) {}
    bool FromStart = false;
    // Hands the calendar its settings node, the first start time and fromStart (installed by the goals).
    static inline std::function<void(ViewController*, bool fromStart)> setupModels;
    // Whether the calendar can be shown at all (false, logged, without usable settings); true without goals.
    static inline std::function<bool()> canOpen = [] { return true; };
    void SetupModels(ViewController* window) override {
        if (setupModels) setupModels(window, FromStart);
    }
};

class UpdateAvailableStarter : public SimpleWindowStarter {
public:
    UpdateAvailableStarter() : SimpleWindowStarter("UpdateAvailable", "UpdateAvailableWindow") {}
};

class RateMeStarter : public SimpleWindowStarter {
public:
    RateMeStarter() : SimpleWindowStarter("RateMe", "RateMeWindow") {}
    // Hands the window the statistics record and the store review link (installed by the online services).
    static inline std::function<void(ViewController*)> setupModels;
    void SetupModels(ViewController* window) override {
        if (setupModels) setupModels(window);
    }
};
