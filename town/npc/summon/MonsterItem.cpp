/*
 * Drives one row of the summon window, which shows either the rewards and a summon button or a
 * running countdown with a paid speed-up. Init chooses between the two by asking the model for its
 * summon timer, and it runs again after a summon click and when the timer finishes. The flag
 * summoningInProgress is shared by all rows, so a click on one row is refused while another is
 * summoning. A paid speed-up stops the timer, which lets the generator deliver the monster, and
 * then closes the window. Callbacks hold the row through a Ref and check it before use, since they
 * can arrive after the row is gone.
 */
#include "town/npc/summon/MonsterItem.h"

#include "content/localization/LocalizationManager.h"
#include "core/startup/InstancesManager.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "gui/common/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerController.h"
#include "player/ResourceAnalytics.h"
#include "player/items/PriceOnlyItem.h"
#include "town/map/MapController.h"
#include "town/npc/NPCGenerator.h"
#include "town/npc/NPCModel.h"
#include "town/npc/summon/MonsterSummonViewController.h"

QM_COMPONENT(MonsterItem, "MonsterItem");

namespace {
void SetActive(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void MonsterItem::OnCreate() { SceneBehaviourEx::OnCreate(); }

// May be called repeatedly on the same row: buttons are hooked once, the old timer is released and
// existing reward icons are reused. A null model leaves the row's display as it was.
void MonsterItem::Init(std::shared_ptr<NPCModel> monsterModel, MonsterSummonViewController* parent) {
    parent_ = engine::Ref<MonsterSummonViewController>(parent);
    model_ = std::move(monsterModel);
    if (!model_) return;
    gameObject()->SetName(model_->Name());
    if (auto* label = monsterName.Get(this))
        label->SetText(LocalizationManager::GetLocalizedString(model_->HelloTextID));
    // A picture named like the kind when the row's atlas has one; the template's own otherwise.
    if (auto* icon = monsterIcon.Get(this); icon && icon->atlas() && icon->atlas()->GetSprite(model_->Name()))
        icon->SetSpriteName(model_->Name());
    // Init runs again after each click and each finished summon. Without this guard the handlers
    // would pile up and one click would act several times.
    if (!buttonsHooked_) {
        buttonsHooked_ = true;
        engine::Ref<MonsterItem> self(this);
        if (auto* b = summonButton.Get(this))
            engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
                if (auto* r = self.Get()) r->OnSummonClick();
            });
        if (auto* b = speedUpButton.Get(this))
            engine::ui::UIEventListener::Get(b)->onClick.Add([self](engine::GameObject*) {
                if (auto* r = self.Get()) r->OnSpeedUpClicked();
            });
    }
    // Must come before summonTimer_ is replaced: the stored listener handles belong to the old
    // timer and could not be removed from it afterwards.
    ForgetTimer();
    summonTimer_ = model_->GetLinkedTimer(model_->SummonTimerName());
    // A linked timer is the sole sign of a running summon, and the four parts below are switched
    // from it in opposite pairs.
    const bool running = static_cast<bool>(summonTimer_);
    SetActive(summonInProgressPad.Get(this), running);
    SetActive(timerPad.Get(this), running);
    SetActive(rewardsPad.Get(this), !running);
    SetActive(summonButton.Get(this), !running);
    if (running) {
        summoningInProgress = true;
        WatchTimer();
        ShowTime();
        if (auto* label = speedUpPrice.Get(this)) label->SetText(std::to_string(model_->SummonSpeedUpPrice));
        return;
    }
    auto* grid = rewardsGrid.Get(this);
    auto* tpl = itemTemplate.Get(this);
    if (!grid || !tpl) return;
    const auto rewards = model_->AllRewards();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const auto children = grid->GetChildList();
        engine::GameObject* go = nullptr;
        // Icons from an earlier Init are filled again and only the shortfall is cloned: with 2
        // children and 3 rewards, one copy of the template is made.
        if (i < children.size()) {
            go = children[i]->gameObject();
        } else {
            go = engine::GameObject::Instantiate(tpl->gameObject(), grid->transform());
            go->transform()->SetLocalScale({1, 1, 1});
            go->SetActive(true);
        }
        auto* icon = go->GetComponent<engine::ui::UISprite>();
        const auto& item = rewards[i] ? rewards[i]->Model : nullptr;
        if (!icon) continue;
        // A reward without a model clears the icon, so a reused one does not keep its former
        // picture.
        icon->SetAtlasName(item ? item->SpriteCollectionName : std::string());
        icon->SetSpriteName(item ? item->SpriteName : std::string());
    }
    grid->Reposition();
}

// Needs summonTimer_ to be set. Both handles are kept so that ForgetTimer can detach exactly these
// listeners.
void MonsterItem::WatchTimer() {
    engine::Ref<MonsterItem> self(this);
    tick_ = summonTimer_->OnTick.Add([self](Timer*) {
        if (auto* r = self.Get()) r->ShowTime();
    });
    end_ = summonTimer_->OnTimerFinished.Add([self](Timer*) {
        auto* r = self.Get();
        if (!r) return;
        // The generator makes the monster through its own listener; the row shows the summon button again.
        r->ForgetTimer();
        summoningInProgress = false;
        // The model is passed by value, so handing the row its own model_ is fine even though Init
        // moves into that member.
        r->Init(r->model_, r->parent_.Get());
    });
}

// Does nothing without a timer, so it can be called from Init, the finish handler and OnDestroyed
// in any order. The timer itself keeps running; only this row stops listening.
void MonsterItem::ForgetTimer() {
    if (!summonTimer_) return;
    summonTimer_->OnTick.Remove(tick_);
    summonTimer_->OnTimerFinished.Remove(end_);
    summonTimer_ = nullptr;
}

void MonsterItem::ShowTime() {
    if (auto* label = timerLabel.Get(this); label && summonTimer_)
        label->SetText(QMHelper::GetRemainigTimeStringDays(*summonTimer_));
}

// Asking for focus during a summon changes nothing; an arrow already on show is not hidden by it.
void MonsterItem::Focus(bool focus) {
    if (focus && !IsSummonInProgress())
        ShowArrow();
    else if (!focus)
        HideArrow();
}

void MonsterItem::ShowArrow() {
    auto* a = arrow.Get(this);
    if (!a) return;
    auto* go = a->gameObject();
    // Tweens of an earlier showing are stopped first, or they would keep moving and fading the
    // same arrow against the new ones.
    for (int& id : arrowTweens_) StopTween(id, false);
    go->SetActive(true);
    auto p = go->transform()->localPosition();
    // The resting x is recorded only on the first showing. A later call may catch the arrow in
    // mid-swing, and taking that x would shift it a little further each time. With a rest of 20 it
    // starts at 70 and swings between 70 and 20, even if it was caught at 45.
    if (!arrowXKept_) arrowX_ = p.x;
    arrowXKept_ = true;
    go->transform()->SetLocalPosition({arrowX_ + 50, p.y, p.z});
    a->SetAlpha(0);
    arrowTweens_[0] = engine::TweenEngine::alphaWidget(a, 1, 0.25f).uniqueId();
    arrowTweens_[1] = engine::TweenEngine::moveLocal(go, {arrowX_, p.y, p.z}, 1)
                          .setEase(engine::EaseType::easeInOutSine)
                          .setLoopPingPong()
                          .uniqueId();
    engine::Ref<MonsterItem> self(this);
    // Hides the arrow by itself after ArrowSeconds unless something hides it earlier.
    arrowTweens_[2] = engine::TweenEngine::delayedCall(gameObject(), ArrowSeconds, [self] {
                          if (auto* r = self.Get()) r->HideArrow();
                      }).uniqueId();
}

void MonsterItem::HideArrow() {
    auto* a = arrow.Get(this);
    if (!a || !a->gameObject()->activeSelf()) return;
    // Cancels the pending automatic hide, so that it does not start a second fade.
    StopTween(arrowTweens_[2], false);
    engine::Ref<MonsterItem> self(this);
    engine::TweenEngine::alphaWidget(a, 0, 0.25f).setOnComplete([self] {
        auto* r = self.Get();
        auto* w = r ? r->arrow.Get(r) : nullptr;
        if (!w) return;
        // The swing goes on during the fade and is stopped only here, just before the arrow object
        // is switched off.
        for (int& id : r->arrowTweens_) StopTween(id, false);
        w->gameObject()->SetActive(false);
    });
}

bool MonsterItem::ArrowShown() const {
    auto* a = arrow.Get(const_cast<MonsterItem*>(this));
    return a && a->gameObject()->activeSelf();
}

// Requires a model; OnSummonClick has checked for one before it reports.
void MonsterItem::SendSummonEvent(const std::string& what) const {
    ResourceAnalytics::NewDesignEvent("Monsters:Summon", {}, {{"Name", model_->Name()}, {"Event", what}});
    engine::Debug::Log("Monsters:Summon " + model_->Name() + " " + what);
}

void MonsterItem::OnSummonClick() {
    HideArrow();
    if (!model_) return;
    auto* window = parent_.Get();
    // The window is asked to show the row that is summoning, which need not be the one clicked.
    if (summoningInProgress) {
        if (!MessageBox::ShowMessageBox(window, "ID_Text_Message_SummonInProgress"))
            engine::Debug::LogError("The message ID_Text_Message_SummonInProgress could not be shown");
        if (window) window->ShowSummoningItem();
        return;
    }
    const auto timer = NPCGenerator::Instance()->SummonMonster(model_);
    // Runs whether or not a timer was returned: Init looks the timer up again and shows the
    // countdown or the button accordingly.
    Init(model_, window);
    // Only a summon that started is reported: the limit's refusal starts nothing.
    if (timer) SendSummonEvent("Started");
}

void MonsterItem::OnSpeedUpClicked() {
    if (!model_ || !summonTimer_) return;
    engine::Ref<MonsterItem> self(this);
    // The listener is in place before the purchase, because the monster is made while
    // OnBuyComplete stops the timer. The flag keeps a second click, made before the first purchase
    // is answered, from adding another listener.
    if (!listeningAdded_) {
        listeningAdded_ = true;
        added_ = NPCGenerator::Instance()->OnAddMonster.Add(
            [self](const NPCGenerator::ModelPtr& node, const NPCGenerator::StatePtr& state) {
                // Shows the new monster on the map, and is skipped when no map exists.
                if (self && node && state && MapController::IsExists())
                    MapController::Instance()->ShowNPC(*node, state->NPCName, state->ID);
            });
    }
    const PriceOnlyItem entry(SpeedUpItem, model_->SummonSpeedUpPrice, model_->SpeedUpPriceType);
    PlayerController::Instance()->BuyItem(
        entry,
        [self](bool bought) {
            if (auto* r = self.Get()) r->OnBuyComplete(bought);
        },
        nullptr, 1);
}

void MonsterItem::OnBuyComplete(bool bought) {
    if (bought && summonTimer_ && model_) {
        // Stopping the timer can run the finish handler, which clears summonTimer_ and fills the
        // row again. The local copies keep the timer and the model alive through that and through
        // closing the window.
        const auto timer = summonTimer_;
        const auto node = model_;
        auto* window = parent_.Get();
        timer->Stop(true);  // the generator makes the monster now
        if (window) window->Close();
        ResourceAnalytics::NewDesignEvent("Monsters:Summon", {}, {{"Name", node->Name()}, {"Event", "SpeedUp"}});
        engine::Debug::Log("Monsters:Summon " + node->Name() + " SpeedUp");
    }
    // Reached after a refused purchase as well, so the listener does not stay behind to react to
    // monsters summoned later.
    if (listeningAdded_ && NPCGenerator::IsExists()) NPCGenerator::Instance()->OnAddMonster.Remove(added_);
    listeningAdded_ = false;
}

void MonsterItem::OnDestroyed() {
    summoningInProgress = false;
    ForgetTimer();
    // Covers a row destroyed while its purchase is still open. The generator may already be gone
    // at teardown, hence the test before Instance is used.
    if (listeningAdded_ && NPCGenerator::IsExists()) NPCGenerator::Instance()->OnAddMonster.Remove(added_);
    listeningAdded_ = false;
    SceneBehaviourEx::OnDestroyed();
}

void MonsterItem::Describe(engine::Schema<MonsterItem>& s) {
    s.Field("monsterName", &MonsterItem::monsterName)
        .Field("monsterIcon", &MonsterItem::monsterIcon)
        .Field("summonButton", &MonsterItem::summonButton)
        .Field("timerPad", &MonsterItem::timerPad)
        .Field("rewardsPad", &MonsterItem::rewardsPad)
        .Field("rewardsGrid", &MonsterItem::rewardsGrid)
        .Field("itemTemplate", &MonsterItem::itemTemplate)
        .Field("summonInProgressPad", &MonsterItem::summonInProgressPad)
        .Field("timerLabel", &MonsterItem::timerLabel)
        .Field("speedUpButton", &MonsterItem::speedUpButton)
        .Field("speedUpPrice", &MonsterItem::speedUpPrice)
        .Field("arrow", &MonsterItem::arrow);
}
