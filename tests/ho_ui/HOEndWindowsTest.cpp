#include <gtest/gtest.h>

#include <string>

#include "core/startup/InstancesManager.h"
#include "core/startup/LevelsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/HOCompleteWindowViewController.h"
#include "ho_ui/HOFailWindowViewController.h"
#include "platform/engine/objects/GameObject.h"

namespace {

class HOEndWindowsTest : public qmtest::LaunchWorld {
protected:
    HOEndWindowsTest() { UseRealWindows(); }
    ~HOEndWindowsTest() override { LevelsManager::ResetForTests(); }
    std::string Label(ViewController* w, const char* path) {
        auto* t = w->transform()->Find(path);
        auto* label = t ? t->gameObject()->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // Closes the open end window; true when the launcher forgot it and asked for the map.
    bool CloseAndReturn() {
        auto* window = launcher->CompleteWindow.Get();
        if (!window) return false;
        InstancesManager::LevelsManager()->SetCurLevel(InstancesManager::LevelsManager()->GetLevel("HO"));
        window->Close();
        for (int i = 0; i < 120 && launcher->CompleteWindow; ++i) Frames(1);
        return !launcher->CompleteWindow && LevelsManager::IsLoading();
    }
};

}  // namespace

TEST_F(HOEndWindowsTest, CompleteWindowShowsThePlayAndLeadsToTheMap) {
    Mount("Harbour", 300);
    Play(120);
    launcher->CloseGameFromWin();
    auto* window = dynamic_cast<HOCompleteWindowViewController*>(launcher->CompleteWindow.Get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TypeInfo->GetGroup(), "HO");
    EXPECT_EQ(window->TypeInfo->GetName(), "HOCompleteWindow");
    EXPECT_EQ(window->Data.Points, 120);
    EXPECT_EQ(Label(window, "Body/Points"), "120");
    EXPECT_EQ(Label(window, "Body/Skill"), "420/" + std::to_string(window->Data.NextSkill));
    launcher->CloseGameFromFail();  // the window is open: no second end
    EXPECT_EQ(launcher->CompleteWindow.Get(), window);
    EXPECT_TRUE(CloseAndReturn());
}

TEST_F(HOEndWindowsTest, FailWindowShowsWhatWasKept) {
    Mount("Harbour", 300);
    Play(40);
    launcher->CloseGameFromFail();
    auto* window = dynamic_cast<HOFailWindowViewController*>(launcher->CompleteWindow.Get());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->TypeInfo->GetName(), "HOFailWindow");
    EXPECT_EQ(window->Data.LocationName, "Harbour");
    EXPECT_EQ(Label(window, "Body/Skill"), "300/" + std::to_string(window->Data.NextSkill));
    EXPECT_TRUE(CloseAndReturn());
}

TEST(HOEndWindowData, ZeroValues) {
    const HOCompleteWindowData complete;
    EXPECT_EQ((std::vector<int>{complete.ObjCount, complete.Points, complete.Level, complete.Skill, complete.NextSkill,
                                complete.Coins, complete.XP}),
              (std::vector<int>{0, 0, 1, 1, 2, 1, 1}));
    EXPECT_EQ(complete.TimeStr, "00:00");
    EXPECT_TRUE(complete.SectorName.empty() && complete.LocationName.empty() && !complete.CopyHOData &&
                complete.Rewards.empty() && complete.AdditionalRewards.empty());
    const HOFailWindowData fail;
    EXPECT_EQ((std::vector<int>{fail.ObjCount, fail.Skill, fail.NextSkill}), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(fail.SectorName.empty() && fail.LocationFullName.empty() && fail.LocationName.empty());
}
