// The guild window's tabs and buttons, and the entry, create, join and my-guild tabs, against the local
// game server. The window is built here as its template lays it out: buttons named by index, six tabs.
#include <gtest/gtest.h>

#include "online/friends/FriendsFixture.h"
#include "social/guilds/GuildTabs.h"

namespace {

using Json = engine::services::GameServer::Json;

// Fills the places of the tabs these tests do not look into. It does nothing but count its calls,
// so a test can tell how often the view opened or left it.
class CountingGuildTab : public GuildTab {
public:
    int inits = 0, deInits = 0;
    void Init() override { ++inits; }
    void DeInit() override { ++deInits; }
};

// Logs in and builds the window by hand. Tabs 0 to 4 match the buttons of the same index and tab 5
// is the entry tab; the create and join tabs are not in the view's list and are reached through
// the references of the other tabs. Tests drive the window by calling its handlers, let the
// server's answers in with Settle, and then check the shown objects and the requests the server
// recorded.
class GuildViewTest : public friendstest::FriendsFixture {
protected:
    GuildViewTest() {
        EXPECT_TRUE(LogIn());
        Settle();
        me = Backend()->PlayFabID();
        auto* root = engine::GameObject::Create("GuildWindow");
        view = root->AddComponent<GuildView>();
        auto child = [&](const std::string& name, engine::GameObject* parent) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(parent->transform());
            return go;
        };
        auto* bar = child("Buttons", root);
        for (int i = 0; i < 5; ++i) {
            auto* b = child(std::to_string(i), bar);
            // The buttons stand 100 apart, so the selector's x tells which one it is under: 100
            // for button 1, 300 for button 3.
            b->transform()->SetLocalPosition({static_cast<float>(100 * i), 0, 0});
            view->buttons.emplace_back().Set(b);
        }
        view->selector.Set(child("Selector", root));
        for (int i = 0; i < 5; ++i) {
            auto* t = child("Tab" + std::to_string(i), root);
            // Tab 3 is the real guild card. counting[3] therefore stays null, and tests must not
            // reach through it.
            if (i == 3)
                settings = t->AddComponent<GuildSettingsTab>();
            else
                counting[i] = t->AddComponent<CountingGuildTab>();
            view->tabs.emplace_back().Set(t);
        }
        auto* entryObject = child("Entry", root);
        entry = entryObject->AddComponent<GuildInitTab>();
        // Comes after the five button tabs, so it has index 5 and no button of its own index.
        view->tabs.emplace_back().Set(entryObject);
        auto* createObject = child("Create", root);
        create = createObject->AddComponent<CreateGuildTab>();
        emblem = createObject->AddComponent<GuildEmblem>();
        input = child("Name", createObject)->AddComponent<engine::ui::UIInput>();
        create->guildEmblem.Set(emblem);
        create->guildNameInput.Set(input);
        create->guildInitTab.Set(entry);
        auto* joinObject = child("Join", root);
        join = joinObject->AddComponent<GuildJoinTab>();
        join->guildInitTab.Set(entry);
        entryButtons = child("CreateAndJoin", entryObject);
        entry->guildView.Set(view);
        entry->joinTab.Set(join);
        entry->guildCreateTab.Set(create);
        entry->buttons.Set(entryButtons);
        settings->guildView.Set(view);
        settings->guildInitTab.Set(entry);
        settings->createGuildTab.Set(create);
        editButton = child("Edit", settings->gameObject());
        settings->editGuildButton.Set(editButton);
        nameLabel = child("GuildName", settings->gameObject())->AddComponent<engine::ui::UILabel>();
        settings->guildNameLabel.Set(nameLabel);
        // The entry tab is left out of this and stays active.
        for (int i = 0; i < 5; ++i) view->tabs[static_cast<std::size_t>(i)].Get(view)->SetActive(false);
        createObject->SetActive(false);
        joinObject->SetActive(false);
        // Forgets the requests made by the login, so that Count starts from zero in each test.
        server->ClearRequests();
    }
    // The window as a player without a guild opens it: buttons 1 and 3, the entry tab asking the backend.
    void OpenWithoutGuild() {
        // The buttons are hidden before Init asks for the guild, because the answer shows all five
        // again when the player has one. In the other order the hiding could undo that.
        view->HideButtons();
        entry->gameObject()->SetActive(true);
        entry->Init();
        Settle();
        // 20 frames of 0.05 s make one second, time for the selector to reach its button.
        Frames(20, 0.05f);
    }
    bool Shown(int button) { return view->buttons[static_cast<std::size_t>(button)].Get(view)->activeSelf(); }
    bool TabShown(int tab) { return view->tabs[static_cast<std::size_t>(tab)].Get(view)->activeSelf(); }
    float SelectorX() { return view->selector.Get(view)->transform()->localPosition().x; }
    int Count(const std::string& function) {
        int n = 0;
        // Counts since the last ClearRequests. Each comparison adds 0 or 1, and a body without a
        // function name counts as an empty name.
        for (const auto& b : Bodies("ExecuteFunction")) n += b.value("FunctionName", "") == function;
        return n;
    }
    // Calls the view's handler directly, so it also reaches buttons that are hidden.
    void Click(int button) { view->OnTabClick(view->buttons[static_cast<std::size_t>(button)].Get(view)); }
    // Guilds of these names, each founded by a player of its own.
    void SeedGuilds(const std::vector<std::string>& names) {
        Json players = Json::array(), guilds = Json::array();
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The number runs on from call to call, so a second seeding in the same test brings
            // new founders and does not reuse an earlier id.
            const std::string id = "Founder" + std::to_string(founders++);
            players.push_back({{"PlayFabId", id}, {"DisplayName", id}});
            guilds.push_back({{"GroupName", names[i]}, {"Members", Json::array({id})}});
        }
        server->Seed({{"players", players}, {"guilds", guilds}});
    }

    int founders = 0;
    std::string me;
    GuildView* view = nullptr;
    // Indexed by tab; entry 3 is null.
    CountingGuildTab* counting[5] = {};
    GuildSettingsTab* settings = nullptr;
    GuildInitTab* entry = nullptr;
    CreateGuildTab* create = nullptr;
    GuildJoinTab* join = nullptr;
    GuildEmblem* emblem = nullptr;
    engine::ui::UIInput* input = nullptr;
    engine::ui::UILabel* nameLabel = nullptr;
    engine::GameObject* entryButtons = nullptr;
    engine::GameObject* editButton = nullptr;
};

TEST_F(GuildViewTest, WithoutAGuildOnlyRatingAndMyGuildActAndMyGuildLeadsToTheEntryTab) {
    OpenWithoutGuild();
    EXPECT_EQ((std::vector<bool>{Shown(0), Shown(1), Shown(2), Shown(3), Shown(4)}),
              (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(entryButtons->activeSelf()) << "create and join are offered";
    EXPECT_FLOAT_EQ(SelectorX(), 300.f) << "under button 3";
    EXPECT_EQ(Count("GetMyGuildAzure"), 1);

    // Button 3 is shown but leads to the entry tab, which is already open; 0 and 2 are hidden. The
    // view itself has to ignore all three clicks, and the request count must stay at 1.
    Click(3);
    Click(0);
    Click(2);
    EXPECT_EQ(view->CurTab(), GuildView::InitialTab) << "nothing changes";
    EXPECT_EQ(Count("GetMyGuildAzure"), 1);

    Click(1);
    EXPECT_EQ(view->CurTab(), 1);
    EXPECT_TRUE(TabShown(1));
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    Frames(20, 0.05f);
    EXPECT_FLOAT_EQ(SelectorX(), 100.f);

    // Without a guild, button 3 leads back to the entry tab instead of tab 3, so the current tab
    // is InitialTab again and tab 1 gets its DeInit.
    Click(3);
    Settle();
    Frames(20, 0.05f);
    EXPECT_EQ(view->CurTab(), GuildView::InitialTab);
    EXPECT_FALSE(TabShown(1));
    EXPECT_EQ(counting[1]->deInits, 1);
    EXPECT_EQ(Count("GetMyGuildAzure"), 2) << "the entry tab asks anew";
    EXPECT_FLOAT_EQ(SelectorX(), 300.f);
}

TEST_F(GuildViewTest, WithAGuildAndNoTaskSetTheCardOpensAndTheLeaderMayEdit) {
    // The guild is founded and the answer let in before the window opens, so the entry tab's
    // question finds it.
    GuildsController::Instance()->CreateGuild("Lamplighters", "{}", nullptr, nullptr);
    Settle();
    // The player has a guild by now, so in spite of the helper's name the answer takes the window
    // on from the entry tab to the card.
    OpenWithoutGuild();
    EXPECT_EQ(view->CurTab(), static_cast<int>(GuildView::GuildCategories::MyGuild));
    EXPECT_TRUE(TabShown(3));
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    for (int b = 0; b < 5; ++b) EXPECT_TRUE(Shown(b)) << b;
    EXPECT_EQ(nameLabel->text(), "Lamplighters");
    EXPECT_FALSE(nameLabel->supportEncoding()) << "a guild's name is shown as typed";
    EXPECT_TRUE(editButton->activeSelf()) << "the founder leads";

    // Clicking the current tab's button reloads nothing.
    Click(3);
    // The one request is the one made on opening.
    EXPECT_EQ(Count("GetMyGuildAzure"), 1);
}

TEST_F(GuildViewTest, AMemberWhoDoesNotLeadSeesNoEditButton) {
    // The seeded founder leads this guild, so the player who joins it below is a plain member.
    SeedGuilds({"Others"});
    GuildsController::Instance()->JoinGuild("Others", nullptr, nullptr);
    Settle();
    OpenWithoutGuild();
    ASSERT_TRUE(TabShown(3));
    EXPECT_FALSE(editButton->activeSelf());
}

TEST_F(GuildViewTest, LeavingShowsTheEntryTabAsTheCurrentTabAndSendsZeroPoints) {
    GuildsController::Instance()->CreateGuild("Passing", "{}", nullptr, nullptr);
    Settle();
    OpenWithoutGuild();
    ASSERT_EQ(view->CurTab(), 3);
    // Leaves only the requests that leaving sends for the search below.
    server->ClearRequests();
    settings->OnLeaveClick();
    EXPECT_FALSE(TabShown(3)) << "hidden before the answer";
    Settle();
    Frames(20, 0.05f);
    EXPECT_EQ(view->CurTab(), GuildView::InitialTab);
    EXPECT_TRUE(entry->gameObject()->activeSelf());
    EXPECT_EQ((std::vector<bool>{Shown(0), Shown(1), Shown(2), Shown(3), Shown(4)}),
              (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildData, nullptr);
    // Leaving may send several function calls, so the search takes a match anywhere among them.
    // The name is compared first, so the parameter is read only from calls of that function.
    const auto points = Bodies("ExecuteFunction");
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const Json& b) {
        return b.value("FunctionName", "") == "UpdateGuildRatingAzure" && b["FunctionParameter"] == 0;
    }));
    // Another tab and back: only one tab is shown at a time.
    Click(1);
    // Leaving opened the entry tab without a click on a button, so this checks that the view knows
    // it as the current tab and hides it when another is chosen.
    EXPECT_FALSE(entry->gameObject()->activeSelf());
    EXPECT_TRUE(TabShown(1));
}

TEST_F(GuildViewTest, AfterAnEditTheCardIsShownAgain) {
    GuildsController::Instance()->CreateGuild("Before", "{}", nullptr, nullptr);
    Settle();
    OpenWithoutGuild();
    settings->OnEditClick();
    EXPECT_TRUE(create->IsEdit());
    EXPECT_EQ(input->value(), "Before");
    input->SetValue("After");
    create->Save();
    Settle();
    // The first Settle lets in the answer to the save; the second gives time for whatever that
    // answer sets off before the card is checked. The other tests that settle twice do so for the
    // same reason.
    Settle();
    EXPECT_EQ(view->CurTab(), 3);
    EXPECT_TRUE(TabShown(3)) << "the current tab comes back";
    EXPECT_EQ(nameLabel->text(), "After");
}

TEST_F(GuildViewTest, FoundingProposesAFreeNameMadeFromTheDisplayNameOrThePlayerId) {
    // One round of founding: the names already taken, and the proposal and number of name checks
    // expected from them.
    struct Case {
        const char* name;
        std::string displayName;  // "" keeps none
        int taken;                // names taken: the base alone, then with 1, 2, ...
        std::string suffix;
        int checks;
    };
    // The display name comes last: once set, it is the base of every proposal.
    for (const Case& c : {Case{"no display name", "", 1, "1", 2},
                          Case{"every proposal taken", "", 25, "19", CreateGuildTab::MaxNameChecks},
                          Case{"a display name taken alone and with 1", "Skipper", 2, "2", 3}}) {
        if (!c.displayName.empty()) {
            Backend()->SetUserDisplayName(c.displayName, nullptr, nullptr);
            Settle();
        }
        const std::string base = c.displayName.empty() ? me : c.displayName;
        std::vector<std::string> names;
        // For 2 taken names this gives Skipper and Skipper1, so the third check finds Skipper2
        // free. With 25 taken they run up to the base with 24, so the search gives up at its limit
        // and leaves the last name it tried, the base with 19, although that is taken too.
        for (int i = 0; i < c.taken; ++i) names.push_back(i == 0 ? base : base + std::to_string(i));
        SeedGuilds(names);
        // The count below is to hold this round's checks alone, without those of the earlier
        // rounds.
        server->ClearRequests();
        create->gameObject()->SetActive(true);
        create->InitForCreate();
        Settle();
        EXPECT_EQ(input->value(), base + c.suffix) << c.name;
        EXPECT_EQ(Count("CheckGuildNameAzure"), c.checks) << c.name;
        EXPECT_FALSE(create->IsEdit());
        EXPECT_NE(emblem->Data().FillColor1, emblem->Data().FillColor2) << "a random emblem";
    }
}

TEST_F(GuildViewTest, ARefusedSaveKeepsTheCreateTabAndAGoodOneFoundsTheGuild) {
    SeedGuilds({"Taken"});
    create->gameObject()->SetActive(true);
    create->InitForCreate();
    Settle();
    // Replaces the free name that InitForCreate proposed, so that the server has to refuse the
    // save.
    input->SetValue("Taken");
    create->Save();
    Settle();
    EXPECT_TRUE(create->gameObject()->activeSelf()) << "the player may change the name and save again";
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildData, nullptr);
    // Saves again from the same tab without a new InitForCreate, as a player would after a
    // refusal.
    input->SetValue("Fresh");
    create->Save();
    Settle();
    Settle();
    EXPECT_FALSE(create->gameObject()->activeSelf());
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildName(), "Fresh");
    EXPECT_EQ(view->CurTab(), 3);
}

TEST_F(GuildViewTest, ARefusedJoinStaysInTheListAndAnAcceptedOneLeadsToTheCard) {
    // With a limit of 1 the founder alone fills the guild, so the join must be refused.
    server->Seed({{"guildSettings", {{"MemberLimit", 1}}}});
    SeedGuilds({"Full"});
    // The tabs are switched by hand here, so the test starts with the join tab open and the entry
    // tab hidden.
    entry->gameObject()->SetActive(false);
    join->gameObject()->SetActive(true);
    // Only the name is filled in, so the join has to work from the name alone.
    auto full = std::make_shared<GuildData>();
    full->GroupName = "Full";
    join->Join(full);
    Settle();
    EXPECT_TRUE(join->gameObject()->activeSelf());
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildData, nullptr);

    // Raising the limit makes room in the same guild, so the same call with the same data now
    // succeeds.
    server->Seed({{"guildSettings", {{"MemberLimit", 30}}}});
    join->Join(full);
    Settle();
    Settle();
    EXPECT_FALSE(join->gameObject()->activeSelf());
    EXPECT_EQ(view->CurTab(), 3);
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildName(), "Full");
}

}  // namespace
