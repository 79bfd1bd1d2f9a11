#pragma once
// The pads of the item conditions: the item's icon (tapping it opens the item's information window), a
// counter of what the player has over what is needed, a find button that leads to a source of the item, a
// buy button with its price, or while a limited purchase is cooling down, its countdown. The offer pad of
// BuyItemCondition shows the quest's remaining offer time instead of a find button.
//
// FindItem and CanBeFound are the item-source guide, also called by other features: the windows and the
// map they open come through ItemGuideHooks.
#include <memory>

#include "ConditionGUI.h"
#include "FindItemCondition.h"
#include "platform/base/Ref.h"

class Timer;
class ViewController;

class FindItemConditionGUI : public ConditionGUI {
public:
    using ItemPtr = std::shared_ptr<InventoryModel::Item>;

    engine::ui::ObjectRef<engine::ui::UISprite> item;
    engine::ui::ObjectRef<engine::ui::UILabel> count;
    engine::ui::ObjectRef<engine::GameObject> find;
    engine::ui::ObjectRef<engine::GameObject> buy;  // the shop's price button
    engine::ui::ObjectRef<engine::GameObject> BuyTimer;
    engine::ui::ObjectRef<engine::ui::UILabel> BuyTimerLabel;

    std::shared_ptr<FindItemCondition> findItemCondition;
    engine::Ref<ViewController> buyConfirmationWindow;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    void Find() override;
    void OnQuestCompleted() override;
    bool CanBuy() const;
    // A find button is shown: a source of the item is known, or a quest in progress yields it.
    virtual bool CanBeFound();
    virtual void buyConfirmationWindow_OnItemWasBaught();
    void BuyClick(engine::GameObject* sender);
    void Timer_OnTick(Timer* timer);
    void Timer_OnTimerFinished(Timer* timer);

    // A map location, a living monster, a collection (unless ignored) or a recipe yields the item; tested
    // in that order.
    static bool CanBeFound(const InventoryModel::Item& item, bool ignoreCollections);
    // Leads the player to the first source of the item that applies; `window` (may be null) is the window
    // the request comes from.
    static void FindItem(const ItemPtr& item, ViewController* window, bool searchInCollections);
    // The first quest in progress whose reward items or chain reward have the item's path.
    static std::shared_ptr<QuestModel::QuestData> FindQuestWithItem(const std::string& itemPath);

    static void Describe(engine::Schema<FindItemConditionGUI>& s);

protected:
    void OnDestroyed() override;
    void Relayout();  // SetupGUI again with the pad's condition, record and window

private:
    std::shared_ptr<Timer> BuyLimitTimer() const;
    std::shared_ptr<Timer> buyLimitTimer_;  // subscribed to
};

class BuyItemConditionGUI : public FindItemConditionGUI {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> timer;  // the offer countdown
    std::shared_ptr<QuestModel> model;

    void SetupGUI(std::shared_ptr<BasicQuestCondition> c, std::shared_ptr<QuestModel::QuestData> record,
                  QuestViewController* window) override;
    bool CanBeFound() override { return false; }
    void OnTick(Timer* t);

    static void Describe(engine::Schema<BuyItemConditionGUI>& s);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<Timer> lifeTimer_;  // subscribed to
};
