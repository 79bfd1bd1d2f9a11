/*
 * Opens quest windows and checks the pads that present a condition: counters, find and buy
 * buttons, timers, the location picture and the stars, and also the order in which an item search
 * picks its source. The fixture loads quests written as JSON, starts the game and opens the
 * window, after which a test reads the widgets from the pad. Guide points the shared
 * ItemGuideHooks at its own sets and logs each request, so a test chooses the available sources by
 * filling sets and then compares the log. Sources that decide how a pad is laid out must be set
 * before the window opens. Tests that load several worlds in a loop dispose of the controllers and
 * game state at the end of each pass.
 */
#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "content/localization/LocalizationManager.h"
#include "core/timers/Timer.h"
#include "ho/HOData.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/windows/StarsWidget.h"
#include "platform/base/Strings.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "quests/ui/CompleteHOConditionGUI.h"
#include "quests/ui/FindItemConditionGUI.h"
#include "quests/ui/ItemGuideHooks.h"
#include "quests/ui/QuestViewController.h"
#include "quests/ui/QuestWindowStarter.h"

namespace {

using questtest::Find;
using questtest::Record;

const std::string kItemPadsRoot = Record("Root", R"({"name":"Root"})");
const std::string kCan = "Items.Keys.WateringCan";   // not for sale
const std::string kMagnet = "Items.HOTools.Magnet";  // 40 coins; a new player holds two

// The extra text lands behind the closing bracket of the conditions, so it must begin with a
// comma, as in ,"Lifetime":5.
std::string ItemPadsDef(const std::string& name, const std::string& conditions, const std::string& extra = "") {
    return Record(name, R"({"name":")" + name + R"(","Parents":["Root"],"CompleteConditions":[)" + conditions + "]" +
                            extra + "}");
}
// Builds one condition on the greenhouse. As with the quest definition, extra fields follow the
// count and need their own leading comma, for example ,"SkillLevel":3.
std::string ItemPadsLocation(const std::string& type, int count, const std::string& extra = "") {
    return R"({"$type":")" + type + R"(, Quillmere","LocationPath":"Locations.Greenhouse","Count":)" +
           std::to_string(count) + extra + "}";
}

// Records what the guide asked of the owners; each test says which sources exist.
struct Guide {
    // The hooks look into these sets at the time of the call, so a test may fill them after the
    // Guide is built. An item in monsters is held by a living monster, while one in kinds makes
    // the absence box answer.
    std::set<std::string> locations, monsters, kinds, collections, recipes, daily;
    std::vector<std::string> asked;
    ItemGuideHooks saved;

    Guide() {
        // The inner lambda keeps a reference to the member set, not a copy. That is what lets
        // later inserts count, and why the Guide must outlive the use of its hooks.
        auto has = [](const std::set<std::string>& s) { return [&s](const std::string& p) { return s.count(p) > 0; }; };
        ItemGuideHooks::mapHasLocationWithItem = has(locations);
        ItemGuideHooks::livingMonsterHoldsItem = has(monsters);
        ItemGuideHooks::collectionHoldsItem = has(collections);
        ItemGuideHooks::canCraftItem = has(recipes);
        ItemGuideHooks::isDailyQuestsItem = has(daily);
        ItemGuideHooks::showRandomLocationWithItem = Say("location", locations);
        ItemGuideHooks::showMonsterWithItem = Say("monster", monsters);
        ItemGuideHooks::showMonsterAbsence = [this](const std::string& p, ViewController*) {
            // The entry is logged just when the set holds the item, because && stops before the
            // push otherwise. The comma operator turns the push, which has no value, into true.
            return kinds.count(p) && (asked.push_back("absence"), true);
        };
        // This and the next two log and succeed without looking at a set. Whether they are reached
        // depends on the matching question hooks above.
        ItemGuideHooks::openCollections = [this](const ItemGuideHooks::ItemPtr&, bool arrow) {
            asked.push_back(arrow ? "collections+arrow" : "collections");
            return true;
        };
        ItemGuideHooks::openCraft = [this](const ItemGuideHooks::ItemPtr&) { return asked.push_back("craft"), true; };
        ItemGuideHooks::openDailyDiary = [this] { return asked.push_back("diary"), true; };
        ItemGuideHooks::showLocation = [this](const std::string& p) { return asked.push_back("show " + p), true; };
    }
    // Resets the hooks to answers of false, not to those of an earlier Guide. Once a local Guide
    // ends, the fixture's guide_ is therefore no longer asked either.
    ~Guide() {
        ItemGuideHooks::mapHasLocationWithItem = ItemGuideHooks::livingMonsterHoldsItem =
            ItemGuideHooks::collectionHoldsItem = ItemGuideHooks::canCraftItem = ItemGuideHooks::isDailyQuestsItem =
                ItemGuideHooks::showRandomLocationWithItem = ItemGuideHooks::showMonsterWithItem =
                    ItemGuideHooks::showLocation = ItemGuideHooks::Never;
        ItemGuideHooks::showMonsterAbsence = [](const std::string&, ViewController*) { return false; };
        ItemGuideHooks::openCollections = [](const ItemGuideHooks::ItemPtr&, bool) { return false; };
        ItemGuideHooks::openCraft = [](const ItemGuideHooks::ItemPtr&) { return false; };
        ItemGuideHooks::openDailyDiary = [] { return false; };
    }
    // Builds a hook that both answers and logs. The label is copied, but the set is held by
    // reference, so it must be a set that lives on, such as a member.
    ItemGuideHooks::Test Say(std::string what, const std::set<std::string>& s) {
        return [this, what, &s](const std::string& p) { return s.count(p) && (asked.push_back(what), true); };
    }
};

class ItemPadsTest : public questtest::QuestWorld {
protected:
    ItemPadsTest() { Copy("GUI/Quests/QuestWindow.json"); }

    // Works for tests that need no change between loading and starting. Those that set held items
    // or coins first go through the steps themselves.
    QuestViewController* Open(const std::string& quests, const std::string& quest = "Q") {
        Load(kItemPadsRoot + quests);
        Start();
        Step(2);
        return OpenQuestWindow(quest);
    }
    static std::string Text(engine::ui::UILabel* l) { return l ? l->text() : "(none)"; }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
    // A missing component counts as not shown, as in the overload above, so a false answer alone
    // does not tell a hidden part from an absent one.
    template <class T>
    static bool Shown(T* c) {
        return c && c->gameObject()->activeSelf();
    }
    // Adds to what the player has instead of setting it: with two magnets at the start,
    // Hold(kMagnet, 1) makes three.
    void Hold(const std::string& path, int count) {
        PlayerController::Instance()->Inventory()->AddInventoryItem(state_->GetModel<ItemModel>(path), count, false);
    }

    Guide guide_;
};

}  // namespace

TEST_F(ItemPadsTest, TheCounterShowsWhatIsHeldOverWhatIsNeeded) {
    struct Case {
        const char* label;
        std::string condition;
        std::string counter;
    };
    // The held numbers come from the set-up below: 3 cans against 5 needed, 120 coins against 500.
    // The third path names no item, so there is nothing to count.
    for (const Case& c :
         {Case{"an item", Find(kCan, 5), "3/5"}, Case{"coins", Find("Items.Resources.Coins", 500), "120/500"},
          Case{"no item", Find("Items.Keys.Nothing", 2), "N/A"}}) {
        SCOPED_TRACE(c.label);
        Load(kItemPadsRoot + ItemPadsDef("Q", c.condition));
        // Items and coins are set before the start and the window, so the pad already finds them
        // when it is first laid out.
        Hold(kCan, 3);
        PlayerController::Instance()->PlayerInfo()->SetCoins(120);
        Start();
        Step(2);
        auto ref = wm_->CreateWindow(std::make_shared<QuestWindowStarter>(Quest("Q")));
        auto* w = dynamic_cast<QuestViewController*>(ref->View());
        auto* pad = Pad<FindItemConditionGUI>(w);
        ASSERT_TRUE(pad);
        EXPECT_EQ(Text(pad->count.Get(pad)), c.counter);
        if (c.counter == "N/A") {
            EXPECT_FALSE(Shown(pad->find.Get(pad))) << "no find button without an item";
        }
        // Each pass loads a new world, so the running controllers and the game state have to go
        // first.
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(ItemPadsTest, AHiddenCounterAndAMetConditionLeaveOutTheirParts) {
    // Filled before the window opens, because the pad decides during its set-up whether to show
    // the find button.
    guide_.locations.insert(kMagnet);
    // The second condition needs 0 coins and is therefore met from the start, which gives one open
    // and one met pad in the same window.
    auto* w = Open(
        ItemPadsDef("Q", R"({"$type":"FindItemCondition, Quillmere","HideCounter":true,"ItemToFind":{"ItemName":")" +
                             kMagnet + R"(","Count":10}},)" + Find("Items.Resources.Coins", 0)));
    ASSERT_TRUE(w);
    auto* hidden = Pad<FindItemConditionGUI>(w, 0);
    auto* met = Pad<FindItemConditionGUI>(w, 1);
    ASSERT_TRUE(hidden && met);
    EXPECT_FALSE(Shown(hidden->count.Get(hidden)));
    EXPECT_TRUE(Shown(hidden->find.Get(hidden)));
    EXPECT_TRUE(Shown(hidden->buy.Get(hidden))) << "the magnet is for sale";
    for (auto* part : {met->find.Get(met), met->buy.Get(met), met->BuyTimer.Get(met)})
        EXPECT_FALSE(Shown(part)) << (part ? part->name() : "(missing)");
}

TEST_F(ItemPadsTest, TheFindButtonIsBoundOnceAndNotForSaleCentresIt) {
    guide_.locations.insert(kCan);
    auto* w = Open(ItemPadsDef("Q", Find(kCan, 2)));
    auto* pad = Pad<FindItemConditionGUI>(w);
    ASSERT_TRUE(pad);
    // Opening the window has set the pad up once already; with these two calls it is three times.
    // A handler added on each set-up would log "location" three times on one click.
    pad->SetupGUI(pad->condition, pad->data, w);
    pad->SetupGUI(pad->condition, pad->data, w);
    EXPECT_FALSE(Shown(pad->buy.Get(pad)));
    EXPECT_FALSE(Shown(pad->BuyTimer.Get(pad)));
    EXPECT_EQ(pad->find.Get(pad)->transform()->localPosition().y, 0.f);
    engine::ui::UIEventListener::Get(pad->find.Get(pad))->onClick.Raise(pad->find.Get(pad));
    EXPECT_EQ(guide_.asked, std::vector<std::string>{"location"}) << "one binding over three set-ups";
}

TEST_F(ItemPadsTest, ABuyLimitShowsItsCountdownAndItsEndLaysThePadOutAgain) {
    auto* w = Open(ItemPadsDef("Q", Find(kMagnet, 10)));
    auto* pad = Pad<FindItemConditionGUI>(w);
    ASSERT_TRUE(pad);
    EXPECT_TRUE(Shown(pad->buy.Get(pad)));
    auto magnet = state_->GetModel<ItemModel>(kMagnet);
    // The timer bears the item's own buy-limit name and is linked to the magnet, which is how the
    // pad recognises that buying is blocked for now.
    auto timer = std::make_shared<Timer>(magnet->BuyLimitTimerName(), std::int64_t{2 * 3'600'000 + 60'000});
    magnet->AddLinkedTimer(timer->Start());
    // Called by hand to lay the pad out again, since linking the timer happened after the pad was
    // set up.
    pad->buyConfirmationWindow_OnItemWasBaught();
    EXPECT_FALSE(Shown(pad->buy.Get(pad)));
    EXPECT_TRUE(Shown(pad->BuyTimer.Get(pad)));
    EXPECT_EQ(Text(pad->BuyTimerLabel.Get(pad)), timer->GetRemainingTimeString(true, true));
    // Here the pad is not refreshed by hand: stopping the timer must by itself bring back the buy
    // button and hide the countdown.
    timer->Stop(true);
    EXPECT_TRUE(Shown(pad->buy.Get(pad)));
    EXPECT_FALSE(Shown(pad->BuyTimer.Get(pad)));
}

TEST_F(ItemPadsTest, BuyingOpensOneConfirmationWhichTheQuestsCompletionCloses) {
    int opened = 0;
    std::function<void()> bought;
    engine::Ref<ViewController> confirmation;
    // Guide does not handle this hook, so the test keeps the old one and puts it back at the end;
    // the lambda refers to locals of this test.
    const auto saved = ItemGuideHooks::openBuyConfirmation;
    ItemGuideHooks::openBuyConfirmation = [&](const ItemGuideHooks::ItemPtr& item, ViewController* parent,
                                              std::function<void()> done) {
        ++opened;
        // One press buys a single piece, although the condition asks for 10.
        EXPECT_EQ(item->Count, 1);
        // The callback is kept instead of called, so the test decides when the purchase happens
        // and can press the button again before it.
        bought = std::move(done);
        auto* go = engine::GameObject::Create("Confirmation", parent->transform());
        confirmation = go->AddComponent<ViewController>();
        return confirmation;
    };
    auto* w = Open(ItemPadsDef("Q", Find(kMagnet, 10)));
    auto* pad = Pad<FindItemConditionGUI>(w);
    ASSERT_TRUE(pad);
    pad->BuyClick(nullptr);
    pad->BuyClick(nullptr);
    EXPECT_EQ(opened, 1) << "a second press while it is open does nothing";
    // Stands in for the purchase: the magnet is added first and the callback follows, as the pad
    // reads the inventory when it is set up again. Two at the start plus one gives 3 of 10.
    Hold(kMagnet, 1);
    bought();
    EXPECT_EQ(Text(pad->count.Get(pad)), "3/10") << "set up again after the purchase";
    pad->OnQuestCompleted();
    // Closing takes some steps. After them the reference reads as empty, which shows that the
    // confirmation object is gone.
    Step(30);
    EXPECT_FALSE(confirmation) << "closed with the quest";
    ItemGuideHooks::openBuyConfirmation = saved;
}

TEST_F(ItemPadsTest, TheOfferPadHasNoFindButtonAndCountsDownTheOffer) {
    guide_.locations.insert(kMagnet);
    // The two lifetimes cover both formats: 53 is more than 24 and splits into 2 days and 5 hours,
    // while 5 uses the timer's own remaining-time string.
    for (const int hours : {53, 5}) {
        SCOPED_TRACE(hours);
        auto* w =
            Open(ItemPadsDef("Q", Find(kMagnet, 10, "BuyItemCondition"), R"(,"Lifetime":)" + std::to_string(hours)));
        auto* pad = Pad<BuyItemConditionGUI>(w);
        ASSERT_TRUE(pad);
        EXPECT_FALSE(Shown(pad->find.Get(pad)));
        ASSERT_TRUE(Shown(pad->timer.Get(pad)));
        const auto& life = Quest("Q")->SourceModel()->LifeTimer();
        ASSERT_TRUE(life);
        // Ticks the pad by hand, so that its label is written from the same timer state as the
        // expected text.
        pad->OnTick(life.get());
        auto loc = [](const char* id) { return LocalizationManager::GetLocalizedString(id); };
        const std::string left = hours > 24 ? "2" + loc("ID_Text_Day") + " 5" + loc("ID_Text_Hour")
                                            : life->GetRemainingTimeString(true, true);
        EXPECT_EQ(Text(pad->timer.Get(pad)), engine::str::FormatIndexed(loc("ID_Text_Quest_OfferTimer"), {left}));
        LogicControllersList::DisposeAll();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
    }
}

TEST_F(ItemPadsTest, TheGuideTakesTheFirstSourceThatApplies) {
    struct Case {
        const char* label;
        std::function<void(Guide&)> sources;
        bool collections;
        std::vector<std::string> asked;
    };
    const std::string item = kCan;
    // Most cases offer two sources at once, so the log shows which one wins: location over
    // monster, monster over absence box, absence box over collection. With the collection search
    // switched off, the same sets lead to crafting instead.
    for (const Case& c : std::vector<Case>{
             {"location first", [&](Guide& g) { g.locations = g.monsters = {item}; }, true, {"location"}},
             {"living monster", [&](Guide& g) { g.monsters = g.kinds = {item}; }, true, {"monster"}},
             {"absence box", [&](Guide& g) { g.kinds = g.collections = {item}; }, true, {"absence"}},
             {"collection", [&](Guide& g) { g.collections = g.recipes = {item}; }, true, {"collections"}},
             {"collections not searched", [&](Guide& g) { g.collections = g.recipes = {item}; }, false, {"craft"}},
             {"daily item", [&](Guide& g) { g.daily = {item}; }, true, {"diary"}},
             {"nothing", [](Guide&) {}, true, {}}}) {
        SCOPED_TRACE(c.label);
        // A new Guide per case starts with empty sets and an empty log, and takes the hooks over
        // from the one before.
        Guide g;
        c.sources(g);
        FindItemConditionGUI::FindItem(std::make_shared<InventoryModel::Item>(item, 1), nullptr, c.collections);
        EXPECT_EQ(g.asked, c.asked);
    }
    Guide g;
    g.collections = {item};
    // The flag here has the opposite sense to the last argument of FindItem: true leaves
    // collections out, whereas there false does.
    EXPECT_TRUE(FindItemConditionGUI::CanBeFound(InventoryModel::Item(item, 1), false));
    EXPECT_FALSE(FindItemConditionGUI::CanBeFound(InventoryModel::Item(item, 1), true)) << "collections ignored";
}

TEST_F(ItemPadsTest, AnotherQuestRewardingTheItemOpensItsWindowAsTheShownOneCloses) {
    guide_.locations.insert(kMagnet);
    // The giver needs 9 cans the player does not have, so it stays open and its magnet reward is
    // still to be earned.
    auto* w =
        Open(ItemPadsDef("Q", Find(kMagnet, 1)) +
             ItemPadsDef("Giver", Find(kCan, 9), R"(,"ItemsReward":[{"ItemName":")" + kMagnet + R"(","Count":1}])"));
    ASSERT_TRUE(w);
    EXPECT_EQ(FindItemConditionGUI::FindQuestWithItem(kMagnet), Quest("Giver"));
    FindItemConditionGUI::FindItem(std::make_shared<InventoryModel::Item>(kMagnet, 1), w, true);
    // The map does hold the magnet in this test, so an empty log means that the rewarding quest
    // was preferred to it.
    EXPECT_TRUE(guide_.asked.empty()) << "no map search";
    EXPECT_NE(w->State(), ViewController::WindowState::Visible) << "the shown window closes";
    // The giver's own window searches the map instead.
    guide_.asked.clear();
    auto ref = wm_->CreateWindow(std::make_shared<QuestWindowStarter>(Quest("Giver")));
    // With the giver's own window as the parent, leading the player to the giver would go in a
    // circle, so the search moves on to the map.
    FindItemConditionGUI::FindItem(std::make_shared<InventoryModel::Item>(kMagnet, 1), ref->View(), true);
    EXPECT_EQ(guide_.asked, std::vector<std::string>{"location"});
}

TEST_F(ItemPadsTest, TheLocationPadShowsThePictureTheCounterOrTheStars) {
    // Pads are fetched by index in the order of the conditions written here: 0 and 1 count
    // completions, 2 asks for a skill level.
    auto* w = Open(ItemPadsDef("Q", ItemPadsLocation("CompleteHOCondition", 3) + "," +
                                        ItemPadsLocation("CompleteHOCondition", 1) + "," +
                                        ItemPadsLocation("LocationSkillLevelCondition", 1, R"(,"SkillLevel":3)")));
    ASSERT_TRUE(w);
    auto* three = Pad<CompleteHOConditionGUI>(w, 0);
    auto* one = Pad<CompleteHOConditionGUI>(w, 1);
    auto* stars = Pad<LocationSkillLevelConditionGUI>(w, 2);
    ASSERT_TRUE(three && one && stars);
    EXPECT_EQ(Text(three->count.Get(three)), "0/3");
    EXPECT_EQ(three->location.Get(three)->spriteName(), "Greenhouse");
    EXPECT_FALSE(Shown(one->count.Get(one))) << "one completion needs no counter";
    EXPECT_TRUE(Shown(one->find.Get(one)));
    auto* widget = stars->stars.Get(stars);
    ASSERT_TRUE(Shown(widget));
    // The widget offers as many stars as the skill level asked for, here 3.
    EXPECT_EQ(widget->MaxStars(), 3);
    EXPECT_FALSE(Shown(stars->count.Get(stars)));

    engine::ui::UIEventListener::Get(one->find.Get(one))->onClick.Raise(one->find.Get(one));
    EXPECT_EQ(guide_.asked, std::vector<std::string>{"show Locations.Greenhouse"});
}

TEST_F(ItemPadsTest, AMetLocationConditionHasNoFindButton) {
    // Skill level 1 is already reached at the start, while two completions are not, so the same
    // window shows a pad without the find button next to one that has it.
    auto* w = Open(ItemPadsDef("Q", ItemPadsLocation("LocationSkillLevelCondition", 1, R"(,"SkillLevel":1)") + "," +
                                        ItemPadsLocation("CompleteHOCondition", 2)));
    ASSERT_TRUE(w);
    auto* met = Pad<CompleteHOConditionGUI>(w, 0);
    ASSERT_TRUE(met);
    EXPECT_TRUE(met->condition->Completed);
    EXPECT_FALSE(Shown(met->find.Get(met)));
    EXPECT_TRUE(Shown(Pad<CompleteHOConditionGUI>(w, 1)->find.Get(Pad<CompleteHOConditionGUI>(w, 1))));
}
