#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "player/products/ProductsManager.h"
#include "player/products/TransactionsHistoryData.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

int Crystals(const std::string& save) {
    int crystals = -1;
    WithSave(save, [&](QuillmereCGS& state) {
        if (auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) crystals = info->Crystals();
        return true;
    });
    return crystals;
}

std::size_t PaymentsPartCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A town save whose payments record lists an order as open, and the paying side's store holding that order's
// completion, not acknowledged: as a game killed after the payment and before it heard the result leaves
// them. The crystals the save holds, -1 when it could not be made.
int PrepareKeptCompletion(const std::string& dir) {
    const std::string save = dir + "/Saves/game.sav";
    const HostRun first = RunHost({"--data-dir", dir, "--autoplay", "--town-only", "--fast", "--seconds", "8",
                                   "--script", qmtest::FixturePath("scripts/pick_avatar.json")});
    if (first.exitCode != 0) return -1;
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        auto record = state.GenericDataStorage()->GetSafeData<PaymentsRecord>(
            PaymentsRecord::DataTypeName, [] { return std::make_shared<PaymentsRecord>(); });
        record->OpenOrders.push_back({"ord-kept-7", "pack.crystals.small", "101", 6.0f});
        return state.SaveToFile(save);
    });
    if (!edited ||
        !engine::files::WriteAtomic(dir + "/payments.json", R"([{"orderId": "ord-kept-7", "goodsId": "101"}])"))
        return -1;
    return Crystals(save);
}

// The order settled: no open order, one history entry of it.
bool Settled(const std::string& save) {
    bool settled = false;
    WithSave(save, [&](QuillmereCGS& state) {
        const auto record = state.GenericDataStorage()->GetData<PaymentsRecord>(PaymentsRecord::DataTypeName);
        const auto history =
            state.GenericDataStorage()->GetData<TransactionsHistoryData>(TransactionsHistoryData::DataTypeName);
        settled = record && record->OpenOrders.empty() && history &&
                  std::count_if(history->transactions.begin(), history->transactions.end(),
                                [](const auto& t) { return t && t->PaymentID == "ord-kept-7"; }) == 1;
        return true;
    });
    return settled;
}

}  // namespace

// The options window's code field, typed into and confirmed through the touch feed; the publisher bridge
// knows the code from the data folder's settings. A folder without it runs the same script as the measure.
TEST(HostPayments, AGiftCodeTypedInTheOptionsGrantsItsCoinsOnce) {
    qmtest::TempDir with, without;
    ASSERT_TRUE(engine::files::WriteAtomic(with / "settings.json",
                                           R"({"giftCodes": {"ABCDEFGH": {"propNumber": 500, "propType": "golds"}}})"));
    const std::vector<std::string> args{"--autoplay",
                                        "--town-only",
                                        "--fast",
                                        "--seconds",
                                        "20",
                                        "--script",
                                        qmtest::FixturePath("scripts/gift_code.json")};
    auto in = [&](const std::string& dir) {
        std::vector<std::string> a{"--data-dir", dir};
        a.insert(a.end(), args.begin(), args.end());
        return a;
    };
    auto gift = in(with.path());
    gift.insert(gift.end(), {"--screenshot", with / "gift.png"});
    const HostRun gifted = RunHost(gift);
    ASSERT_EQ(gifted.exitCode, 0) << gifted.out << gifted.err;
    const HostRun plain = RunHost(in(without.path()));
    ASSERT_EQ(plain.exitCode, 0) << plain.out << plain.err;

    const std::string log = engine::files::ReadAll(with / "output.log").value_or("");
    EXPECT_EQ(PaymentsPartCount(log, "gift result:500 proType:golds"), 1u) << log;
    EXPECT_EQ(PaymentsPartCount(log, "PromoCode used: ABCDEFGH"), 1u) << log;
    EXPECT_FALSE(Has(engine::files::ReadAll(without / "output.log").value_or(""), "PromoCode used"));
    EXPECT_GT(engine::files::Size(with / "gift.png"), 0) << "the received coins' window pictured";
    EXPECT_EQ(ReadSave(with / "Saves/game.sav").coins, ReadSave(without / "Saves/game.sav").coins + 500);
}

// A completion the paying side kept because the game quit before acknowledging it: the save still lists the
// order as open, and the next start grants it once and settles it.
// A completion the paying side kept because the game quit before acknowledging it: the save still lists the
// order as open, and the next start grants it once and settles it.
TEST(HostPayments, AKeptCompletionOfAnOpenOrderIsGrantedOnceAtTheNextStart) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const int crystals = PrepareKeptCompletion(data.path());
    ASSERT_GE(crystals, 0);
    const HostRun second = RunHost(
        {"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds", "8", "--payments", "complete"});
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_EQ(PaymentsPartCount(log, "Purchase complete: SKU: pack.crystals.small"), 1u) << log;
    EXPECT_EQ(Crystals(save), crystals + 20);
    EXPECT_TRUE(Settled(save));
    // Acknowledged: a third start grants nothing more.
    const HostRun third = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds", "4"});
    ASSERT_EQ(third.exitCode, 0) << third.out << third.err;
    EXPECT_EQ(Crystals(save), crystals + 20);
}

// Killed (SIGKILL) at random moments around the grant: after the result came and before the game saved the
// grant and acknowledged it. Each start goes on from what the kill left; the crystals come once, never twice.
TEST(HostPayments, KillsBetweenTheResultAndItsAcknowledgementNeverGrantTwice) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const int crystals = PrepareKeptCompletion(data.path());
    ASSERT_GE(crystals, 0);
    std::mt19937 random(126);
    std::uniform_real_distribution<double> delay(0.0, 40.0);
    KillTally kills;
    for (int k = 0; k < 12; ++k) {
        const double ms = delay(random);
        const WatchedRun run = WatchHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds",
                                          "4", "--payments", "complete", "--verbose"},
                                         "Purchase complete: SKU: pack.crystals.small", "never won", 1, ms);
        const int now = Crystals(save);
        ASSERT_TRUE(now == crystals || now == crystals + 20) << "kill " << k << ": " << now << " of " << crystals;
        if (!run.killed && run.marks == 0) break;  // settled by an earlier start: nothing left to grant
        kills.Add(run.killed && run.marks > 0,
                  "kill " + std::to_string(k) + " " + std::to_string(static_cast<int>(ms)) + " ms after the result");
    }
    kills.Report("after a result and before the run's end");
    EXPECT_GT(kills.landed, 0) << "no kill fell after a grant";
    const HostRun last = RunHost({"--data-dir", data.path(), "--autoplay", "--town-only", "--fast", "--seconds", "4"});
    ASSERT_EQ(last.exitCode, 0) << last.out << last.err;
    EXPECT_EQ(Crystals(save), crystals + 20);
    EXPECT_TRUE(Settled(save));
}

// The bank from the town: the scripted player taps the crystal pad's plus and the first crystal cell; the pouch
// completes once, the picture shows the bank, and the next start's save holds its crystals once with one
// completed entry in the history.
TEST(HostPayments, TheCrystalPlusOpensTheBankAndItsFirstCrystalCellBuysThePouchOnce) {
    qmtest::TempDir data;
    const std::string save = data / "Saves/game.sav";
    const std::string shot = data / "bank.png";
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--payments", "complete",
                 "--seconds", "15", "--script", qmtest::FixturePath("scripts/bank_buy.json"), "--screenshot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Window created: Bank_BankWindow")) << log;
    EXPECT_EQ(PaymentsPartCount(log, "Purchase complete: SKU: pack.crystals.small"), 1u) << log;
    EXPECT_TRUE(engine::files::Exists(shot));

    const HostRun next = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "3"});
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_EQ(Crystals(save), 25 + 20) << "the demo's 25 and the pouch's 20, once";
    long completed = -1;
    ASSERT_TRUE(WithSave(save, [&](QuillmereCGS& state) {
        const auto history =
            state.GenericDataStorage()->GetData<TransactionsHistoryData>(TransactionsHistoryData::DataTypeName);
        if (!history) return false;
        completed = std::count_if(history->transactions.begin(), history->transactions.end(), [](const auto& t) {
            return t && t->Status == ProductsManager::StatusCompleted && t->SKU == "pack.crystals.small";
        });
        return true;
    }));
    EXPECT_EQ(completed, 1);
}
