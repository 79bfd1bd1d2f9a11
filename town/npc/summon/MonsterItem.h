#pragma once
// One row of the summon window: a monster kind of the quests with either its rewards and a summon button, or
// (while its summon runs) the remaining time and a speed-up button. A summon runs as the timer
// "<kind>_Summon" linked to the kind's node, so the row finds it again in every later window.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class MonsterSummonViewController;
class NPCModel;
class Timer;
namespace engine::ui {
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine::ui

class MonsterItem : public SceneBehaviourEx {
public:
    static inline const std::string SpeedUpItem = "SummonSpeedUp";
    static constexpr float ArrowSeconds = 5;  // how long a row points at itself
    // A summon runs; shared by every row, set by the row of the running summon.
    static inline bool summoningInProgress = false;

    engine::ui::ObjectRef<engine::ui::UILabel> monsterName, timerLabel, speedUpPrice;
    engine::ui::ObjectRef<engine::ui::UISprite> monsterIcon, itemTemplate;
    engine::ui::ObjectRef<engine::GameObject> summonButton, timerPad, rewardsPad, summonInProgressPad, speedUpButton;
    engine::ui::ObjectRef<engine::ui::UIGrid> rewardsGrid;
    engine::ui::ObjectRef<engine::ui::UIWidget> arrow;

    const std::shared_ptr<NPCModel>& Model() const { return model_; }
    bool IsSummonInProgress() const { return static_cast<bool>(summonTimer_); }
    Timer* SummonTimer() const { return summonTimer_.get(); }

    void Init(std::shared_ptr<NPCModel> monsterModel, MonsterSummonViewController* parent);
    // True: the arrow, unless this row's summon runs; false: no arrow.
    void Focus(bool focus);
    void ShowArrow();
    void HideArrow();
    bool ArrowShown() const;
    void OnSummonClick();
    void OnSpeedUpClicked();
    void OnBuyComplete(bool bought);

    static void Describe(engine::Schema<MonsterItem>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void WatchTimer();
    void ForgetTimer();
    void ShowTime();
    void SendSummonEvent(const std::string& what) const;

    std::shared_ptr<NPCModel> model_;
    engine::Ref<MonsterSummonViewController> parent_;
    std::shared_ptr<Timer> summonTimer_;
    engine::Connection tick_{}, end_{}, added_{};
    bool listeningAdded_ = false;
    bool buttonsHooked_ = false;
    float arrowX_ = 0;
    bool arrowXKept_ = false;
    int arrowTweens_[3] = {-1, -1, -1};
};
