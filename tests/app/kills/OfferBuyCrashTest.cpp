// The host's purchase of the visible smart offer killed (SIGKILL) at points from the offer's start to the save
// after the grant, then started again. Whatever save each leaves, the pack goes exactly with the chain's step:
// not granted and the offer still current without its delay, or granted once with the offer in its delay and
// the purchase recorded; never granted while the offer is still on show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "player/InventoryModel.h"
#include "store/offers/SmartOffersModel.h"
#include "support/TestSupport.h"

namespace {

using namespace hosttest;

const std::string kOffer = "WelcomeOffer";
constexpr int kPackBulbs = 3;  // the pack's bulbs: the town's airships bring coins, never bulbs

struct OfferChainFacts {
    bool loaded = false, life = false, delay = false;
    int bulbs = -1;
    std::string lastPurchase;
};

OfferChainFacts ReadOfferChain(const std::string& save) {
    OfferChainFacts f;
    f.loaded = WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto container = state.GetModel<SmartOffersModel>(SmartOffersModel::Path);
        if (!inventory || !container) return false;
        const auto bulbs = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        f.bulbs = bulbs ? bulbs->Count : 0;
        const auto data = container->Data();
        f.lastPurchase = data ? data->LastExpensivePurchase : "";
        const auto& attached = container->AttachedDynamicData();
        f.life = attached && attached->ContainsDataType(TimerLinkData::DataTypeName + "SmartOffer_" + kOffer);
        f.delay =
            attached && attached->ContainsDataType(TimerLinkData::DataTypeName + "SmartOffer_" + kOffer + "_Delay");
        return true;
    });
    return f;
}

// The grant and the chain's step go together.
void ExpectConsistent(const OfferChainFacts& s, int bulbsBefore, const std::string& at) {
    ASSERT_TRUE(s.loaded) << at << ": the save did not load";
    ASSERT_TRUE(s.bulbs == bulbsBefore || s.bulbs == bulbsBefore + kPackBulbs) << at << ": bulbs " << s.bulbs;
    if (s.bulbs == bulbsBefore + kPackBulbs) {
        EXPECT_TRUE(s.delay) << at << ": granted, so the offer is in its delay";
        EXPECT_FALSE(s.life) << at << ": granted and still on show";
        EXPECT_EQ(s.lastPurchase, kOffer) << at;
    } else {
        EXPECT_FALSE(s.delay) << at << ": in its delay without the grant";
        EXPECT_EQ(s.lastPurchase, "") << at;
    }
}

}  // namespace

TEST(OfferBuyCrash, AKilledOfferPurchaseGrantsThePackExactlyWithTheChainsStep) {
    qmtest::TempDir base;
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(base.path(), 2, why, 5)) << why;  // level 4: the chain's start level
    const OfferChainFacts before = ReadOfferChain(base / "Saves/game.sav");
    ASSERT_TRUE(before.loaded);
    const std::vector<std::string> args{
        "--autoplay", "--town-only", "--payments", "complete", "--verbose",
        "--fast",     "--seconds",   "9",          "--script", qmtest::FixturePath("scripts/offer_buy.json")};
    const std::string started = "Offer started: " + kOffer;
    const auto run = [&](const qmtest::TempDir& dir, double killAfter) {
        return WatchCopy(base.path(), dir.path(), args, started, killAfter);
    };

    qmtest::TempDir whole;
    const WatchedRun ref = run(whole, -1);
    ASSERT_EQ(ref.marks, 1);
    const OfferChainFacts after = ReadOfferChain(whole / "Saves/game.sav");
    ASSERT_EQ(after.bulbs, before.bulbs + kPackBulbs);
    ExpectConsistent(after, before.bulbs, "the whole run");

    // The kill points spread over the offer's window, the purchase, its grant and the save at quit.
    KillTally kills;
    for (const double delay : SpreadKillDelays(ref.afterLast, 4, 99)) {
        qmtest::TempDir dir;
        const WatchedRun killed = run(dir, delay);
        const std::string at = "killed " + std::to_string(static_cast<int>(delay)) + " ms after the offer started";
        kills.Add(killed.killed, at);
        ExpectConsistent(ReadOfferChain(dir / "Saves/game.sav"), before.bulbs, at);
        // The next start settles a paid order the save did not hear of, in step with the chain.
        const HostRun restart =
            RunHost({"--data-dir", dir.path(), "--fast", "--autoplay", "--town-only", "--seconds", "6"});
        ASSERT_EQ(restart.exitCode, 0) << at << restart.out << restart.err;
        ExpectConsistent(ReadOfferChain(dir / "Saves/game.sav"), before.bulbs, at + ", then started again");
    }
    kills.Report("between the offer's start and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell after the run had ended";
}
