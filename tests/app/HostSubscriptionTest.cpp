// The subscription bought from the shop's top Offers tab in the running game: the paying side completes the
// order, the bought window lists the pack's content, and the save holds the content once and the running
// subscription amulet.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/AmuletItemModel.h"
#include "player/PlayerInfoModel.h"
#include "player/PlayerInfoModifiers.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

std::size_t SubscriptionCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace

TEST(HostSubscription, TheShopsSubscriptionIsBoughtListedAndGrantedOnce) {
    qmtest::TempDir data;
    const std::string shot = data / "subscription.png";
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--payments",
                                 "complete", "--seconds", "20", "--script",
                                 qmtest::FixturePath("scripts/subscription_buy.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(SubscriptionCount(log, "Purchase complete: SKU: SubscriptionV2"), 1u) << log;
    EXPECT_TRUE(Has(log, "Window created: BoughtWindow_BoughtSubscriptionWindow")) << log;
    EXPECT_GT(engine::files::Size(shot), 0);
    const std::string save = data / "Saves/game.sav";
    int coins = -1, crystals = -1;
    bool amuletRuns = false;
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        auto amulet = state.GetModel<AmuletItemModel>("Items.Amulets.Patron");
        if (!info || !amulet) return false;
        coins = info->Coins();
        crystals = info->Crystals();
        const auto modifiers = info->GetDynamicModelData<PlayerInfoModifiers>(PlayerInfoModifiers::DataTypeName);
        amuletRuns = modifiers && modifiers->GetModifier(amulet.get()) != nullptr;
        return true;
    }));
    // A new player's 500 coins and 25 crystals, with the pack's 1,000 and 30 once.
    EXPECT_EQ(coins, 1500);
    EXPECT_EQ(crystals, 55);
    EXPECT_TRUE(amuletRuns) << "the subscription's amulet runs";
}
