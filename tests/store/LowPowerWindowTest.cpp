// The low-energy window opened from the monster window: a watched video adds the energy the attack lacks and
// closes the window; an unwatched one adds nothing.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "gui/windows/WindowsManager.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/LowPowerWindowController.h"
#include "town/npc/NPCWindowView.h"

namespace {

// Opens the low-energy window through the hook that NPCWindowView calls and plays its video
// button. The fixture swaps the store's video hooks for ones that answer at once with the value of
// watched, so a test picks the outcome before it clicks.
class LowPowerWindowTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
        StoreHooks::videoAdsAvailable = [] { return true; };
        StoreHooks::showRewardedVideo = [this](const std::string&, std::function<void(bool)> done) { done(watched); };
    }
    void TearDown() override {
        // The hooks are static and one of them captures this fixture, so they must be put back
        // before it is destroyed.
        StoreHooks::videoAdsAvailable = savedAvailable_;
        StoreHooks::showRewardedVideo = savedVideo_;
        TownFixture::TearDown();
    }
    // Returns null when no low-energy window is among the visible ones after 30 frames.
    LowPowerWindowController* Open(int missing) {
        NPCWindowView::openLowEnergy(nullptr, missing);
        Frames(30);
        for (auto* v : wm->VisibleViews())
            if (auto* w = dynamic_cast<LowPowerWindowController*>(v)) return w;
        return nullptr;
    }
    bool watched = true;

private:
    // Initialised while the fixture is constructed, before SetUp replaces the hooks, so these hold
    // the earlier values.
    decltype(StoreHooks::videoAdsAvailable) savedAvailable_ = StoreHooks::videoAdsAvailable;
    decltype(StoreHooks::showRewardedVideo) savedVideo_ = StoreHooks::showRewardedVideo;
};

TEST_F(LowPowerWindowTest, AWatchedVideoAddsTheEnergyTheAttackLacks) {
    ASSERT_TRUE(NPCWindowView::openLowEnergy) << "installed by the store";
    const auto& info = PlayerController::Instance()->PlayerInfo();
    const int energy = info->Energy();
    // The unwatched try comes first, because a watched video closes the window.
    watched = false;
    auto* window = Open(7);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->missingEnergy, 7);
    window->OnVideoClick();
    Frames(60);
    EXPECT_EQ(info->Energy(), energy) << "a video left unwatched adds nothing";

    watched = true;  // the window stays for another try
    window->OnVideoClick();
    Frames(60);
    EXPECT_EQ(info->Energy(), energy + 7);
    for (auto* v : wm->VisibleViews()) EXPECT_EQ(dynamic_cast<LowPowerWindowController*>(v), nullptr) << "closed";
}

}  // namespace
