/*
 * Lays out a quest pad for an item to be gathered or bought, and finds the way to a source of that
 * item. SetupGUI is the hub: it fills the icon and counter, then settles which of find button, buy
 * button and countdown stay visible. A finished purchase or an expired limit timer leads back to
 * it through Relayout, so its steps have to bear repetition. The offer pad runs the same layout
 * first and adds the quest's life timer. The static guide walks the possible sources in a fixed
 * order and keeps no state of its own.
 */
#include "quests/ui/FindItemConditionGUI.h"

#include "content/localization/LocalizationManager.h"
#include "core/text/Extensions.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/GameController.h"
#include "player/PlayerController.h"
#include "quests/QuestsChainModel.h"
#include "quests/ui/ItemGuideHooks.h"
#include "quests/ui/QuestViewController.h"

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// For a GameObject pointer the plain overload above wins over this template, so this one serves
// components and switches the object they sit on. Both ignore null, which lets a template leave
// out optional parts.
template <class T>
void Show(T* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// What the player has of the item: the profile value of a resource, else the inventory entry's count.
int Held(const InventoryModel::Item& wanted) {
    // Without a player, or without an inventory entry for the item, the amount held is 0.
    if (!PlayerController::IsExists()) return 0;
    auto* player = PlayerController::Instance();
    if (PlayerController::IsItemResource(wanted.ItemName)) return player->GetResourceValueByItem(wanted.ItemName);
    const auto entry = player->Inventory()->GetInventoryItem(wanted.ItemName);
    return entry ? entry->Count : 0;
}

// Either flag is enough: a condition not marked itself still counts as met once its whole quest is
// completed. A null argument counts as not met.
bool Met(const BasicQuestCondition* c, const QuestModel::QuestData* record) {
    return (c && c->Completed) || (record && record->IsCompleted());
}
}  // namespace

// ---- the item pad

void FindItemConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                    std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    // Both pointers are moved away here, so the rest of the method has to read the members
    // condition and data instead of c and record.
    ConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    findItemCondition = std::dynamic_pointer_cast<FindItemCondition>(condition);
    auto* label = count.Get(this);
    // Clearing the local pointer also skips the later text steps, so a hidden counter receives
    // neither "N/A" nor the amounts.
    if (findItemCondition && findItemCondition->HideCounter && label) {
        Show(label, false);
        label = nullptr;
    }
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    const auto model = wanted ? wanted->Model : nullptr;
    if (!model) {
        Show(find.Get(this), false);
        if (label) label->SetText("N/A");
        return;
    }
    if (auto* icon = item.Get(this)) {
        icon->SetAtlasName(model->SpriteCollectionName);
        icon->SetSpriteName(model->SpriteName);
        ItemGuideHooks::initItemInfo(icon->gameObject(), model, window, data ? data->SourceModel() : nullptr);
    }
    // The amount held is not capped: 7 held of 10 needed reads "7/10", and 12 held reads "12/10".
    if (label) label->SetText(std::to_string(Held(*wanted)) + "/" + std::to_string(wanted->Count));
    // A met condition needs no source any more, so the method ends before it hooks clicks or
    // subscribes to a timer.
    if (Met(condition.get(), data.get())) {
        Show(find.Get(this), false);
        Show(buy.Get(this), false);
        Show(BuyTimer.Get(this), false);
        return;
    }
    if (auto* button = find.Get(this)) {
        auto& click = engine::ui::UIEventListener::Get(button)->onClick;
        // SetupGUI can run many times on one pad. Without this removal each run would add another
        // handler, and one tap would run FindClick repeatedly. Object and method are given as
        // ConditionGUI's in both calls so that the removal matches the addition.
        click.Remove(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
        if (CanBeFound())
            click.Add(static_cast<ConditionGUI*>(this), &ConditionGUI::FindClick);
        else
            Show(button, false);
    }
    if (!CanBuy()) {
        Show(buy.Get(this), false);
        Show(BuyTimer.Get(this), false);
        // With neither price button nor countdown beside it, the find button moves to local height
        // 0 and keeps its other coordinates.
        if (auto* button = find.Get(this)) {
            auto at = button->transform()->localPosition();
            at.y = 0.f;
            button->transform()->SetLocalPosition(at);
        }
        return;
    }
    // A running limit takes the place of the price button, so the pad shows one or the other.
    if (const auto limit = BuyLimitTimer()) {
        Show(buy.Get(this), false);
        Show(BuyTimer.Get(this), true);
        // Subscribes when the timer differs from the one already followed. A repeated layout with
        // the same timer skips this block and keeps its single pair of handlers.
        if (buyLimitTimer_ != limit) {
            if (buyLimitTimer_) {
                buyLimitTimer_->OnTick.Remove(this, &FindItemConditionGUI::Timer_OnTick);
                buyLimitTimer_->OnTimerFinished.Remove(this, &FindItemConditionGUI::Timer_OnTimerFinished);
            }
            buyLimitTimer_ = limit;
            limit->OnTick.Add(this, &FindItemConditionGUI::Timer_OnTick);
            limit->OnTimerFinished.Add(this, &FindItemConditionGUI::Timer_OnTimerFinished);
        }
        // Fills in the countdown at once instead of leaving the old text until the next tick.
        Timer_OnTick(limit.get());
        return;
    }
    Show(BuyTimer.Get(this), false);
    if (auto* button = buy.Get(this)) {
        Show(button, true);
        auto& click = engine::ui::UIEventListener::Get(button)->onClick;
        // A plain click left from an earlier layout has to go before the hook may take over the
        // button, or one tap could reach BuyClick by both routes.
        click.Remove(this, &FindItemConditionGUI::BuyClick);
        if (!ItemGuideHooks::initBuyButton(button, *wanted, this)) click.Add(this, &FindItemConditionGUI::BuyClick);
    }
}

// Null when the condition, its item or the item's model is absent; SetupGUI reads null as no limit
// running.
std::shared_ptr<Timer> FindItemConditionGUI::BuyLimitTimer() const {
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    const auto& model = wanted ? wanted->Model : nullptr;
    return model ? model->GetLinkedTimer(model->BuyLimitTimerName()) : nullptr;
}

bool FindItemConditionGUI::CanBuy() const {
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    return wanted && wanted->Model && wanted->Model->CanBeBought();
}

// Collections count as a source here. The scan of quests runs last, when the static test has found
// nothing.
bool FindItemConditionGUI::CanBeFound() {
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    if (!wanted) return false;
    return CanBeFound(*wanted, false) || FindQuestWithItem(wanted->ItemName) != nullptr;
}

void FindItemConditionGUI::Find() {
    if (findItemCondition) FindItem(findItemCondition->ItemToFind, hostView.Get(), true);
}

void FindItemConditionGUI::BuyClick(engine::GameObject*) {
    if (buyConfirmationWindow) return;  // the earlier confirmation is still open
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    if (!wanted) return;
    // The purchase is for a single piece, whatever the quest needs. The count is set on a clone
    // because the condition's own Count is the required amount shown in the counter: for a need of
    // 10 the clone says 1 and the pad still shows "/10".
    auto one = wanted->CloneItem();
    one->Count = 1;
    // The callback may run after the pad is gone, so it holds a Ref and checks it rather than
    // capturing this.
    engine::Ref<FindItemConditionGUI> self(this);
    buyConfirmationWindow = ItemGuideHooks::openBuyConfirmation(one, hostView.Get(), [self] {
        if (auto* pad = self.Get()) pad->buyConfirmationWindow_OnItemWasBaught();
    });
    if (!buyConfirmationWindow)
        engine::Debug::LogError("FindItemConditionGUI: no buy confirmation for " + one->ItemName);
}

void FindItemConditionGUI::buyConfirmationWindow_OnItemWasBaught() { Relayout(); }

void FindItemConditionGUI::Timer_OnTick(Timer* t) {
    if (auto* label = BuyTimerLabel.Get(this); label && t) label->SetText(t->GetRemainingTimeString(true, true));
}

void FindItemConditionGUI::Timer_OnTimerFinished(Timer* t) {
    // The subscription is dropped before the new layout, so SetupGUI starts with no followed timer
    // and can subscribe to whichever one it finds then. An event from a different timer leaves the
    // current subscription alone.
    if (buyLimitTimer_ && buyLimitTimer_.get() == t) {
        buyLimitTimer_->OnTick.Remove(this, &FindItemConditionGUI::Timer_OnTick);
        buyLimitTimer_->OnTimerFinished.Remove(this, &FindItemConditionGUI::Timer_OnTimerFinished);
        buyLimitTimer_.reset();
    }
    Relayout();
}

void FindItemConditionGUI::Relayout() {
    // The arguments are passed as copies, so the moves inside SetupGUI do not empty the members.
    // The call is virtual: on an offer pad it runs the offer pad's layout.
    if (condition) SetupGUI(condition, data, hostView.Get());
}

void FindItemConditionGUI::OnQuestCompleted() {
    // A confirmation still open would go on offering an item the finished quest no longer asks
    // for.
    if (auto* confirmation = buyConfirmationWindow.Get()) confirmation->Close();
}

void FindItemConditionGUI::OnDestroyed() {
    ConditionGUI::OnDestroyed();
    // The timer is shared and can outlive the pad, so handlers left on it would be called on a
    // destroyed object.
    if (buyLimitTimer_) {
        buyLimitTimer_->OnTick.Remove(this, &FindItemConditionGUI::Timer_OnTick);
        buyLimitTimer_->OnTimerFinished.Remove(this, &FindItemConditionGUI::Timer_OnTimerFinished);
        buyLimitTimer_.reset();
    }
}

// ---- the guide

std::shared_ptr<QuestModel::QuestData> FindItemConditionGUI::FindQuestWithItem(const std::string& itemPath) {
    if (!GameController::IsExists() || itemPath.empty()) return nullptr;
    for (const auto& q : GameController::Instance()->questsInProgress) {
        auto record = std::dynamic_pointer_cast<QuestModel::QuestData>(q);
        if (!record) continue;
        const auto& chain = record->QuestsChain;
        // The chain's reward is compared before the quest's own rewards, so a quest is returned
        // for an item that is given for its chain. With several matches the first in
        // questsInProgress wins.
        if (chain && chain->ItemReward && chain->ItemReward->ItemName == itemPath) return record;
        const auto model = record->SourceModel();
        if (!model) continue;
        for (const auto& reward : model->ItemsReward)
            if (reward && reward->ItemName == itemPath) return record;
    }
    return nullptr;
}

bool FindItemConditionGUI::CanBeFound(const InventoryModel::Item& wanted, bool ignoreCollections) {
    const auto& path = wanted.ItemName;
    return ItemGuideHooks::mapHasLocationWithItem(path) || ItemGuideHooks::livingMonsterHoldsItem(path) ||
           (!ignoreCollections && ItemGuideHooks::collectionHoldsItem(path)) || ItemGuideHooks::canCraftItem(path);
}

void FindItemConditionGUI::FindItem(const ItemPtr& wanted, ViewController* window, bool searchInCollections) {
    if (!wanted) return;
    const auto& path = wanted->ItemName;
    auto* questWindow = dynamic_cast<QuestViewController*>(window);
    const auto shown = questWindow ? questWindow->data : nullptr;
    const auto quest = FindQuestWithItem(path);
    // A quest that rewards the item comes before all other sources, unless it is the one already
    // shown in the requesting window; reopening that would lead nowhere. For a window of another
    // kind shown is null, so a quest found here is taken.
    if (quest && quest != shown) {
        const std::string name = quest->QuestName();
        if (!window) {
            MainInterfaceViewController::ShowQuestWindow(name, false);
            return;
        }
        // The flag is shared with the handler, so a repeated close event does not open the quest
        // window twice. The handler is added before Close so that it is in place when the event
        // comes, and it captures the name by value because this call has returned by then or soon
        // will.
        auto asked = std::make_shared<bool>(false);
        window->OnWindowClosed.Add([name, asked](ViewController*) {
            if (*asked) return;
            *asked = true;
            MainInterfaceViewController::ShowQuestWindow(name, false);
        });
        window->Close();
        return;
    }
    if (ItemGuideHooks::showRandomLocationWithItem(path)) {
        engine::Debug::Log("Item guide: the map shows a location holding " + path);
        return;
    }
    // If the monster cannot be shown after all, the search goes on to the sources below.
    if (ItemGuideHooks::livingMonsterHoldsItem(path) && ItemGuideHooks::showMonsterWithItem(path)) return;
    if (ItemGuideHooks::showMonsterAbsence(path, window)) return;
    if (searchInCollections && ItemGuideHooks::collectionHoldsItem(path)) {
        const auto& model = wanted->Model;
        const bool arrow = model && model->Type == ItemModel::ItemType::Collection && model->CollectionReward;
        if (!ItemGuideHooks::openCollections(wanted, arrow))
            engine::Debug::LogError("FindItem: the collections window for " + path + " could not be made");
        // Returns even when the window could not be made: a failure is logged, and crafting is not
        // tried in its place.
        return;
    }
    if (ItemGuideHooks::canCraftItem(path)) {
        if (!ItemGuideHooks::openCraft(wanted))
            engine::Debug::LogError("FindItem: the craft window for " + path + " could not be made");
        return;
    }
    if (ItemGuideHooks::isDailyQuestsItem(path)) {
        if (!ItemGuideHooks::openDailyDiary())
            engine::Debug::LogError("FindItem: the diary's daily tab for " + path + " could not be made");
    }
}

// ---- the offer pad

void BuyItemConditionGUI::SetupGUI(std::shared_ptr<BasicQuestCondition> c,
                                   std::shared_ptr<QuestModel::QuestData> record, QuestViewController* window) {
    FindItemConditionGUI::SetupGUI(std::move(c), std::move(record), window);
    model = data ? data->SourceModel() : nullptr;
    const auto life = model ? model->LifeTimer() : nullptr;
    // Moves the subscription when the quest's life timer has changed, including to or from none;
    // an unchanged timer keeps its one handler.
    if (life != lifeTimer_) {
        if (lifeTimer_) lifeTimer_->OnTick.Remove(this, &BuyItemConditionGUI::OnTick);
        lifeTimer_ = life;
        if (life) life->OnTick.Add(this, &BuyItemConditionGUI::OnTick);
    }
    Show(timer.Get(this), life != nullptr);
    if (life) OnTick(life.get());
    // Undoes the display and subscription set up just above, since a met condition has no offer
    // left to count down.
    if (Met(condition.get(), data.get())) {
        Show(timer.Get(this), false);
        if (lifeTimer_) lifeTimer_->OnTick.Remove(this, &BuyItemConditionGUI::OnTick);
        lifeTimer_.reset();
        return;
    }
    const auto wanted = findItemCondition ? findItemCondition->ItemToFind : nullptr;
    // The warning needs all of these at once: an item that can be bought, a price in real money
    // and a failed internet check.
    if (!wanted || !CanBuy() || !ItemGuideHooks::isMoneyPriced(*wanted) || Extensions::CheckInternet()) return;
    engine::Ref<QuestViewController> over(window);
    // Waits out the window's show time before placing a box over it. The window may close
    // meanwhile, hence the Ref that is checked when the call runs.
    engine::TweenEngine::delayedCall(gameObject(), WindowsManager::WindowShowHideTime, [over] {
        if (auto* w = over.Get()) ItemGuideHooks::showNoInternet(w);
    });
}

void BuyItemConditionGUI::OnTick(Timer* t) {
    auto* label = timer.Get(this);
    if (!label || !t) return;
    label->SetText(engine::str::FormatIndexed(LocalizationManager::GetLocalizedString("ID_Text_Quest_OfferTimer"),
                                              {QMHelper::GetRemainigTimeStringDays(*t)}));
}

void BuyItemConditionGUI::OnDestroyed() {
    FindItemConditionGUI::OnDestroyed();
    // The base class releases the limit timer; the life timer belongs to this class and is
    // released here.
    if (lifeTimer_) lifeTimer_->OnTick.Remove(this, &BuyItemConditionGUI::OnTick);
    lifeTimer_.reset();
}

QM_COMPONENT(FindItemConditionGUI, "FindItemConditionGUI");
QM_COMPONENT(BuyItemConditionGUI, "BuyItemConditionGUI");

// The quoted names are separate from the member names, so renaming a member does not change the
// key it is described under.
void FindItemConditionGUI::Describe(engine::Schema<FindItemConditionGUI>& s) {
    s.Base<ConditionGUI>()
        .Field("item", &FindItemConditionGUI::item)
        .Field("count", &FindItemConditionGUI::count)
        .Field("find", &FindItemConditionGUI::find)
        .Field("buy", &FindItemConditionGUI::buy)
        .Field("BuyTimer", &FindItemConditionGUI::BuyTimer)
        .Field("BuyTimerLabel", &FindItemConditionGUI::BuyTimerLabel);
}

void BuyItemConditionGUI::Describe(engine::Schema<BuyItemConditionGUI>& s) {
    s.Base<FindItemConditionGUI>().Field("timer", &BuyItemConditionGUI::timer);
}
