// The main interface's guild buttons: the messages button's level lock and alert, the guild button's
// loading mark until the login.
#include <gtest/gtest.h>

#include "online/friends/FriendsFixture.h"
#include "platform/ui/widgets/UIButton.h"
#include "player/PlayerInfoModel.h"
#include "social/guilds/GuildButtons.h"
#include "social/guilds/GuildsController.h"

namespace {

// The buttons are built object by object and their reference fields set before a frame runs, so
// each test runs Frames(1) before it first looks at a button's state.
class GuildButtonsTest : public friendstest::FriendsFixture {
protected:
    std::shared_ptr<PlayerInfoModel> Profile() {
        return CurrentGameState::Instance()->GetModel<PlayerInfoModel>(PlayerInfoModel::Path);
    }
    void ReachLevel(int level) {
        // Adds experience in steps of 5 until the level is reached. A player already at or above
        // the level keeps it, so a test has to ask for rising levels.
        auto p = Profile();
        for (int xp = p->Experience(); p->Level() < level; xp += 5) p->SetExperience(xp);
    }
    GuildMessagesButton* MessagesButton() {
        auto* go = engine::GameObject::Create("GuildMessages");
        go->AddComponent<engine::ui::UIButton>();
        auto* alert = engine::GameObject::Create("Alert");
        alert->transform()->SetParent(go->transform());
        auto* b = go->AddComponent<GuildMessagesButton>();
        b->alert.Set(alert);
        return b;
    }
};

TEST_F(GuildButtonsTest, TheMessagesButtonIsEnabledFromLevelFiveAndItsAlertFollowsTheUnseenFlag) {
    // Levels 4 and 5 lie on either side of the lock. Each round builds a new button after the
    // level is reached, so the state read is the one it starts with.
    for (const auto& [level, enabled] : std::vector<std::pair<int, bool>>{{1, false}, {4, false}, {5, true}}) {
        ReachLevel(level);
        auto* b = MessagesButton();
        Frames(1);
        EXPECT_EQ(b->GetComponent<engine::ui::UIButton>()->isEnabled(), enabled) << "level " << level;
    }
    auto* b = MessagesButton();
    Frames(1);
    auto* alert = b->alert.Get(b);
    EXPECT_FALSE(alert->activeSelf());
    // No frame runs between this call and the check, so the alert has to follow within the call
    // itself; the same holds for the reading below.
    GuildsController::Instance()->AddMessage(std::make_shared<GuildMessage>(), false);
    EXPECT_TRUE(alert->activeSelf());
    GuildsController::Instance()->GetMessages();
    EXPECT_FALSE(alert->activeSelf());
    // The next message comes without a frame in between, so the button must have stopped listening
    // by the time this returns.
    engine::GameObject::DestroyImmediate(b->gameObject());
    GuildsController::Instance()->AddMessage(std::make_shared<GuildMessage>(), false);  // no listener left
}

TEST_F(GuildButtonsTest, TheGuildButtonShowsItsLoadingMarkUntilTheLogin) {
    auto* go = engine::GameObject::Create("Guilds");
    auto* loading = engine::GameObject::Create("Loading");
    loading->transform()->SetParent(go->transform());
    // Hidden by hand first, so that finding it shown after the frame proves the button did it.
    loading->SetActive(false);
    auto* b = go->AddComponent<GuildsButton>();
    b->loadingGO.Set(loading);
    Frames(1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(LogIn());
    EXPECT_FALSE(loading->activeSelf());
}

}  // namespace
