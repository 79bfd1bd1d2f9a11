// The guild window of the shipped template, opened through its starter against a local game server and
// played by clicks on the template's buttons: the starter's bindings and the template's paths together.
#include <gtest/gtest.h>

#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIButton.h"
#include "social/friends/FriendsWindowFixture.h"
#include "social/guilds/GuildStarter.h"
#include "social/guilds/GuildTabs.h"
#include "tutorial/hints/GuildsTutorial.h"

namespace {

// Plays the guild window the way a player does. Open shows it through GuildStarter, Click raises
// OnClick on the object found at a template path, and the tests then read the tabs, the controller
// and the server's state. Open and Click both settle and run frames before they return, so a test
// can check results right after them. Template paths and the view's own indexes must agree, since
// the tests use both for the same objects.
class GuildWindowTemplateTest : public friendswindowtest::FriendsWindowFixture {
protected:
    GuildWindowTemplateTest() { me = Start({}); }
    // The cast gives null when the starter returns no window or one of another type, so each test
    // asserts on the result before using it.
    GuildView* Open() {
        auto* v = dynamic_cast<GuildView*>(GuildStarter::ShowWindow(nullptr));
        Settle();
        Frames(30, 0.05f);
        return v;
    }
    // Returns void because ASSERT_NE needs it. A missing path ends only this helper, and the
    // calling test runs on to its next check.
    void Click(GuildView* v, const std::string& path) {
        auto* t = v->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        engine::ui::UIEventListener::Get(t->gameObject())->OnClick();
        // Settling twice leaves room for a request that the first answer sets off.
        Settle();
        Settle();
        Frames(10, 0.05f);
    }
    // The founder is seeded with the guild because Members names players by id.
    void SeedGuild(const std::string& name) {
        server->Seed({{"players", Json::array({{{"PlayFabId", "Founder0"}, {"DisplayName", "Founder0"}}})},
                      {"guilds", Json::array({{{"GroupName", name}, {"Members", Json::array({"Founder0"})}}})}});
    }
    // Null means either that the path leads nowhere or that the object there lacks the component.
    template <class T>
    static T* Part(GuildView* v, const std::string& path) {
        auto* t = v->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // The player's id from Start, compared with the member id the server stores for a founded
    // guild.
    std::string me;
};

TEST_F(GuildWindowTemplateTest, TheTemplateGivesTheViewItsSixTabsFiveButtonsAndTheTabsTheirParts) {
    auto* v = Open();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->tabs.size(), 6u);
    ASSERT_EQ(v->buttons.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        auto* b = v->buttons[static_cast<std::size_t>(i)].Get(v);
        ASSERT_NE(b, nullptr) << i;
        // Paths such as Body/Buttons/3 rely on this match between name and index.
        EXPECT_EQ(b->name(), std::to_string(i)) << "buttons are named by their index";
    }
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NE(v->tabs[i].Get(v), nullptr) << i;
    EXPECT_NE(v->tabs[GuildView::InitialTab].Get(v)->GetComponent<GuildInitTab>(), nullptr);
    // Tab 3 is the guild card, the index the other tests expect from CurTab() after founding or
    // joining.
    auto* card = v->tabs[3].Get(v)->GetComponent<GuildSettingsTab>();
    ASSERT_NE(card, nullptr);
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             card->guildNameLabel.Get(card), card->membersLabel.Get(card), card->guildEmblem.Get(card),
             card->createGuildTab.Get(card), card->guildInitTab.Get(card), card->guildView.Get(card)})
        EXPECT_NE(part, nullptr);
    EXPECT_NE(card->editGuildButton.Get(card), nullptr);
    auto* create = Part<CreateGuildTab>(v, "Body/Tabs/Create");
    ASSERT_NE(create, nullptr);
    EXPECT_NE(create->guildNameInput.Get(create), nullptr);
    EXPECT_NE(create->guildEmblem.Get(create), nullptr);
    auto* join = Part<GuildJoinTab>(v, "Body/Tabs/Join");
    ASSERT_NE(join, nullptr);
    EXPECT_NE(join->joinLineTemplate.Get(join), nullptr);
    EXPECT_NE(join->loadableScroll.Get(join), nullptr);
    EXPECT_NE(v->guildsTutorial.Get(v), nullptr);
    EXPECT_NE(v->selector.Get(v), nullptr);
}

TEST_F(GuildWindowTemplateTest, ClicksFoundAGuildUnderTheProposedNameAndTheCardShowsIt) {
    auto* v = Open();
    ASSERT_NE(v, nullptr);
    // Without a guild only buttons 1 and 3 are shown. Comparing whole vectors makes a failure
    // print all five states.
    EXPECT_EQ((std::vector<bool>{Shown(v, "Body/Buttons/0"), Shown(v, "Body/Buttons/1"), Shown(v, "Body/Buttons/2"),
                                 Shown(v, "Body/Buttons/3"), Shown(v, "Body/Buttons/4")}),
              (std::vector<bool>{false, true, false, true, false}));
    EXPECT_TRUE(Shown(v, "Body/Tabs/Entry/CreateAndJoin"));

    Click(v, "Body/Tabs/Entry/CreateAndJoin/Create");
    ASSERT_TRUE(Shown(v, "Body/Tabs/Create"));
    auto* input = Part<engine::ui::UIInput>(v, "Body/Tabs/Create/Name");
    ASSERT_NE(input, nullptr);
    // Nothing is typed: the field already holds a name, which is kept here to be found again on
    // the card and on the server.
    const std::string proposed = input->value();
    EXPECT_FALSE(proposed.empty());
    auto* emblem = Part<GuildEmblem>(v, "Body/Tabs/Create/Emblem");
    const int before = emblem->Data().Background;
    Click(v, "Body/Tabs/Create/EmblemRows/Background/Next");
    // The modulo covers the wrap: from BackgroundsCount - 1 the next background is 0.
    EXPECT_EQ(emblem->Data().Background, (before + 1) % GuildEmblem::BackgroundsCount) << "the arrows step the emblem";

    Click(v, "Body/Tabs/Create/Save");
    EXPECT_FALSE(Shown(v, "Body/Tabs/Create"));
    EXPECT_EQ(v->CurTab(), 3);
    EXPECT_TRUE(Shown(v, "Body/Tabs/MyGuild"));
    EXPECT_EQ(Part<engine::ui::UILabel>(v, "Body/Tabs/MyGuild/Name")->text(), proposed);
    EXPECT_TRUE(Shown(v, "Body/Tabs/MyGuild/Buttons/Edit")) << "the founder leads";
    int founded = 0;
    const Json state = server->State();
    // Each match adds one. The size test comes before the index, so Members[0] is read only when
    // there is exactly one member.
    for (const auto& [id, g] : state["guilds"].items())
        founded += g.value("GroupName", "") == proposed && g["Members"].size() == 1 && g["Members"][0]["Id"] == me;
    EXPECT_EQ(founded, 1) << "the server holds the guild with the player as its only member";

    Click(v, "Body/Tabs/MyGuild/Buttons/Leave");
    EXPECT_EQ(v->CurTab(), GuildView::InitialTab);
    EXPECT_TRUE(Shown(v, "Body/Tabs/Entry"));
}

TEST_F(GuildWindowTemplateTest, TheJoinListShowsASeededGuildAndItsRowJoinsIt) {
    // Seeded before the window opens, so the guild exists when the join list is requested.
    SeedGuild("Lantern Row");
    auto* v = Open();
    ASSERT_NE(v, nullptr);
    Click(v, "Body/Tabs/Entry/CreateAndJoin/Join");
    ASSERT_TRUE(Shown(v, "Body/Tabs/Join"));
    Frames(30, 0.05f);
    JoinGuildLine* row = nullptr;
    // A line may hold no guild, so the pointer is tested before the name is compared.
    for (auto* line : v->gameObject()->GetComponentsInChildren<JoinGuildLine>(false))
        if (line->Guild() && line->Guild()->GroupName == "Lantern Row") row = line;
    ASSERT_NE(row, nullptr) << "a row for the seeded guild";
    EXPECT_EQ(row->guildNameLabel.Get(row)->text(), "Lantern Row");
    // The row is found by its guild and not by a path, so its button is clicked directly, with the
    // same waits as in Click.
    engine::ui::UIEventListener::Get(row->joinButton.Get(row))->OnClick();
    Settle();
    Settle();
    Frames(10, 0.05f);
    EXPECT_EQ(GuildsController::Instance()->CurrentGuildName(), "Lantern Row");
    EXPECT_EQ(v->CurTab(), 3);
}

TEST_F(GuildWindowTemplateTest, TheJoinTabsBackButtonLeadsToTheEntryTab) {
    auto* v = Open();
    ASSERT_NE(v, nullptr);
    Click(v, "Body/Tabs/Entry/CreateAndJoin/Join");
    ASSERT_TRUE(Shown(v, "Body/Tabs/Join"));
    Click(v, "Body/Tabs/Join/Back");
    EXPECT_FALSE(Shown(v, "Body/Tabs/Join"));
    EXPECT_TRUE(Shown(v, "Body/Tabs/Entry"));
}

TEST_F(GuildWindowTemplateTest, TheHelpButtonShowsTheOverlay) {
    auto* v = Open();
    ASSERT_NE(v, nullptr);
    auto* help = v->guildsTutorial.Get(v);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->gameObject()->activeSelf());
    // Raises the button's own onClick and not the listener that Click uses. The overlay is active
    // as soon as Raise returns, so no frames are run.
    v->transform()->Find("Body/Help")->gameObject()->GetComponent<engine::ui::UIButton>()->onClick.Raise();
    EXPECT_TRUE(help->gameObject()->activeSelf());
}

}  // namespace
