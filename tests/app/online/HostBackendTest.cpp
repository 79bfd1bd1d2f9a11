// The host's backend: its own game server on loopback, one account per device, the player card and
// statistics written at login, and a play that goes on offline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

using hosttest::Has;
using hosttest::HostRun;
using hosttest::RunHost;
using Json = nlohmann::json;

// A missing file gives a null value, and text that doesn't parse gives a discarded value instead
// of an exception. Neither is an object, so the caller's is_object check catches both.
Json State(const std::string& dir) {
    const auto text = engine::files::ReadAll(dir + "/LocalServices/state.json");
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// Three runs share one data folder, and their order matters: the first creates the account, the
// second plays without the backend, and the third must come back to the account of the first.
TEST(HostBackend, AutoplayLogsInToOneAccountPerDeviceWritesTheCardAndStatisticsAndPlaysOnOffline) {
    qmtest::TempDir data;
    const std::vector<std::string> args = {"--data-dir", data.path(), "--fast", "--autoplay", "--seconds", "30"};
    const HostRun first = RunHost(args);
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    EXPECT_TRUE(Has(first.out, "quillmere: backend: logged in as player")) << first.out;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Playfab OnLoginSuccessCallback"));
    EXPECT_FALSE(Has(log, "headless-device")) << "the device id is a credential";

    // Kept non-const on purpose of the lookups below: indexing a missing key then adds a null,
    // whose size is 0, so the check fails with a message instead of reading something that isn't
    // there.
    Json state = State(data.path());
    ASSERT_TRUE(state.is_object());
    ASSERT_EQ(state["accounts"].size(), 1u) << "one device, one account (the demo's invented players have none)";
    // The value of the account's entry is the player's id, which is also the key into the players
    // object. The size check above must come first, since begin() of an empty object can't be
    // read.
    const std::string id = state["accounts"].begin().value().get<std::string>();
    const Json& player = state["players"][id];
    for (const char* key :
         {"Level", "LifeTime", "Retention", "QuestsDoneMean", "MeanPurchase", "AverageSessionLength",
          "MeanSessionsPerDay", "RewardedVideo", "InterstitialAds", "Revenue", "FBLogin", "Crystals", "Coins"}) {
        // Asserted, not just expected, because player is a const reference, and indexing a const
        // JSON object with a key it lacks is undefined. The return on failure keeps the next line
        // from doing that.
        ASSERT_TRUE(player["Data"].contains(key)) << key;
        EXPECT_EQ(player["Data"][key]["Permission"], "Private") << key;
    }
    for (const char* stat : {"Level", "Experience", "Energy", "Crystals", "RoomRating", "Rating", "Coins"})
        EXPECT_TRUE(player["Statistics"].contains(stat)) << stat;

    const HostRun offline =
        RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--seconds", "10", "--offline"});
    ASSERT_EQ(offline.exitCode, 0) << offline.out << offline.err;
    EXPECT_FALSE(Has(offline.out, "backend: logged in"));
    EXPECT_TRUE(Has(offline.out, "save: written")) << "the play runs offline: " << offline.out;

    // Runs online again on the same folder after the offline play. The id from the first run must
    // appear in the login line, so a new account made in its place would fail here as well as in
    // the count below.
    const HostRun again = RunHost({"--data-dir", data.path(), "--fast", "--autoplay", "--seconds", "10"});
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_TRUE(Has(again.out, "logged in as player " + id)) << again.out;
    EXPECT_EQ(State(data.path())["accounts"].size(), 1u) << "no second account";
}

TEST(HostBackend, TwoDevicesSharingABackendFolderAreTwoPlayersOfOneWorldAndTheSeedIsMergedFirst) {
    qmtest::TempDir a, b, world;
    const std::string seed = qmtest::FixturePath("backend/seed.json");
    // Both runs are given the seed, the second one on a world that already holds it. Two seeded
    // players plus two devices make 4 accounts; a seed added anew by the second run would raise
    // that number.
    for (const auto& [dir, device] : {std::pair{a.path(), "device-a"}, std::pair{b.path(), "device-b"}}) {
        const HostRun run = RunHost({"--data-dir", dir, "--fast", "--autoplay", "--town-only", "--seconds", "8",
                                     "--backend-dir", world.path(), "--device-id", device, "--backend-seed", seed});
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    }
    const auto text = engine::files::ReadAll(world / "state.json");
    ASSERT_TRUE(text);
    // Parsed without the no-throw flag, so broken JSON throws and fails the test at this point.
    const Json state = Json::parse(*text);
    EXPECT_EQ(state["accounts"].size(), 4u) << "two seeded players and the two devices";
    EXPECT_TRUE(state["players"].contains("5EED0000000000A1"));
    EXPECT_EQ(state["titleData"].count("TournamentDates"), 1u);
    EXPECT_FALSE(Has(*text, "device-a")) << "device ids are kept as digests";
}

}  // namespace
