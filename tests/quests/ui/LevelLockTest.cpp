/*
 * Drives a LevelLock through changes of the player's level and checks when its button is active
 * and which UIGrid it ends up holding. The fixture starts a world with a single root quest, and
 * ToLevel moves the level through experience, so the lock hears of the change by OnLevelChanged.
 */
#include "quests/ui/LevelLock.h"

#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "platform/ui/layout/UIGrid.h"

namespace {

class LevelLockTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        Load(questtest::Record("Root", R"({"name":"Root"})"));
        Start();
    }
    std::shared_ptr<PlayerInfoModel> Info() { return PlayerController::Instance()->PlayerInfo(); }
    void ToLevel(int level) { Info()->SetExperience(Info()->Settings()->GetXPForLevel(level)); }
};

// A lock in a row of buttons: hidden below its level, shown at it with the nearest grid re-laid, however often
// it was enabled meanwhile.
TEST_F(LevelLockTest, HiddenBelowMinLevelAndShownWithItsGridReLaidOnReachingIt) {
    ToLevel(4);
    ASSERT_EQ(Info()->Level(), 4);
    auto* row = engine::GameObject::Create("Row");
    auto* grid = row->AddComponent<engine::ui::UIGrid>();
    auto* holder = engine::GameObject::Create("Holder");  // the grid is not the direct parent
    holder->transform()->SetParent(row->transform());
    auto* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(holder->transform());
    // Others may be subscribed already, so the count is held against this baseline and not against
    // 1.
    const auto before = Info()->OnLevelChanged.Count();
    auto* lock = button->AddComponent<LevelLock>();
    lock->MinLevel = 5;
    lock->Init();
    lock->Init();  // a second enable
    EXPECT_EQ(Info()->OnLevelChanged.Count(), before + 1) << "subscribed once";
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(lock->grid.Get(lock), grid) << "the nearest grid among the parents";
    Step();
    // Cleared after a frame has run, so that a true flag at the end comes from the level change
    // and not from building the row.
    grid->SetRepositionNow(false);

    int heard = 0;
    Info()->OnLevelChanged.Add([&] { ++heard; });
    ToLevel(5);
    ASSERT_GT(heard, 0);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(grid->RepositionNow()) << "re-laid";
}

TEST_F(LevelLockTest, AGridSetInTheTemplateWinsAndAReachedLevelShowsAtOnce) {
    ToLevel(5);
    auto* own = engine::GameObject::Create("Own")->AddComponent<engine::ui::UIGrid>();
    auto* row = engine::GameObject::Create("Row");
    row->AddComponent<engine::ui::UIGrid>();
    auto* button = engine::GameObject::Create("Button");
    button->transform()->SetParent(row->transform());
    auto* lock = button->AddComponent<LevelLock>();
    lock->MinLevel = 5;
    // Set before Init, which would otherwise search the parents and find the grid on Row.
    lock->grid.Set(own);
    lock->Init();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(lock->grid.Get(lock), own);
}

}  // namespace
