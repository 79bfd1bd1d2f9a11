#pragma once
// One day cell of the daily bonus calendar: the day's number, its reward's picture and count, and marks for
// its state. Only an Ads cell (a missed day of the page) takes taps: a tap plays a rewarded video, and a
// watched one (or none to be had) makes the day collectable as DoneAds.
#include <memory>
#include <optional>

#include "goals/bonus/DailyBonusModel.h"
#include "platform/base/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"

class DailyBonusWindowController;

class DailyBonusDayView : public engine::Behaviour {
public:
    enum class States { Done = 0, Current = 1, Future = 2, Ads = 3, DoneAds = 4 };

    engine::ui::ObjectRef<engine::ui::UILabel> Day, Count;
    engine::ui::ObjectRef<engine::ui::UISprite> Picture;
    engine::ui::ObjectRef<engine::GameObject> Check, FrameDone, FrameCurrent, Clapperboard;

    // `currentDay`: the calendar's curDay (may be negative when the clock was set back).
    void Init(DailyBonusWindowController* window, std::shared_ptr<DailyBonusModel::BonusDescription> description,
              int currentDay);
    States State() const { return state; }
    static const char* StateName(States s);
    void SetState(States value);
    // Current or DoneAds, with a reward to give.
    bool HasReward() const;
    // A collectable day: recorded in the profile's DailyBonusGot and turned Done, its reward returned; else none.
    std::optional<InventoryModel::Item> DoReward();
    const std::shared_ptr<DailyBonusModel::BonusDescription>& Model() const { return model; }
    // A tap on the cell: the video for a missed day.
    void OnClickEventListener();
    // A video waits to end.
    bool WaitingForAd() const { return adEnded_.id != 0; }

    static void Describe(engine::Schema<DailyBonusDayView>& s);

protected:
    void OnDestroy() override;

private:
    void OnAdEnded(bool success);
    void StopListening();
    static int Level();

    engine::Ref<DailyBonusWindowController> wnd;
    std::shared_ptr<DailyBonusModel::BonusDescription> model;
    States state = States::Future;
    engine::Connection adEnded_{};
    bool clickHooked_ = false;
};
