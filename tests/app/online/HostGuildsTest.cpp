// Guilds over the host's own game server: a player of level 5 founds a guild by taps from the town under the
// proposed name, the next run's window opens on its card, and a seeded player's device joins it by taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

using hosttest::HostRun;
using hosttest::RunHost;
using Json = nlohmann::json;

Json GuildHostServerState(const std::string& dir) {
    const auto text = engine::files::ReadAll(dir + "/state.json");
    return text ? Json::parse(*text, nullptr, false) : Json();
}

// The member ids of each guild of the server's state that its first member leads, by that member.
std::vector<std::vector<std::string>> GuildHostMembersLedBy(const Json& state, const std::string& leader) {
    std::vector<std::vector<std::string>> out;
    if (!state.contains("guilds") || !state["guilds"].is_object()) return out;
    for (const auto& [id, g] : state["guilds"].items()) {
        if (!g.contains("Members") || !g["Members"].is_array() || g["Members"].empty()) continue;
        if (g["Members"][0].value("Id", "") != leader) continue;
        std::vector<std::string> members;
        for (const auto& m : g["Members"]) members.push_back(m.value("Id", ""));
        out.push_back(members);
    }
    return out;
}

std::string GuildHostPlayerOf(const std::string& out) {
    const std::string mark = "logged in as player ";
    const auto at = out.find(mark);
    if (at == std::string::npos) return {};
    const auto end = out.find('\n', at);
    return out.substr(at + mark.size(), end - at - mark.size());
}

TEST(HostGuilds, AScriptFoundsAGuildTheNextRunShowsItsCardAndASeededPlayerJoinsIt) {
    qmtest::TempDir data, world, other;
    std::string why;
    ASSERT_TRUE(hosttest::MakeProgressFixture(data.path(), 50, why, 6)) << why;  // level 5
    // The joining device starts from the same progress under its own login.
    std::filesystem::copy(data.path(), other.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const auto run = [&](const std::string& dir, const std::string& device, const std::string& script,
                         std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--data-dir",
                                      dir,
                                      "--fast",
                                      "--autoplay",
                                      "--town-only",
                                      "--seconds",
                                      "15",
                                      "--backend-dir",
                                      world.path(),
                                      "--device-id",
                                      device,
                                      "--script",
                                      qmtest::FixturePath("scripts/" + script)};
        args.insert(args.end(), more.begin(), more.end());
        return RunHost(args);
    };
    const HostRun found = run(data.path(), "guild-host-device", "guild_found.json",
                              {"--backend-seed", qmtest::FixturePath("backend/guilds.json")});
    ASSERT_EQ(found.exitCode, 0) << found.out << found.err;
    const std::string me = GuildHostPlayerOf(found.out);
    ASSERT_FALSE(me.empty()) << found.out;
    EXPECT_EQ(GuildHostMembersLedBy(GuildHostServerState(world.path()), me),
              (std::vector<std::vector<std::string>>{{me}}))
        << "one guild, founded by the player alone";

    std::filesystem::remove(data / "output.log");  // the founding run showed the card too
    const HostRun again = run(data.path(), "guild-host-device", "guild_open.json");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(hosttest::Has(log, "Guild window: tab MyGuild shown")) << "the window opens on the guild's card";

    const HostRun join = run(other.path(), "guild-seed-3", "guild_join.json");
    ASSERT_EQ(join.exitCode, 0) << join.out << join.err;
    EXPECT_EQ(GuildHostMembersLedBy(GuildHostServerState(world.path()), me),
              (std::vector<std::vector<std::string>>{{me, "D3M0F41E00000004"}}))
        << "the seeded player has joined";
}

}  // namespace
