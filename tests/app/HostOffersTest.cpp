// Smart offers in the running game, over a level-4 save (the chain's start level): the first offer of the
// chain starts and opens its window over the town; the scripted player closes it, taps the offer's pad and
// buys; the town's autoplay closes the window itself before its own steps.
#include <gtest/gtest.h>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "core/timers/Timer.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "player/InventoryModel.h"
#include "player/PlayerInfoModel.h"
#include "store/offers/SmartOffersModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

const std::string First = "WelcomeOffer";

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct OfferFacts {
    int coins = -1, crystals = -1, bulbs = -1;
    std::string current, lastPurchase;
    bool lifeTimer = false, delayTimer = false;
};

OfferFacts ReadOffers(const std::string& save) {
    OfferFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        const auto container = state.GetModel<SmartOffersModel>(SmartOffersModel::Path);
        if (!info || !inventory || !container) return false;
        f.coins = info->Coins();
        f.crystals = info->Crystals();
        const auto bulbs = inventory->GetInventoryItem("Items.HOTools.LightBulb");
        f.bulbs = bulbs ? bulbs->Count : 0;
        const auto data = container->Data();
        f.current = data ? data->CurrentOffer : "";
        f.lastPurchase = data ? data->LastExpensivePurchase : "";
        // The links say which of the offer's timers the save keeps.
        const auto& attached = container->AttachedDynamicData();
        f.lifeTimer = attached && attached->ContainsDataType(TimerLinkData::DataTypeName + "SmartOffer_" + First);
        f.delayTimer =
            attached && attached->ContainsDataType(TimerLinkData::DataTypeName + "SmartOffer_" + First + "_Delay");
        return true;
    });
    return f;
}

// Level 4, right at the chain's start level.
void MakeOfferFixture(const std::string& dir) {
    std::string why;
    ASSERT_TRUE(MakeProgressFixture(dir, 2, why, 5)) << why;
}

}  // namespace

TEST(HostOffers, TheScriptedPlayerClosesTheOfferTapsItsPadAndBuysItOnce) {
    qmtest::TempDir data;
    MakeOfferFixture(data.path());
    const OfferFacts before = ReadOffers(data / "Saves/game.sav");
    ASSERT_GE(before.coins, 0);
    EXPECT_FALSE(before.lifeTimer || before.delayTimer) << "the fixture's runs were below the start level";
    const std::string shot = data / "offer.png";
    // The town's frames count from 91: the offer's window is on show a second later.
    const HostRun run = RunHost(
        {"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--payments", "complete", "--seconds", "20",
         "--script", qmtest::FixturePath("scripts/offer_buy.json"), "--screenshot", shot, "--at-frame", "160"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Offer started: " + First)) << log;
    EXPECT_EQ(Occurrences(log, "Window created: SmartOffers_SmartOfferWindow"), 2u) << "at the start, then the pad";
    EXPECT_EQ(Occurrences(log, "Purchase complete: SKU: offer.welcome"), 1u) << log;
    EXPECT_TRUE(Has(log, "Offer completed: " + First));
    // A point of the window's cream body, where the town shows a roof.
    const auto picture = engine::image::LoadPng(shot);
    ASSERT_TRUE(picture);
    const std::size_t at = (static_cast<std::size_t>(435) * picture->width + 686) * 4;
    EXPECT_GT(picture->rgba[at], 220);
    EXPECT_GT(picture->rgba[at + 1], 200);
    EXPECT_GT(picture->rgba[at + 2], 160);

    const OfferFacts after = ReadOffers(data / "Saves/game.sav");
    EXPECT_EQ(after.coins, before.coins + 1500);
    EXPECT_EQ(after.crystals, before.crystals + 30);
    EXPECT_EQ(after.bulbs, before.bulbs + 3);
    EXPECT_EQ(after.lastPurchase, First);
    EXPECT_EQ(after.current, First);
    EXPECT_TRUE(after.delayTimer) << "the next offer waits for the positive way's delay";
    EXPECT_FALSE(after.lifeTimer);
}

TEST(HostOffers, TheTownsAutoplayClosesTheOfferWindowBeforeItsPlayAndTheNextRunShowsItAgain) {
    qmtest::TempDir data;
    MakeOfferFixture(data.path());
    const HostRun run = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--seconds", "60"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    const auto closed = log.find("Autoplay: closed the offer window of " + First);
    ASSERT_NE(closed, std::string::npos) << log;
    const auto sector = log.find("Autoplay: sector ", closed);
    EXPECT_NE(sector, std::string::npos) << "the sector is tapped after the close";
    EXPECT_LT(log.find("Autoplay: sector "), log.find("Offer started: ")) << "the fixture's own runs tapped it too";
    EXPECT_NE(log.find("Autoplay: won Locations.Greenhouse", closed), std::string::npos) << log;

    // The play's quests brought level 5: its congratulation comes first in the next town, and is closed.
    const HostRun again = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "6",
                                   "--script", qmtest::FixturePath("scripts/close_congratulation.json")});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    const std::string next = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(next.substr(next.rfind("Starting Quillmere")), "Offer started: " + First)) << next;
}
