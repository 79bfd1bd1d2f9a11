// The host's --use-item run on the demo's always-winning scratch card, whole and killed part-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/InventoryModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModel.h"
#include "player/drops/DropData.h"
#include "support/TestSupport.h"

namespace {

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

const std::string kCard = "Items.ScratchCards.CoinCard";

// What a save holds of the card and of one prize: in the inventory or purse, and as saved drops.
struct CardFacts {
    int cards = -1;
    int held = 0;     // the prize item in the inventory, or the purse's coins or crystals
    int pending = 0;  // the prize waiting as saved drops
};

CardFacts ReadCard(const std::string& save, const std::string& prize) {
    CardFacts f;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto inventory = state.GetModel<InventoryModel>(InventoryModel::Path);
        if (!inventory) return false;
        const auto card = inventory->GetInventoryItem(kCard);
        f.cards = card ? card->Count : 0;
        if (const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) {
            if (prize == PlayerController::CoinsResource) f.held = info->Coins();
            if (prize == "Items.Resources.Crystals") f.held = info->Crystals();
        }
        if (const auto entry = inventory->GetInventoryItem(prize)) f.held = entry->Count;
        const auto drops = state.GenericDataStorage()->GetData<Drops>(Drops::DataTypeName);
        if (drops)
            for (const auto& d : drops->DropItems)
                if (d && d->Name == prize) f.pending += d->Count;
        return true;
    });
    return f;
}

std::vector<std::string> UseCard(const std::string& dir) {
    return {"--data-dir", dir, "--fast", "--seconds", "40", "--autoplay", "--use-item", kCard, "--seed", "5"};
}

// The prize and count of the won line, from the log.
bool WonLine(const std::string& log, std::string& prize, int& count) {
    const std::string line = "Autoplay: scratch card won ";
    const auto at = log.find(line);
    if (at == std::string::npos) return false;
    const auto x = log.find(" x", at + line.size());
    if (x == std::string::npos) return false;
    prize = log.substr(at + line.size(), x - at - line.size());
    count = std::atoi(log.c_str() + x + 2);
    return count > 0;
}

}  // namespace

TEST(HostRun, UsingTheWinningScratchCardSpendsOneAndGrantsItsPrize) {
    qmtest::TempDir base, dir;
    // The same start without the card's use tells what the prize adds to.
    const HostRun still =
        RunHost({"--data-dir", base.path(), "--fast", "--seconds", "40", "--autoplay", "--town-only"});
    ASSERT_EQ(still.exitCode, 0) << still.out << still.err;
    const HostRun run = RunHost(UseCard(dir.path()));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(dir / "output.log").value_or("");
    std::string prize;
    int count = 0;
    ASSERT_TRUE(WonLine(log, prize, count)) << log;
    const auto before = ReadCard(base / "Saves/game.sav", prize);
    const auto after = ReadCard(dir / "Saves/game.sav", prize);
    EXPECT_EQ(before.cards, 2);
    EXPECT_EQ(after.cards, 1) << "one card spent";
    EXPECT_EQ(after.held + after.pending, before.held + before.pending + count) << prize << " granted once";
}

// Killed at random moments from the card's use to the save after its prize, the next start holds the card
// spent at most once and the prize at most once; a spent card always comes with its prize.
TEST(HostRun, KilledWhileAScratchCardIsPlayedTheCardAndItsPrizeGoTogether) {
    qmtest::TempDir base;
    const HostRun still =
        RunHost({"--data-dir", base.path(), "--fast", "--seconds", "40", "--autoplay", "--town-only"});
    ASSERT_EQ(still.exitCode, 0) << still.out << still.err;
    std::string prize;
    int count = 0;
    {
        qmtest::TempDir whole;
        const HostRun run = RunHost(UseCard(whole.path()));
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        ASSERT_TRUE(WonLine(engine::files::ReadAll(whole / "output.log").value_or(""), prize, count));
    }
    // The kills spread over the span from the card's use to the end of a watched run: an optimised build ends
    // it far sooner than a sanitizer build.
    double span = 2500;
    {
        qmtest::TempDir timed;
        auto args = UseCard(timed.path());
        args.push_back("--verbose");
        const auto ref = hosttest::WatchHost(args, "Autoplay: used " + kCard, "Autoplay: no score line ", 1, -1);
        ASSERT_EQ(ref.marks, 1);
        if (ref.afterLast > 0) span = std::min(span, ref.afterLast);
    }
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> delay(0, span);
    int killed = 0;
    hosttest::KillTally kills;
    for (int i = 0; i < 6; ++i) {
        qmtest::TempDir dir;
        const double ms = delay(rng);
        auto args = UseCard(dir.path());
        args.push_back("--verbose");  // the log's lines reach the watch through the error stream
        // The watch reads a score after its won line; the card's play has none, so it names a line never logged.
        const auto run = hosttest::WatchHost(args, "Autoplay: used " + kCard, "Autoplay: no score line ", 1, ms);
        kills.Add(run.killed, "kill " + std::to_string(i) + " after " + std::to_string(static_cast<int>(ms)) + " ms");
        if (!run.killed) continue;
        ++killed;
        const HostRun next = RunHost({"--data-dir", dir.path(), "--fast", "--frames", "300"});
        ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
        // The seed draws the same prize as the whole run.
        const auto after = ReadCard(dir / "Saves/game.sav", prize);
        const auto before = ReadCard(base / "Saves/game.sav", prize);
        const int gained = after.held + after.pending - before.held - before.pending;
        EXPECT_TRUE(after.cards == 1 || after.cards == 2) << "kill " << i << " after " << ms << " ms";
        EXPECT_TRUE(gained == 0 || gained == count) << "kill " << i << " after " << ms << " ms: +" << gained;
        EXPECT_EQ(after.cards == 1, gained == count)
            << "kill " << i << " after " << ms << " ms: " << after.cards << " cards, +" << gained;
    }
    kills.Report("between the card's use and the run's end");
    EXPECT_GE(2 * kills.landed, kills.tried) << "most kills fell outside the window";
    EXPECT_GT(killed, 0) << "no run was killed";
}
