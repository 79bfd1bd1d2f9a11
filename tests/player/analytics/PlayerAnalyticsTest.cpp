// The player's analytics and backend records: level-ups, item income and the statistics sent once a frame.
#include <gtest/gtest.h>

#include "core/save/PlayersManager.h"
#include "core/save/SyncAlgorithm.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/engine/scenes/Application.h"
#include "platform/services/Attribution.h"
#include "player/PlayerController.h"
#include "player/PlayerHooks.h"
#include "player/PlayerTestSupport.h"
#include "scene/InputHelper.h"

namespace {
using engine::services::Analytics;

// A controller over the economy world whose backend hooks record what they are sent.
class PlayerRecords : public qmtest::PlayerWorld {
protected:
    // The current hooks are saved in the initialiser list, before the body replaces them. Passing
    // false for start leaves Init to the test, which can then set the login state, names or push
    // id that Init will read.
    explicit PlayerRecords(bool start = true)
        : qmtest::PlayerWorld("economy"), saved_{PlayerHooks::backendLogged,
                                                 PlayerHooks::setUserStatistic,
                                                 PlayerHooks::setUserData,
                                                 PlayerHooks::backendDisplayName,
                                                 PlayerHooks::setBackendDisplayName,
                                                 PlayerHooks::pushInitialized,
                                                 PlayerHooks::pushUserId} {
        // The hooks read the fixture's fields at the time of the call, so a test changes the
        // backend's answer just by assigning to logged, backendName or pushId.
        PlayerHooks::backendLogged = [this] { return logged; };
        PlayerHooks::setUserStatistic = [this](const std::string& n, int) { sent.push_back(n); };
        PlayerHooks::setUserData = [this](const std::string& k, const std::string& v, bool isPublic) {
            // Card entries share one list with the statistics, marked by a prefix, so a test can
            // check the order across both kinds.
            sent.push_back("card:" + k);
            card[k] = v;
            if (!isPublic) privateKeys.push_back(k);
        };
        PlayerHooks::backendDisplayName = [this] { return backendName; };
        // Answers at once, within the call. An empty nameError means the backend accepts and
        // stores the name; other text is passed to the error callback and backendName stays as it
        // was.
        PlayerHooks::setBackendDisplayName = [this](const std::string& name, auto onResult, auto onError) {
            nameRequests.push_back(name);
            if (nameError.empty()) {
                backendName = name;
                onResult(name);
            } else {
                onError(nameError);
            }
        };
        // An empty pushId stands for a push service that has not started.
        PlayerHooks::pushInitialized = [this] { return !pushId.empty(); };
        PlayerHooks::pushUserId = [this] { return pushId; };
        player = PlayerController::Instance();
        if (start) Start();
    }
    ~PlayerRecords() override {
        // The controllers go first, while the hooks they may call still point to a living fixture.
        LogicControllersList::DisposeAll();
        // Tests switch play mode off, fail the identity link or replace the settings. These are
        // global, so they are put back here for the next test.
        engine::Application::SetPlaying(true);
        engine::services::Attribution::FailIdentityLink = false;
        engine::services::Attribution::ClearSent();
        PlayersManager::ResetForTests();
        InstancesManager::ResetForTests();
        InputHelper::ResetForTests();
        // The replaced hooks capture this, so the saved ones must return before the fixture's
        // fields are destroyed.
        std::tie(PlayerHooks::backendLogged, PlayerHooks::setUserStatistic, PlayerHooks::setUserData,
                 PlayerHooks::backendDisplayName, PlayerHooks::setBackendDisplayName, PlayerHooks::pushInitialized,
                 PlayerHooks::pushUserId) = saved_;
    }
    // Init (which sends the records when logged in), then forgets what was sent.
    void Start() {
        player->Init();
        sent.clear();
        card.clear();
        Analytics::ClearSent();
    }
    PlayerInfoModel& Info() { return *player->PlayerInfo(); }
    // Returns copies in sending order, so the result stays valid after the sent record is cleared.
    static std::vector<engine::services::AnalyticsEvent> Events(const std::string& name) {
        std::vector<engine::services::AnalyticsEvent> out;
        for (const auto& e : Analytics::Sent())
            if (e.name == name) out.push_back(e);
        return out;
    }
    // Returns null for a missing key, which lets a test tell an absent parameter from an empty
    // one. The pointer refers into the event passed in, so that event must outlive it.
    static const engine::services::AnalyticsParameter* Param(const engine::services::AnalyticsEvent& e,
                                                             const std::string& key) {
        for (const auto& p : e.parameters)
            if (p.key == key) return &p;
        return nullptr;
    }

    PlayerController* player = nullptr;
    bool logged = true;
    // All three start empty: the backend has no name, accepts every request, and push is not
    // initialised.
    std::string backendName, nameError, pushId;
    std::vector<std::string> sent, nameRequests, privateKeys;
    std::map<std::string, std::string> card;

private:
    std::tuple<decltype(PlayerHooks::backendLogged), decltype(PlayerHooks::setUserStatistic),
               decltype(PlayerHooks::setUserData), decltype(PlayerHooks::backendDisplayName),
               decltype(PlayerHooks::setBackendDisplayName), decltype(PlayerHooks::pushInitialized),
               decltype(PlayerHooks::pushUserId)>
        saved_;
};

TEST_F(PlayerRecords, ValuesChangedInOneFrameReachTheBackendOnceAFrameLater) {
    // Two values change in the same frame, yet a single batch must follow, with all seven
    // statistics in it and not just the two that changed.
    Info().SetCoins(Info().Coins() + 5);
    Info().SetCrystals(Info().Crystals() + 1);
    EXPECT_TRUE(sent.empty()) << "not in the frame of the change";
    Frames(1);
    Frames(1);
    const std::vector<std::string> stats = {"Level",      "Experience", "Energy", "Crystals",
                                            "RoomRating", "Rating",     "Coins"};
    ASSERT_GE(sent.size(), stats.size());
    // The order is checked as well as the content: seven statistics fill positions 0 to 6, so the
    // card starts at position 7.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 7), stats);
    // The count looks for the exact text, so the card's own coins entry, which has a prefix, does
    // not add to it.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Coins"), 1) << "once";
    EXPECT_EQ(sent[7], "card:Level") << "then the card";
    EXPECT_EQ(sent.back(), "card:Coins");
    Frames(3);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Coins"), 1) << "nothing more without a change";
}

TEST_F(PlayerRecords, TheFirstLevelUpHasNoLeadTimeTheSecondTheHoursSince) {
    const auto settings = Info().Settings();
    // This is the first level-up, so there is no earlier one to measure from and the event leaves
    // LeadTime out altogether.
    Info().SetExperience(settings->GetXPForLevel(2));
    // The fixture's clock moves only by hand. LeadTime is in hours, so 1800 seconds must arrive as
    // 1800 / 3600 = 0.5.
    static_cast<engine::ManualClock&>(app().clock()).Advance(1800);  // half an hour
    Info().SetExperience(settings->GetXPForLevel(3));
    const auto ups = Events("LevelUP");
    ASSERT_EQ(ups.size(), 2u);
    EXPECT_EQ(Param(ups[0], "LeadTime"), nullptr);
    ASSERT_NE(Param(ups[1], "LeadTime"), nullptr);
    EXPECT_NEAR(std::get<double>(Param(ups[1], "LeadTime")->value), 0.5, 1e-3);
    EXPECT_TRUE(log_.Contains("LevelUp: 3, Coins:"));
}

TEST_F(PlayerRecords, OutsidePlayALevelUpOnlyNotifiesTheHub) {
    int hub = 0;
    // Adds 1 for each parameter change and 0 for other events, so a positive total proves that the
    // hub was told.
    GameController::Instance()->OnNotify.Add(
        [&](const engine::serial::Any&, GameEventType t) { hub += t == GameEventType::PlayerParameterChanged; });
    // Switched off after Start has run, so Init still took place in play mode and only the
    // level-up happens outside it.
    engine::Application::SetPlaying(false);
    Info().SetExperience(Info().Settings()->GetXPForLevel(2));
    // Two frames are enough for the delayed batch to go out in play mode, so an empty list
    // afterwards means that it was held back.
    Frames(2);
    EXPECT_GT(hub, 0);
    EXPECT_TRUE(Events("LevelUP").empty());
    EXPECT_TRUE(sent.empty()) << "no backend call";
}

TEST_F(PlayerRecords, ItemIncomeCarriesTheActionOfItsOrigin) {
    using T = ResourceAnalytics::ItemType;
    player->SendNewItemAnalytic("Items.Amulets.A", 2, T::ScratchCard);
    player->SendNewItemAnalytic("Items.Amulets.A", 1, T::SpecialOfferQuest);
    const auto income = Events("ItemIncome");
    ASSERT_EQ(income.size(), 2u);
    // An origin without an action still sends the parameter, with empty text. Param would return
    // null if it were left out, and this line would dereference it.
    EXPECT_EQ(std::get<std::string>(Param(income[0], "Action")->value), "");
    EXPECT_EQ(std::get<std::string>(Param(income[1], "Action")->value), "Buy");
    EXPECT_EQ(std::get<std::string>(Param(income[1], "ActionDetail")->value), "SpecialOfferQuest");
    // Name has to be the first parameter, not merely present.
    EXPECT_EQ(income[0].parameters[0].key, "Name");
    // Covers the mapping directly, without sending events. The last pair is a raw number cast to
    // the enum, and it must give an empty action.
    for (const auto& [origin, action] :
         {std::pair{T::NPC, "RewardByWins"}, std::pair{T::Tutorial, "RewardByQuest"}, std::pair{T::Collection, "Use"},
          std::pair{T::Craft, "RewardByCraft"}, std::pair{T::DailyTasksMainRewards, "DailyTasksMainRewards"},
          std::pair{static_cast<T>(24), ""}})
        EXPECT_EQ(PlayerController::ItemIncomeAction(origin), action) << static_cast<int>(origin);
}

TEST_F(PlayerRecords, AnItemBoughtForCoinsIsReportedAsBoughtAndAsIncome) {
    const auto beetle = Model<ItemModel>("Items.HOTools.Beetle");
    ASSERT_NE(beetle, nullptr);
    Info().SetCoins(500);
    bool ok = false;
    // The entry has a count of 1 and the last argument asks for 2. The income event below has to
    // report the 2.
    player->BuyItem(
        InventoryModel::Item(beetle, 1), [&](bool r) { ok = r; }, nullptr, 2);
    ASSERT_TRUE(ok);
    const auto bought = Events("ItemBought");
    ASSERT_EQ(bought.size(), 1u);
    // The event carries the short name, without the path in front of it.
    EXPECT_EQ(std::get<std::string>(Param(bought[0], "ItemName")->value), "Beetle");
    EXPECT_EQ(std::get<std::string>(Param(bought[0], "TypeItemCost")->value), "Coins");
    // The cost is the price of one item, even though two were bought.
    EXPECT_EQ(std::get<double>(Param(bought[0], "ItemCost")->value), beetle->Price);
    const auto income = Events("ItemIncome");
    ASSERT_EQ(income.size(), 1u);
    EXPECT_EQ(std::get<double>(Param(income[0], "Count")->value), 2.0);
    EXPECT_EQ(std::get<std::string>(Param(income[0], "Action")->value), "Buy");

    Analytics::ClearSent();
    engine::Application::SetPlaying(false);
    // Calls the reporting method directly, so nothing but the play mode can hold the event back.
    player->SendItemAnalytic(InventoryModel::Item(beetle, 1), 1);
    EXPECT_TRUE(Events("ItemBought").empty()) << "only in play";
}

TEST_F(PlayerRecords, AReceiptAndItsSignatureGoToTheAttributionServiceButNeverToTheLog) {
    // Only the price and the currency are filled in, which is all the product information this
    // purchase is given.
    ProductsManager::ProductIdentity product("crystals_small", "Crystals.Small",
                                             ProductsManager::ProductPurchaseType::Consumable, nullptr);
    product.info = std::make_shared<ProductsManager::ProductInfo>();
    product.info->Price = 4.99f;
    product.info->CurrencyCode = "USD";
    engine::services::Attribution::ClearSent();
    player->OnPurchaseCompleted(product, "USD", "T-1", "RECEIPT-BODY", "SIGNATURE-BODY");
    const auto completed = Events("PurchaseCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(std::get<std::string>(Param(completed[0], "Purchase")->value), "crystals_small");
    EXPECT_NE(Param(completed[0], "Time played"), nullptr);
    // This local hides the fixture's list of the same name: here it holds the attribution records,
    // not the backend calls.
    const auto sent = engine::services::Attribution::Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, "Purchase");
    EXPECT_EQ(sent[0].receipt, "RECEIPT-BODY");
    EXPECT_EQ(sent[0].signature, "SIGNATURE-BODY");
    EXPECT_FALSE(log_.Contains("RECEIPT-BODY"));
    EXPECT_FALSE(log_.Contains("SIGNATURE-BODY"));
    for (const auto& e : Analytics::Sent())
        for (const auto& p : e.parameters) {
            // Only text parameters can contain the receipt, so numbers pass. Both secret values
            // end in the same word, and one search finds either of them.
            const auto* text = std::get_if<std::string>(&p.value);
            EXPECT_TRUE(!text || text->find("BODY") == std::string::npos) << e.name << " " << p.key;
        }
}

// ---- the login, the display name and the player-id change

class PlayerLogin : public PlayerRecords {
protected:
    // Delays Init, because these tests set up the login, the backend's name or the push id before
    // it runs.
    PlayerLogin() : PlayerRecords(false) {}
};

TEST_F(PlayerLogin, ADefaultNameAdoptsTheBackendNameAndAFailedLoginWaitsForTheNextOne) {
    ASSERT_TRUE(player->IsDefaultPlayerName());
    ASSERT_NE(GameController::Instance()->GameStats, nullptr) << "the card's statistics record";
    // Init runs logged out, so the records and the name wait for the login event raised below.
    logged = false;
    backendName = "Backend Bob";
    Start();
    ASSERT_NE(PlayerHooks::backendLoggedIn, nullptr);
    // A failed login sends nothing and leaves the default name alone. It must not use up the one
    // sending that a later success is due.
    PlayerHooks::backendLoggedIn->Raise(false);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(player->IsDefaultPlayerName());

    logged = true;
    // The login sends directly, with no frame to wait for, unlike the batch that follows a changed
    // value.
    PlayerHooks::backendLoggedIn->Raise(true);
    EXPECT_EQ(Info().PlayerName(), "Backend Bob");
    EXPECT_TRUE(nameRequests.empty()) << "the backend already has the name";
    const std::vector<std::string> expected = {"Level",      "Experience", "Energy", "Crystals",
                                               "RoomRating", "Rating",     "Coins",  "card:Level"};
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 8), expected);
    EXPECT_EQ(card["FBLogin"], "False");
    // Requires exactly four characters after the point: in 0.1234 the point is at index 1, and 1 +
    // 5 equals the length of 6.
    EXPECT_EQ(card["Retention"].find('.') + 5, card["Retention"].size()) << card["Retention"];
    EXPECT_TRUE(privateKeys.empty()) << "the card is public";

    const auto before = sent.size();
    // A repeated success event must not send the records again.
    PlayerHooks::backendLoggedIn->Raise(true);
    EXPECT_EQ(sent.size(), before) << "one login sends once";
}

TEST_F(PlayerLogin, AnOwnNameGoesToTheBackendAndAFailureFallsBackToTheBackendName) {
    struct Case {
        const char* error;
        const char* backendName;
        const char* nameAfter;
        const char* logLine;
        const char* analyticsName;
    };
    // Logged out during Start, so Init makes no name request and the loop below controls each one.
    logged = false;
    Start();
    logged = true;
    // Three outcomes: the backend accepts Ann; it refuses and its own name, Bob, replaces hers; it
    // refuses but has no name to fall back on, so Ann stays. Only an accepted name reaches the
    // analytics.
    for (const Case c : {Case{"", "", "Ann", "DisplayName applied: Ann", "Ann"},
                         Case{"Name taken", "Bob", "Bob", "Failed to apply DisplayName: Name taken", ""},
                         Case{"Name taken", "", "Ann", "Failed to apply DisplayName: Name taken", ""}}) {
        SCOPED_TRACE(c.logLine);
        // Set again in each round, because the second case leaves the player named Bob.
        Info().SetPlayerName("Ann");
        nameRequests.clear();
        Analytics::ClearSent();
        nameError = c.error;
        backendName = c.backendName;
        // Calls the handler directly, so each round is handled as a new login instead of a repeat
        // of the last one.
        player->OnPlayfabLoggedIn(true);
        EXPECT_EQ(nameRequests, std::vector<std::string>{"Ann"});
        EXPECT_EQ(Info().PlayerName(), c.nameAfter);
        EXPECT_TRUE(log_.Contains(c.logLine));
        EXPECT_EQ(Analytics::UserName(), c.analyticsName);
    }
}

TEST_F(PlayerLogin, ThePushIdIsPublicAndTheAnalyticsUserDataSurvivesAFailedAttributionLink) {
    pushId = "push-7";
    engine::services::Attribution::FailIdentityLink = true;
    // The backend is logged in by default here, so Init itself sends the push id. The failed
    // identity link must not stop the user data that is checked below.
    player->Init();
    EXPECT_EQ(card["PushID"], "push-7");
    EXPECT_TRUE(privateKeys.empty());
    const auto user = Analytics::UserData();
    ASSERT_TRUE(user.contains("PushID"));
    EXPECT_EQ(user.at("PushID"), "push-7");
    EXPECT_EQ(user.at("ChinaBuild"), "true");
    EXPECT_TRUE(user.contains("PlayfabID"));

    // A registration later sends the new id again.
    card.clear();
    pushId = "push-8";
    ASSERT_NE(PlayerHooks::pushRegistered, nullptr);
    // The event comes after Init has already sent the first id, so the card must be written a
    // second time with the new one.
    PlayerHooks::pushRegistered->Raise(true, pushId);
    EXPECT_EQ(card["PushID"], "push-8");
}

// Reports its end only when told to.
class HeldSync : public SyncAlgorithm {
public:
    int syncs = 0;
    void Sync() override { ++syncs; }
    // Ends the running sync with the given result by raising the event of the base class, at the
    // moment the test chooses.
    void Complete(bool res) { OnSaved(res); }
};

// Hands out the same algorithm object on each call, so the test's reference stays the one that the
// players manager runs.
class HeldSyncSettings : public Basalt::Settings {
public:
    std::shared_ptr<SyncAlgorithm> algorithm = std::make_shared<HeldSync>();
    std::string GetUniqueUserID() override { return "player-1"; }
    std::shared_ptr<SyncAlgorithm> GetDefaultSyncAlgorithm() override { return algorithm; }
};

TEST_F(PlayerRecords, AnIdChangeDuringASyncRunsExactlyOneMoreWithTheActivityViewUntilItLoads) {
    auto settings = std::make_shared<HeldSyncSettings>();
    settings->useSharedWebStorage = true;
    // Installed before the first sync, because the manager takes its algorithm from the
    // container's settings.
    InstancesManager::Container()->settings = settings;
    auto& sync = static_cast<HeldSync&>(*settings->algorithm);
    InstancesManager::PlayersManager()->Sync();
    ASSERT_TRUE(PlayersManager::SyncInProgress());
    ASSERT_NE(PlayerHooks::backendIdChanged, nullptr);

    // Two changes arrive while the first sync is held. They must merge into one further sync, not
    // queue up as two.
    PlayerHooks::backendIdChanged->Raise("account-2");
    PlayerHooks::backendIdChanged->Raise("account-3");
    EXPECT_EQ(sync.syncs, 1) << "waits for the running sync";
    EXPECT_TRUE(player->WaitingForIdChangeSync());

    // Ending the first sync starts the waiting one within this same call, so the count is already
    // 2 on the next line.
    sync.Complete(true);
    EXPECT_EQ(sync.syncs, 2);
    EXPECT_EQ(player->IdChangeSyncs(), 1);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF) << "the activity view while it syncs";
    // Passing frames alone must not bring the input back; only the end of the sync may do that.
    Frames(3);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::OFF);

    // Nothing is waiting any more, so this end starts no third sync and gives the input back.
    sync.Complete(true);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    EXPECT_EQ(sync.syncs, 2);
    EXPECT_FALSE(player->WaitingForIdChangeSync());
}

TEST_F(PlayerRecords, AnIdChangeOfflineLeavesNoActivityView) {
    // Without a connection the sync cannot start, so no end would ever arrive to remove an
    // activity view.
    app().device().internetReachable = false;
    ASSERT_NE(PlayerHooks::backendIdChanged, nullptr);
    PlayerHooks::backendIdChanged->Raise("account-2");
    // The attempt is counted even though the sync did not start, so this number alone does not
    // prove that one ran.
    EXPECT_EQ(player->IdChangeSyncs(), 1);
    EXPECT_EQ(InputHelper::State(), InputHelper::StateOfInput::ON);
    EXPECT_TRUE(log_.Contains("Sync after the player id change did not start"));
}

}  // namespace
