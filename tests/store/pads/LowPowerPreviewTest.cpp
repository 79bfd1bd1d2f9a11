// The low-energy window over a location's preview: a watched video gives the start's cost, which the start
// spends again through its own path, so the launch finds the energy where it was before the video.
#include <gtest/gtest.h>

#include "core/startup/InstancesManager.h"
#include "gui/windows/WindowsManager.h"
#include "ho/launch/LaunchTestSupport.h"
#include "ho_ui/windows/HOPreviewWindowController.h"
#include "player/PlayerInfoModel.h"
#include "player/economy/StoreHooks.h"
#include "store/pads/LowPowerView.h"

namespace {

class LowPowerPreviewTest : public qmtest::LaunchWorld {
protected:
    LowPowerPreviewTest() {
        UseRealWindows();
        StoreHooks::videoAdsAvailable = [] { return true; };
        StoreHooks::showRewardedVideo = [](const std::string&, std::function<void(bool)> done) { done(true); };
    }
    ~LowPowerPreviewTest() override {
        StoreHooks::videoAdsAvailable = savedAvailable_;
        StoreHooks::showRewardedVideo = savedVideo_;
    }

private:
    decltype(StoreHooks::videoAdsAvailable) savedAvailable_ = StoreHooks::videoAdsAvailable;
    decltype(StoreHooks::showRewardedVideo) savedVideo_ = StoreHooks::showRewardedVideo;
};

TEST_F(LowPowerPreviewTest, AWatchedVideoPaysTheStartWhichSpendsItAgainBeforeTheLaunch) {
    auto location = Location("Greenhouse");
    auto* preview = HOPreviewWindowController::ShowPreviewWindow(location);
    Frames(30);
    ASSERT_NE(preview, nullptr);
    location->GameType = ::GameType::MiniGame;  // no bundle to look for
    auto profile = preview->PlayerInfoModel;
    ASSERT_GT(preview->energyPrice, 0);
    ASSERT_EQ(preview->GetEnergyCost(), preview->energyPrice);
    const int energy = preview->energyPrice - 1;
    const int cost = preview->GetEnergyCost();
    profile->SetEnergy(energy);
    preview->StartScene();
    Frames(30);
    LowPowerView* low = nullptr;
    for (auto* v : InstancesManager::WindowsManager()->VisibleViews())
        if (auto* w = dynamic_cast<LowPowerView*>(v)) low = w;
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->Parent.Get(), preview);
    std::vector<int> seen;
    const auto watch = profile->OnEnergyChanged.Add([&] { seen.push_back(profile->Energy()); });
    low->OnAdsButton();
    Frames(120);  // the spending count-down, then the launch
    profile->OnEnergyChanged.Remove(watch);
    // The test world has no scene to load: the launch is refused and gives the spent energy back, after the
    // start had spent it down to where it was before the video.
    EXPECT_EQ(log_.Count("Launching scene failed: Greenhouse"), 1) << "the start ran once";
    EXPECT_EQ(seen, (std::vector<int>{energy + cost, energy, energy + cost}));
    location->GameType = ::GameType::HO;
}

}  // namespace
