// The two pads of the town: the energy over its maximum with a bar, the infinite-energy amulet's sign, the
// refill countdown, the spending count-down, the padded balances and the plus buttons' way to the bank.
#include <gtest/gtest.h>

#include "gui/town/TownTestSupport.h"
#include "gui/windows/WindowsManager.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "store/bank/BankWindowStarter.h"
#include "store/pads/EnergyPadViewController.h"
#include "store/pads/ResourcesPadViewController.h"

namespace {

using Price = ItemModel::PriceType;

// Opens the energy pad and the resources pad as windows through the window manager, then reads
// their labels, bars and active flags. A test gets its pads from the Pad helper, with or without
// plus buttons, changes the player's profile and checks what the pads show. The bank opener is a
// static hook shared by the whole process, so the fixture swaps in a recorder that notes the asked
// price kind, and puts the saved hook back on teardown.
class ResourcePadsTest : public towntest::TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        PlayerController::Instance()->Init();
        // The lambda captures the fixture, so it must not stay installed after the test. It
        // returns null, so no bank window comes up and a request leaves only its price kind in
        // banks.
        BankWindowStarter::showBank = [this](ViewController*, Price p) -> ViewController* {
            banks.push_back(p);
            return nullptr;
        };
    }
    void TearDown() override {
        // Put back before the base tears down, so that nothing run there can call into this
        // fixture's recorder.
        BankWindowStarter::showBank = savedBank_;
        TownFixture::TearDown();
    }
    // Gives null when the window was not created or its view is of another type, so callers check
    // the result. The two frames run in either case.
    template <class T>
    T* Pad(bool useButtons) {
        std::shared_ptr<IWindowStarter> starter;
        // The choice is made at compile time: a T other than the energy pad takes the resources
        // starter.
        if constexpr (std::is_same_v<T, EnergyPadViewController>)
            starter = std::make_shared<EnergyPadWindowStarter>(useButtons);
        else
            starter = std::make_shared<ResourcesPadWindowStarter>(useButtons);
        auto ref = wm->CreateWindow(nullptr, starter);
        auto* pad = ref ? dynamic_cast<T*>(ref->View()) : nullptr;
        if (pad) pad->Show();
        Frames(2);
        return pad;
    }
    static std::string Text(EnergyPadViewController* p) { return p->energyLabel.Get(p)->text(); }
    static float Bar(EnergyPadViewController* p) { return p->energyProgress.Get(p)->value(); }

    // Kept in the order of the requests, so a test can compare the whole sequence.
    std::vector<Price> banks;

private:
    // Read when the fixture is constructed, which is before SetUp replaces the hook.
    decltype(BankWindowStarter::showBank) savedBank_ = BankWindowStarter::showBank;
};

TEST_F(ResourcePadsTest, EnergyShowsOverTheLevelsMaximumAndTheInfiniteAmuletShowsItsSignUntilItEnds) {
    auto* pad = Pad<EnergyPadViewController>(true);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->OpenSound.empty() && pad->CloseSound.empty()) << "the pads open and close silently";
    const int max = Profile()->GetCurrentMaxEnergy();
    // With a maximum above 7 the bar stays below 1, so the full bar of the amulet can be told from
    // the ordinary one.
    ASSERT_GT(max, 7);
    Profile()->SetEnergy(7);
    // No frame runs after SetEnergy, so the label has to follow the change within the call.
    EXPECT_EQ(Text(pad), "7/" + std::to_string(max));
    EXPECT_FLOAT_EQ(Bar(pad), 7.f / static_cast<float>(max));

    // The demo's subscription amulet made the free-energy kind.
    auto amulet = state->GetModel<CoefficientAmuletModel>("Items.Amulets.Patron");
    ASSERT_TRUE(amulet);
    // The shared model is changed in place. The kind and the coefficient of -1 are set together
    // before the lookup below, which must then find this very amulet.
    amulet->Action = CoefficientAmuletModel::ChangeType::EnergyPrice;
    amulet->Coefficient = -1.f;
    ASSERT_EQ(EnergyPadViewController::GetInfiniteEnergyAmulet(), amulet);
    ASSERT_TRUE(PlayerController::Instance()->Modifiers()->UseAmulet(amulet));
    EXPECT_TRUE(EnergyPadViewController::IsInfiniteEnergySubscriptionActive());
    EXPECT_EQ(Text(pad), "∞");
    EXPECT_FLOAT_EQ(Bar(pad), 1.f);
    // This pad sees no change of the modifier, so the sign must come from its own opening.
    auto* second = Pad<EnergyPadViewController>(false);
    EXPECT_EQ(Text(second), "∞") << "a pad opened while it runs";

    PlayerController::Instance()->Modifiers()->GetModifier(amulet.get())->Stop();
    Frames(2);
    // The energy was still 7 underneath: stopping the modifier brings back the number and the
    // fraction.
    EXPECT_EQ(Text(pad), "7/" + std::to_string(max));
    EXPECT_FLOAT_EQ(Bar(pad), 7.f / static_cast<float>(max));
}

TEST_F(ResourcePadsTest, TheCountdownShowsOnlyOnAPadWithButtonsWhileEnergyIsBelowTheMaximum) {
    auto* with = Pad<EnergyPadViewController>(true);
    auto* without = Pad<EnergyPadViewController>(false);
    ASSERT_TRUE(with && without);
    EXPECT_TRUE(with->PlusButton.Get(with)->activeSelf());
    EXPECT_FALSE(without->PlusButton.Get(without)->activeSelf());
    // One below the maximum is the smallest gap that needs a refill.
    Profile()->SetEnergy(Profile()->GetCurrentMaxEnergy() - 1);
    Frames(70);
    ASSERT_TRUE(PlayerController::Instance()->EnergyTimer()) << "the refill runs";
    EXPECT_TRUE(with->energyTimerPad.Get(with)->activeSelf());
    EXPECT_FALSE(without->energyTimerPad.Get(without)->activeSelf());
    const std::string shown = with->energyTimer.Get(with)->text();
    // Compared with the timer's own text, with no frame in between, so both speak of the same
    // moment.
    EXPECT_EQ(shown, PlayerController::Instance()->EnergyTimer()->GetRemainingTimeString(false, true));
    EXPECT_NE(shown.find(':'), std::string::npos) << "minutes and seconds: " << shown;
}

TEST_F(ResourcePadsTest, SpendingCountsDownTruncatedOverASecondAndLeavesTheEnergyToTheCaller) {
    auto* pad = Pad<EnergyPadViewController>(true);
    ASSERT_NE(pad, nullptr);
    bool done = false;
    // No frame runs before the checks: the callback comes inside the call, and neither a count nor
    // an effect is started.
    pad->ShowHOEnergyConsuming(0, [&] { done = true; });
    EXPECT_TRUE(done) << "price 0 calls back at once";
    EXPECT_FALSE(pad->Consuming());
    EXPECT_FALSE(pad->effectInstance);

    Profile()->SetEnergy(40);
    const std::string max = "/" + std::to_string(Profile()->GetCurrentMaxEnergy());
    done = false;
    // Counts from 40 down to 40 - 12 = 28.
    pad->ShowHOEnergyConsuming(12, [&] { done = true; });
    EXPECT_TRUE(pad->effectInstance) << "the scene's effect plays";
    EXPECT_TRUE(pad->effectsPanel.Get(pad)->activeSelf());
    std::vector<std::string> shown;
    // Frames of 0.1 s: the value passes 30.8 and the like, shown as 30.
    for (int i = 0; i < 12 && !done; ++i) {
        // At most 12 frames of 0.1 s, so a count that never finishes ends the loop after 1.2 s and
        // fails the check on done.
        Frames(1, 0.1f);
        shown.push_back(Text(pad));
        if (!done) {
            EXPECT_EQ(Profile()->Energy(), 40) << "the pad never spends";
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(shown.back(), "28" + max);
    for (const auto& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
    EXPECT_FALSE(pad->effectInstance) << "the effect ends with the count";
    // Nine frames are 0.9 s, which leaves a frame of slack below the full second.
    EXPECT_GE(shown.size(), 9u) << "about one second";
}

TEST_F(ResourcePadsTest, BalancesArePaddedToFiveAndPlusButtonsOfAPadWithoutButtonsDoNothing) {
    // Leading spaces fill the text up to five characters: 5 gets four of them, 12345 none.
    for (auto [value, text] : {std::pair{5, "    5"}, {1234, " 1234"}, {12345, "12345"}, {0, "    0"}})
        EXPECT_EQ(ResourcesPadViewController::PaddedBalance(value), text) << value;
    auto* pad = Pad<ResourcesPadViewController>(true);
    auto* plain = Pad<ResourcesPadViewController>(false);
    ASSERT_TRUE(pad && plain);
    Profile()->SetCoins(1234);
    EXPECT_EQ(pad->coinsLabel.Get(pad)->text(), " 1234");
    EXPECT_FALSE(plain->coinsPlusButton.Get(plain)->activeSelf());
    // The handlers are called directly, past the hidden buttons, so they must themselves refuse on
    // a pad without buttons.
    plain->OnAddCoinsClick();
    plain->OnAddCrystalsClick();
    EXPECT_TRUE(banks.empty());
    pad->OnAddCoinsClick();
    pad->OnAddCrystalsClick();
    EXPECT_EQ(banks, (std::vector<Price>{Price::Coins, Price::Crystals}));

    // A top-level pad stays when asked to close; a child pad closes.
    pad->CloseSingle();
    // Pad passes a null parent, which makes this pad a top-level one.
    EXPECT_EQ(pad->State(), ViewController::WindowState::Visible);
}

}  // namespace
