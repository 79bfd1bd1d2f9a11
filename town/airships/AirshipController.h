#pragma once
// The town map's airships: the ships of `Ships` fly one at a time in list order, for ever, the first at every
// start of the map. A tap on the flying ship pays `minReward` to `maxReward` coins (both included) as a drop
// where the ship was; the next ship starts when the tapped one's flight ends. A ship that cannot fly (no
// path) is skipped.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class Airshiper;

class AirshipController : public SceneBehaviourEx {
public:
    static inline const std::string RewardItem = "Items.Resources.Coins";

    std::vector<engine::ui::ObjectRef<Airshiper>> Ships;  // in flight order
    int currentShip = 0;
    int minReward = 1, maxReward = 3;  // coins, both included

    engine::Event<int> OnPaid;  // the coins a tap paid

    // Starts the current ship, or the next one that can fly; false when none can.
    bool Next();
    void OnAirshipHide(Airshiper* ship);
    void OnAirshipEndFly(Airshiper* ship);
    // The ship that flies or waits now; null when none does.
    Airshiper* CurrentShip();
    // The controller of the loaded map; null without one.
    static AirshipController* Current() { return current_.Get(); }

    static void Describe(engine::Schema<AirshipController>& s);

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroyed() override;

private:
    void Forget(Airshiper* ship);
    engine::Connection hide_{}, end_{};
    engine::Ref<Airshiper> listened_;
    static inline engine::Ref<AirshipController> current_;
};
