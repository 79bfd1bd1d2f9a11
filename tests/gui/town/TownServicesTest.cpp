// The features behind the main interface's buttons and columns, through the hooks their folders install:
// the windows each button opens, the new-item badge, the coupon launcher, the guilds, the townsfolk, the
// avatar upload, the offer and event pads and the tutorial launch.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <set>

#include "core/state/GenericDataStorageModel.h"
#include "core/timers/Timer.h"
#include "goals/chest/SquirrelQuestController.h"
#include "gui/town/MainInterfaceViewController.h"
#include "gui/town/TownTestSupport.h"
#include "ho_ui/panels/HORedRewardSettings.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "inventory/window/NewInventoryItemNotificator.h"
#include "online/PlayfabController.h"
#include "online/storage/AzureManager.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "platform/net/HttpRequest.h"
#include "platform/services/Analytics.h"
#include "platform/services/BlobClient.h"
#include "platform/services/GameServer.h"
#include "platform/services/server/StorageToken.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/widgets/UIWidget.h"
#include "social/FriendsButton.h"
#include "social/GiftsController.h"
#include "social/guilds/GuildView.h"
#include "social/guilds/GuildsController.h"
#include "store/offers/SmartOffersController.h"
#include "town/avatar/AvatarCameraShot.h"
#include "town/avatar/AvatarsController.h"
#include "town/npc/NPCGenerator.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"

namespace {

// Opens the main interface with its real starter and offers helpers for naming what is open. The
// backend and tutorial state is static, so the destructor resets it and the next test starts
// without a login or registered steps.
class TownServicesTest : public towntest::TownFixture {
protected:
    ~TownServicesTest() override {
        TutorialController::Dispose();
        PlayfabController::ResetForTests();
    }
    MainInterfaceViewController* Open() {
        auto ref =
            wm->CreateWindow<MainInterfaceViewController>(nullptr, std::make_shared<MainInterfaceWindowStarter>());
        auto* w = ref ? ref->View() : nullptr;
        if (w) w->Show();
        return w;
    }
    // Kind keys of the visible windows other than the main interface.
    std::vector<std::string> Opened() const {
        // The result holds one key per window, so comparing it with a one-element list also proves
        // that nothing else opened.
        std::vector<std::string> out;
        for (auto* v : wm->VisibleViews())
            if (auto key = WindowsManager::GetFullWindowTypeName(v->TypeInfo); key.rfind("MainInterface_", 0) != 0)
                out.push_back(key);
        return out;
    }
    void CloseAll() {
        for (auto* v : wm->VisibleViews())
            if (!dynamic_cast<MainInterfaceViewController*>(v)) v->Close();
        // Closing takes some frames. These let it finish, so that the next Opened() does not still
        // see the old window.
        Frames(60);
    }
    // Completes the login by hand with a success, so tests that merely need a logged-in player do
    // without a server.
    void LogIn() {
        PlayfabController::LoginDelaySeconds = -1.f;
        auto* backend = PlayfabController::Instance();
        backend->Login(false);
        backend->CompleteLogin(true);
    }
    // The object names of the offer pads in the offer part's grid.
    static std::vector<std::string> OfferPads(MainInterfaceViewController* w) {
        std::vector<std::string> out;
        // If the grid is not found the loop does not run and the list is empty, the same answer as
        // for a grid without pads.
        auto* t = w->timersItemsList.Get(w)->transform()->Find("Offers/Grid");
        for (int i = 0; t && i < t->childCount(); ++i) out.push_back(t->GetChild(i)->gameObject()->name());
        return out;
    }
    // The object name of the part's pad on show; "" when hidden.
    static std::string PadName(MainInterfaceViewController* w, const char* part) {
        auto* t = w->timersItemsList.Get(w)->transform()->Find(part);
        // Hidden children are passed over and the first active one gives the name. A pad that is
        // still fading out is active and therefore counts as on show.
        for (int i = 0; t && i < t->childCount(); ++i)
            if (auto* child = t->GetChild(i)->gameObject(); child->activeSelf()) return child->name();
        return "";
    }
};

TEST_F(TownServicesTest, EachButtonOpensItsFeaturesWindow) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    struct Case {
        // A pointer to the member function, so that one loop can drive the four different click
        // handlers on the same window.
        void (MainInterfaceViewController::*click)();
        const char* window;
    };
    for (const Case& c : {Case{&MainInterfaceViewController::OnShopClick, "Shop_ShopWindow"},
                          Case{&MainInterfaceViewController::OnDailyQuestsButtonClick, "Diary_Diary"},
                          Case{&MainInterfaceViewController::OnGuildMessagesClick, "Messages_MessagesWindow"},
                          Case{&MainInterfaceViewController::OnFriendsButtonClick, "FriendsWindow_FriendsWindow"}}) {
        (w->*c.click)();
        // Each round closes its window again, so a click that opened nothing or opened an extra
        // window shows up here.
        EXPECT_EQ(Opened(), std::vector<std::string>{c.window});
        CloseAll();
    }
    // The diary opens on its daily-task tab; the messages window counts the guild's messages.
    w->OnDailyQuestsButtonClick();
    auto* diary = wm->VisibleViews().front();
    EXPECT_TRUE(diary->transform()->Find("Body/Daily")->gameObject()->activeSelf());
    EXPECT_FALSE(diary->transform()->Find("Body/Page")->gameObject()->activeSelf());
    CloseAll();
    w->OnGuildMessagesClick();
    EXPECT_EQ(wm->VisibleViews()
                  .front()
                  ->transform()
                  ->Find("Body/Count")
                  ->gameObject()
                  ->GetComponent<engine::ui::UILabel>()
                  ->text(),
              "0");
}

// The friends button's badge follows the saved gifts cache that the login brings.
TEST_F(TownServicesTest, TheFriendsBadgeLightsFromTheGiftsCacheFlags) {
    for (const bool news : {false, true}) {
        auto cache = std::make_shared<FriendRequestGiftsData>();
        cache->ShowMyGiftRequestAlert = news;
        // The cache has to be in the saved storage before the controller exists and the login
        // completes, since that is when it is picked up.
        CurrentGameState::Instance()->GenericDataStorage()->Set(FriendRequestGiftsData::DataTypeName,
                                                                engine::serial::Any(cache));
        GiftsController::Instance();
        LogIn();
        // The same shared object must come back. If the controller had made fresh data instead,
        // the badge would not be following the flag set above.
        ASSERT_EQ(GiftsController::Instance()->GetFriendRequestGiftsData(), cache) << news;
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        auto* button = FriendsButton::Instance();
        ASSERT_NE(button, nullptr);
        auto* alert = button->alert.Get(button);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->activeSelf(), news) << news;
        w->Close();
        Frames(60);
        // Both the controllers and the login outlive the window. Without this reset the second
        // round would still be working with the first round's cache.
        LogicControllersList::DisposeAll();
        PlayfabController::ResetForTests();
    }
}

TEST_F(TownServicesTest, TheGuildAndFriendsWindowsNeedTheNetworkAndTheGuildALogin) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    // The network is checked first: offline, both buttons lead to the same message, even though
    // nobody is logged in yet.
    app().device().internetReachable = false;
    for (auto click :
         {&MainInterfaceViewController::OnFriendsButtonClick, &MainInterfaceViewController::OnGuildsButtonClick}) {
        (w->*click)();
        EXPECT_EQ(Opened(), std::vector<std::string>{"Common_NoInternetMessage"});
        CloseAll();
    }
    app().device().internetReachable = true;
    // Online but without a login, the click opens nothing at all and leaves just a log line.
    w->OnGuildsButtonClick();
    EXPECT_TRUE(Opened().empty()) << "not logged in";
    EXPECT_TRUE(log_.Contains("The guild window needs a backend login"));
    LogIn();
    w->OnGuildsButtonClick();
    ASSERT_EQ(Opened(), std::vector<std::string>{"Guild_GuildWindow"});

    // Its help button shows the help cells in place of the body; the tap after the last cell brings it back.
    auto* guild = wm->VisibleViews().front()->transform();
    // Gives null for a path that does not exist or an object without a button, so a changed layout
    // can be caught by an assertion.
    auto button = [&](const char* path) {
        auto* at = guild->Find(path);
        return at ? at->gameObject()->GetComponent<engine::ui::UIButton>() : nullptr;
    };
    auto active = [&](const char* path) {
        auto* at = guild->Find(path);
        return at && at->gameObject()->activeSelf();
    };
    ASSERT_NE(button("Body/Help"), nullptr);
    button("Body/Help")->onClick.Raise();
    EXPECT_FALSE(active("Body"));
    EXPECT_TRUE(active("GuildHelp/Cells/Cell0"));
    Frames(30);
    auto* icon = guild->Find("GuildHelp/Cells/Cell0/Icon");
    ASSERT_NE(icon, nullptr);
    // The icon is compared with the pulse object in the same frame rather than with a fixed
    // number, because the scale keeps changing while the help is open.
    EXPECT_FLOAT_EQ(icon->localScale().x, guild->Find("GuildHelp/Pulse")->localScale().x)
        << "the cell's icon swells with the pulse";
    EXPECT_GT(guild->Find("GuildHelp/Pulse/Glow")->gameObject()->GetComponent<engine::ui::UIWidget>()->finalAlpha(),
              0.f);
    // The help starts on its first cell, and three taps are enough to get past the last one.
    // Closing it also has to put the swollen icon back to its normal size.
    for (int tap = 0; tap < 3; ++tap) button("GuildHelp/Screen")->onClick.Raise();
    EXPECT_TRUE(active("Body"));
    EXPECT_FALSE(active("GuildHelp"));
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.f);
}

TEST_F(TownServicesTest, TheShopHidesTheNewItemBadgeAfterASecondAndASecondsFade) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    auto* badge = w->inventoryButtonNewItemNotificator.Get(w);
    ASSERT_NE(badge, nullptr);
    auto* notificator = badge->GetComponent<NewInventoryItemNotificator>();
    ASSERT_NE(notificator, nullptr) << "the inventory button's badge";
    notificator->Show();
    w->OnShopClick();
    // With frames of 0.05 s the three checks fall at 0.95 s, still fully opaque; at 1.95 s, almost
    // faded but enabled; and at 2.15 s, switched off.
    Frames(19, 0.05f);
    EXPECT_FLOAT_EQ(badge->GetComponent<engine::ui::UIWidget>()->alpha(), 1.f) << "still for 1 s";
    Frames(20, 0.05f);
    EXPECT_TRUE(notificator->Sprite()->enabled());
    Frames(4, 0.05f);
    EXPECT_FALSE(notificator->Sprite()->enabled()) << "the badge's sprite is switched off";
}

TEST_F(TownServicesTest, TheCouponLauncherOpensTheCouponsInformationFromTheMainInterface) {
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    // The launcher is a component on the interface's own coupon object, and the interface is
    // registered as its source.
    auto* launcher = w->couponsItemInfoLauncher.Get(w)->GetComponent<InventoryWindowLauncher>();
    ASSERT_NE(launcher, nullptr);
    ASSERT_NE(launcher->Item(), nullptr);
    EXPECT_EQ(launcher->Item()->Name(), "Coupons");
    EXPECT_EQ(launcher->Source(), w) << "the main interface answers the window's find and buy";
    // An unknown item leaves its launcher out.
    auto* other = engine::GameObject::Create("Other");
    // The path names no item. The hook logs it and adds no component, so the object is left
    // without a launcher that has nothing to show.
    TownInterfaceHooks::initItemInfoLauncher(other, "Items.Resources.NoSuchItem", w);
    EXPECT_EQ(other->GetComponent<InventoryWindowLauncher>(), nullptr);
    EXPECT_TRUE(log_.Contains("Items.Resources.NoSuchItem"));
}

TEST_F(TownServicesTest, TheTownStartsTheGuildControllerWhichWaitsForTheLogin) {
    // Called without a login: the controller is created but stays uninitialised, and its guild
    // name is empty. The second call below must find it in that state and cause no trouble.
    TownInterfaceHooks::initGuilds();
    ASSERT_TRUE(GuildsController::IsExist());
    auto* guilds = GuildsController::Instance();
    EXPECT_FALSE(guilds->Inited) << "not logged in";
    EXPECT_EQ(guilds->CurrentGuildName(), "");
    TownInterfaceHooks::initGuilds();
    EXPECT_TRUE(guilds->GetMessages().empty());
}

TEST_F(TownServicesTest, TheGuildWindowOpensUnseenMessagesAfterItsShowAndClearsTheFlag) {
    ASSERT_NE(Profile(), nullptr);
    auto* guilds = GuildsController::Instance();
    // A message added this way counts as unseen, which is what makes the view open the messages
    // window.
    guilds->AddMessage(std::make_shared<GuildMessage>(), false);
    ASSERT_TRUE(guilds->HasUnseenMessages());
    auto* view = engine::GameObject::Create("GuildWindow")->AddComponent<GuildView>();
    // OnShown is called directly on a bare object, so no guild window is open and the messages
    // window is the one thing Opened() can report.
    view->OnShown();
    EXPECT_EQ(Opened(), std::vector<std::string>{"Messages_MessagesWindow"});
    EXPECT_FALSE(guilds->HasUnseenMessages());
    CloseAll();
    // The flag was cleared by the first showing, so the same view shown again has nothing to open.
    view->OnShown();
    EXPECT_TRUE(Opened().empty()) << "nothing unseen, no window";
}

TEST_F(TownServicesTest, TownsfolkNeedTheMapsWayPointsAndEveryStartReloadsTheMonsters) {
    auto* npc = NPCGenerator::Instance();
    // Settings made here ask for a single walker, so the log has exactly one name to report when
    // no point is found for it.
    npc->settings = std::make_shared<NPCGeneratorSettingsModel>();
    npc->settings->Man01Count = 1;
    auto gone = std::make_shared<NPCData::NPCState>();
    // A saved monster already marked for removal. It has to vanish from the saved list during the
    // start, although no townsfolk can be placed.
    gone->MonsterState = MonsterState::ShouldBeRemoved;
    npc->npcData()->NPCList.push_back(gone);
    TownInterfaceHooks::initNPCGenerator();
    EXPECT_TRUE(npc->Townsfolk().empty()) << "no town map, no way points to stand on";
    EXPECT_TRUE(log_.Contains("Walker Man01 has no point to spawn on; it is not made"));
    EXPECT_TRUE(npc->npcData()->NPCList.empty()) << "the reload cleans up the removed monsters";
}

TEST_F(TownServicesTest, TheSmallAvatarGoesToTheBlobStoreOnlyOnlineAndLoggedIn) {
    ASSERT_NE(Profile(), nullptr);
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Male);  // a body to render
    // The pictures are rendered for real first, because the upload sends the saved small picture
    // and its pixels are compared at the end.
    auto* shot = AvatarCameraShot::InstanceCameraShot();
    bool made = false;
    shot->OnAvatarMade.Add([&](AvatarCameraShot*) { made = true; });
    shot->MakeAvatars();
    ASSERT_TRUE(StepUntil([&] { return made; }, 10));
    const auto small = AvatarsController::LoadSmallAvatarTexture();
    ASSERT_NE(small, nullptr);
    qmtest::TempDir backendDir;
    // A local server takes the place of the online services and keeps a list of the requests it
    // receives, which is how the test sees whether an upload took place.
    engine::services::GameServer server(backendDir / "state.json");
    ASSERT_TRUE(server.Start());
    PlayfabController::UseBackend(server.BaseUrl(), "");
    auto* backend = PlayfabController::Instance();
    // Waits up to 5 ms for network activity, then steps the game by zero time so that answers are
    // handled without any game time passing. After 2000 rounds it gives up, and the last result of
    // done tells the caller whether it worked.
    auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            engine::net::HttpRequest::WaitForActivity(std::chrono::milliseconds(5));
            app().Step(0.f);
        }
        return done();
    };
    auto puts = [&] {
        int n = 0;
        // The comparison is true or false and adds 1 or 0, so n ends up as the number of blob
        // uploads.
        for (const auto& r : server.Requests()) n += r.operation == "PutBlob";
        return n;
    };
    TownInterfaceHooks::saveAvatar();
    app().Step(0.f);
    EXPECT_EQ(puts(), 0) << "not logged in";
    bool logged = false;
    // The handler writes to a local variable by reference. It is removed again right after the
    // login, before that variable can go out of scope.
    auto c = PlayfabController::OnPlayFabLoggedIn.Add([&](bool ok) { logged = ok; });
    backend->Login(true);
    ASSERT_TRUE(pump([&] { return logged; }));
    PlayfabController::OnPlayFabLoggedIn.Remove(c);
    app().device().internetReachable = false;
    TownInterfaceHooks::saveAvatar();
    app().Step(0.f);
    EXPECT_EQ(puts(), 0) << "offline";
    app().device().internetReachable = true;
    TownInterfaceHooks::saveAvatar();
    // One upload and nothing pending: the two earlier calls, made without a login and offline,
    // were dropped and not kept for later.
    ASSERT_TRUE(pump([&] { return puts() == 1 && AzureManager::Instance()->Pending() == 0; }));
    std::string container = backend->playFabID;
    // The blob container is named after the player's id in lower case, as container names may not
    // hold capitals. The cast to unsigned char is needed because tolower is undefined for negative
    // values.
    for (auto& ch : container) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The picture is read back with a read token that runs out after 60 s, through the store's own
    // interface and not from the server's memory.
    const std::string token = engine::services::server::SignStorageToken(server.StorageKey(), "quillmere",
                                                                         {container, "", "r", std::time(nullptr) + 60});
    const auto blob = engine::services::BlobClient::Run(
        engine::services::BlobClient(server.BaseUrl() + "/quillmere").GetBlob(token, container, "avatar.png"));
    EXPECT_EQ(blob.status, 200);
    EXPECT_EQ(blob.Header("Content-Type"), "image/png");
    // The body is decoded and compared pixel by pixel, which does not depend on how the PNG
    // happened to be compressed.
    const auto sent =
        engine::image::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(blob.body.data()), blob.body.size()));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->width, small->width);
    EXPECT_EQ(sent->rgba, small->rgba) << "the small picture itself";
    // These settings are static and point at the server that ends with this test, so they are
    // cleared before the next one.
    AzureManager::ResetForTests();
    PlayfabController::ResetForTests();
    PlayfabController::UseBackend("", "");
}

TEST_F(TownServicesTest, TheOfferPadFollowsTheOfferChainFromTheStartLevelOn) {
    // A save of the earlier chain kept a generic record of the same name; the first Init removes it.
    state->GenericDataStorage()->AddData(SmartOffersData::DataTypeName,
                                         engine::serial::Any(std::make_shared<SmartOffersData>()));
    auto* offers = SmartOffersController::Instance();
    const auto container = offers->SmartOffersContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->SmartOffers.size(), 3u);
    // One level above the player's, so the first Init must not start the chain. It still has to
    // remove the old record, which shows that the clean-up does not depend on the level.
    container->StartLevel = Profile()->Level() + 1;  // the shipped level would bring a level-up on the way
    TownInterfaceHooks::initSmartOffers();
    EXPECT_FALSE(offers->WasStarted()) << "below the start level";
    EXPECT_FALSE(state->GenericDataStorage()->GetData(SmartOffersData::DataTypeName));
    EXPECT_EQ(log_.Count("old generic SmartOffersData is removed"), 1);

    // Now equal to the player's level, and that is enough: the start level itself is included.
    container->StartLevel = Profile()->Level();
    auto* w = Open();
    ASSERT_NE(w, nullptr);
    TownInterfaceHooks::initSmartOffers();
    w->InitAll();
    const auto first = container->SmartOffers.front();
    ASSERT_TRUE(offers->CurrentOffer() && offers->CurrentOffer()->IsVisible());
    EXPECT_EQ(OfferPads(w), std::vector<std::string>{"1_" + first->Name});
    // Raises the purchase event with the pack's item, without going through a store. The
    // controller follows the event and not the window that sold the item.
    PlayerController::Instance()->OnItemWasBought.Raise(state->GetModel<ItemModel>(first->Pack->ItemName), 1);
    Frames(60);
    EXPECT_TRUE(OfferPads(w).empty()) << "bought: the pad faded out";
    // After a purchase the chain does not go straight on. The current offer carries a delay timer,
    // and SkipDelay ends that wait at once.
    ASSERT_TRUE(offers->CurrentOffer() && offers->CurrentOffer()->DelayTimer());
    offers->SkipDelay();
    // PositiveWay is the name of the offer that follows a purchase, so the new pad and the saved
    // CurrentOffer must both carry it.
    EXPECT_EQ(OfferPads(w), std::vector<std::string>{"1_" + first->PositiveWay})
        << "the next offer's pad comes at its start";
    EXPECT_EQ(offers->SmartOffersData()->CurrentOffer, first->PositiveWay) << "saved for the next start";
}

TEST_F(TownServicesTest, TheEventPadFollowsTheChestEventsNextTransition) {
    Profile()->SetExperience(XP(3));
    Timer::OnTimersUpdate();
    const std::int64_t now = Timer::CurSystemTimeUTC();
    auto settings = state->GetModel<HORedRewardSettings>(HORedRewardSettings::Path);
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->Rewards.empty());
    for (auto& r : settings->Rewards) r->Model->Price = 10;
    // One day in milliseconds, 86,400,000, the unit in which the intervals below are written.
    const std::int64_t day = 24 * 3600000LL;
    for (const bool runsAtShow : {false, true}) {
        SCOPED_TRACE(runsAtShow ? "shown while the event runs" : "shown while it waits");
        // The controller may be left over from the first round. It is disposed before the
        // intervals change, so that the second round gets a new one that reads them.
        if (SquirrelQuestController::IsExists()) SquirrelQuestController::Instance()->Dispose();
        settings->RedRewardSettingsData()->RewardReceived.clear();
        // Waiting: a period a second from now; running: one around now.
        settings->DateTimeIntervals = {runsAtShow ? DateTimeInterval{now - day, now + 2 * day}
                                                  : DateTimeInterval{Timer::CurSystemTimeUTC() + 1000, now + 2 * day}};
        auto* w = Open();
        ASSERT_NE(w, nullptr);
        w->InitAll();
        auto* c = SquirrelQuestController::Instance();
        if (!runsAtShow) {
            EXPECT_EQ(PadName(w, "Event"), "");
            // Eight frames of 0.25 s make 2 s, enough to pass the start 1 s ahead. The game
            // controller is updated by hand after each frame so that the event can notice it.
            for (int i = 0; i < 8; ++i) {
                Frames(1, 0.25f);
                BaseGameController::Instance()->OnUpdate();
            }
            ASSERT_TRUE(c->QuestActive());
            EXPECT_EQ(PadName(w, "Event"), "1_Squirrel") << "the start shows the pad";
        } else {
            ASSERT_TRUE(c->QuestActive());
            EXPECT_EQ(PadName(w, "Event"), "1_Squirrel");
            // Receiving the last reward is what ends the event; its interval would run on for
            // another two days.
            for (std::size_t i = 0; i < settings->Rewards.size(); ++i) c->AddReceivedReward(static_cast<int>(i));
            EXPECT_FALSE(c->QuestActive());
            EXPECT_EQ(PadName(w, "Event"), "1_Squirrel") << "fading out";
            Frames(60);
            EXPECT_EQ(PadName(w, "Event"), "") << "the last chest takes the pad away";
        }
        // The window is destroyed and one frame stepped, so the second round opens a new interface
        // that builds its pads from the event's new state.
        engine::GameObject::Destroy(w->gameObject());
        Frames(1);
    }
}

// A tutorial step that counts its launches. It still calls the base class, so the controller
// treats it like a real step.
class FakeStep : public TutorialTarget {
public:
    using TutorialTarget::TutorialTarget;
    bool Init() override { return true; }
    void Launch(const Stage& stage) override {
        ++launched;
        TutorialTarget::Launch(stage);
    }
    int launched = 0;
};

// The shipped stages that stand alone (no children, nobody's child): their flags set by hand are kept as they
// are, where a branch left half done would start again from its root.
static std::vector<std::shared_ptr<TutorialStageModel>> LoneStages(CurrentGameState& state) {
    auto all = state.GetAllModelsInGroup<TutorialStageModel>(TutorialStageModel::GroupPath);
    std::set<std::string> children;
    // Gathers the names of all stages that are somebody's child. Leaving those out, along with
    // stages that have children, keeps the ones that stand alone.
    for (const auto& s : all) children.insert(s->Children.begin(), s->Children.end());
    std::vector<std::shared_ptr<TutorialStageModel>> lone;
    for (const auto& s : all)
        if (s->Children.empty() && !children.contains(s->Name())) lone.push_back(s);
    return lone;
}

TEST_F(TownServicesTest, TheTownLaunchesTheRegisteredStepOfTheFirstStageNotDone) {
    auto stages = LoneStages(*state);
    ASSERT_GE(stages.size(), 2u);
    // The flags have to be set before the steps are added below, because a step whose stage is
    // already done does not register itself.
    for (auto& s : state->GetAllModelsInGroup<TutorialStageModel>(TutorialStageModel::GroupPath)) s->Complete = true;
    stages[1]->Complete = false;
    auto* steps = engine::GameObject::Create("Steps");
    auto* first = steps->AddComponent<FakeStep>(stages[0]->Name());
    auto* second = steps->AddComponent<FakeStep>(stages[1]->Name());
    EXPECT_EQ(TutorialController::Targets(), std::vector<TutorialTarget*>{second}) << "a done stage registers none";
    // Drops whatever was sent during set-up, so the list checked below holds just the events of
    // this launch.
    engine::services::Analytics::ClearSent();

    TownInterfaceHooks::executeTutorial();
    EXPECT_EQ(second->launched, 1);
    EXPECT_EQ(first->launched, 0);
    EXPECT_EQ(TutorialController::GetActive(), second);
    EXPECT_EQ(engine::services::Analytics::SentNames(),
              (std::vector<std::string>{"Tutorial", TutorialController::StartedEvent + ":" + stages[1]->Name(),
                                        TutorialController::StartedEvent}));

    // With this last stage done there is nothing to launch, and the count stays at 1 although the
    // step is still registered.
    stages[1]->Complete = true;
    TownInterfaceHooks::executeTutorial();
    EXPECT_EQ(second->launched, 1) << "every stage done";
    // Destroying the object takes its step out of the controller's static list, which would
    // otherwise keep a pointer to a component that is gone.
    engine::GameObject::DestroyImmediate(steps);
    EXPECT_TRUE(TutorialController::Targets().empty());
}

TEST_F(TownServicesTest, ATownStartInitialisesTheFeaturesAndEndsByLaunchingTheTutorialOnce) {
    Profile()->SetAvatar(PlayerInfoModel::AvatarType::Female);
    PlayerHooks::avatarsShouldBeUpdated = [] { return false; };
    auto stages = LoneStages(*state);
    ASSERT_FALSE(stages.empty());
    // Everything is marked done except one lone stage, so exactly one step can be launched and its
    // counter tells how often that happened.
    for (auto& s : state->GetAllModelsInGroup<TutorialStageModel>(TutorialStageModel::GroupPath)) s->Complete = true;
    stages.front()->Complete = false;
    auto* holder = engine::GameObject::Create("Step");
    auto& step = *holder->AddComponent<FakeStep>(stages.front()->Name());
    // Brings the offers' start level down to the player's, so the start of the town is expected to
    // start the offer chain as well.
    SmartOffersController::Instance()->SmartOffersContainer()->StartLevel = Profile()->Level();

    // Nothing is due, so the window sequence ends within the start and the tutorial launch that
    // follows it can be checked without stepping.
    StartTown();
    EXPECT_FALSE(InterfaceActivator::WindowSequenceStarted);
    EXPECT_EQ(step.launched, 1);
    EXPECT_TRUE(SmartOffersController::Instance()->WasStarted());
    EXPECT_TRUE(GuildsController::IsExists());
    EXPECT_TRUE(NPCGenerator::IsExists());
    InstancesManager::OnPause.Raise(false);  // a resume launches no tutorial
    EXPECT_EQ(step.launched, 1);
    // Removed at once, so that the step is unregistered before the fixture takes the tutorial
    // controller down.
    engine::GameObject::DestroyImmediate(holder);
}

}  // namespace
