// The airships and their station in the running game: the town's autoplay taps the flying airships through the
// touch feed and the next save holds the coins they paid; a play of the station leaves it locked behind its
// tokens in the next save.
#include <gtest/gtest.h>

#include <string>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "ho/LocationData.h"
#include "ho/LocationModel.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

std::string NewLog(const qmtest::TempDir& data, const std::string& before) { return LogSince(data.path(), before); }

}  // namespace

TEST(HostRunAirships, TheTownAutoplayTapsTheAirshipsAndTheNextSaveHoldsTheirCoins) {
    qmtest::TempDir data;
    // A second of the town makes the save; no airship has flown yet.
    const HostRun first = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    const SaveFacts before = ReadSave(data / "Saves/game.sav");
    ASSERT_GE(before.coins, 0);
    const std::string logBefore = engine::files::ReadAll(data / "output.log").value_or("");

    const HostRun host = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--town-only", "--seconds", "40"});
    ASSERT_EQ(host.exitCode, 0) << host.out << host.err;
    const std::string log = NewLog(data, logBefore);
    int payments = 0;
    const int paid = AirshipCoinsPaid(log, &payments);
    ASSERT_GT(payments, 0) << log;
    EXPECT_LE(paid, 3 * payments) << "one to three coins a tap";
    EXPECT_GE(paid, payments);
    const SaveFacts after = ReadSave(data / "Saves/game.sav");
    EXPECT_EQ(after.coins + after.pendingCoins - before.coins - before.pendingCoins, paid)
        << "the coins, held or still flying to the counter";
}

TEST(HostRunAirships, APlayOfTheStationLocksItAgainBehindItsTokens) {
    qmtest::TempDir data;
    const HostRun host = RunHost(
        {"--data-dir", data.path(), "--fast", "--autoplay", "--play-location", "AirshipStation", "--seconds", "150"});
    ASSERT_EQ(host.exitCode, 0) << host.out << host.err;
    const std::string log = NewLog(data, "");
    EXPECT_TRUE(Has(log, "Autoplay: won Locations.AirshipStation")) << log;
    EXPECT_TRUE(Has(log, "Airship station relocked")) << log;
    int tokens = -1;
    ASSERT_TRUE(WithSave(data / "Saves/game.sav", [&](QuillmereCGS& state) {
        const auto station = state.GetModel<LocationModel>("Locations.AirshipStation");
        const auto record = station ? station->LocationData() : nullptr;
        if (!record) return false;
        if (const auto token = LocationData::ContainsItem("Items.Keys.Token", record->ItemsNeeded))
            tokens = token->Count;
        return true;
    }));
    EXPECT_GE(tokens, 1) << "the station's needed items list the tokens";
}
