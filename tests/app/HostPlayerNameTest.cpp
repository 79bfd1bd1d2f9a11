// The player-name window in the running game: tapped open from the town, a name typed into its field and OK
// pressed through the touch feed. The name reaches the local game server and the save; a name another player
// of the server holds is refused as taken, and the save keeps the old name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "platform/image/Png.h"
#include "platform/services/GameServer.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

using namespace hosttest;

namespace {

const std::string kTyped = "Ada Quill";  // the seed's first player holds it

std::vector<std::string> Args(const std::string& dir, const std::string& script) {
    return {"--data-dir", dir, "--autoplay", "--town-only", "--fast", "--seconds", "10", "--script", script};
}

struct Profile {
    std::string name;
    bool windowShown = false;
};
Profile SavedProfile(const std::string& dir) {
    Profile out;
    WithSave(dir + "/Saves/game.sav", [&](QuillmereCGS& state) {
        const auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        out = {info->PlayerName(), info->IsPlayerNameWindowAppearing()};
        return true;
    });
    return out;
}

// The display names the data folder's local game server holds, of every player.
std::vector<std::string> ServerNames(const std::string& dir) {
    std::vector<std::string> names;
    const auto text = engine::files::ReadAll(dir + "/LocalServices/state.json");
    const auto state = engine::services::GameServer::Json::parse(text.value_or(""), nullptr, false);
    if (state.is_object() && state.contains("players"))
        for (const auto& [id, p] : state["players"].items())
            if (p.is_object()) names.push_back(p.value("DisplayName", ""));
    return names;
}

// The script without its last `drop` entries (written beside the data folder).
std::string Truncated(const std::string& at, std::size_t drop, bool keepText) {
    auto doc = engine::services::GameServer::Json::parse(
        engine::files::ReadAll(qmtest::FixturePath("scripts/player_name.json")).value_or("{}"));
    auto& entries = doc["entries"];
    entries.erase(entries.end() - static_cast<std::ptrdiff_t>(drop), entries.end());
    if (!keepText)
        for (auto it = entries.begin(); it != entries.end();) it = it->contains("text") ? entries.erase(it) : it + 1;
    EXPECT_TRUE(engine::files::WriteAtomic(at, doc.dump()));
    return at;
}

// The pixels of the name field (screen rows from the top) in a 1920 x 1080 screenshot.
std::vector<std::uint8_t> FieldPixels(const std::string& png) {
    const auto image = engine::image::LoadPng(png);
    std::vector<std::uint8_t> out;
    if (!image || image->width != 1920 || image->height != 1080) return out;
    for (int y = 490; y < 550; ++y)
        for (int x = 740; x < 1180; ++x)
            for (int c = 0; c < 4; ++c) out.push_back(image->rgba[(std::size_t(y) * 1920 + std::size_t(x)) * 4 + c]);
    return out;
}

}  // namespace

TEST(HostPlayerName, ANameTypedInTheWindowReachesTheServerAndTheSave) {
    qmtest::TempDir data, typed, blank;
    const HostRun run = RunHost(Args(data.path(), qmtest::FixturePath("scripts/player_name.json")));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "Window created: PlayerName_PlayerNameWindow")) << log;
    const Profile saved = SavedProfile(data.path());
    EXPECT_EQ(saved.name, kTyped);
    EXPECT_TRUE(saved.windowShown);
    const auto names = ServerNames(data.path());
    EXPECT_EQ(std::count(names.begin(), names.end(), kTyped), 1) << "the host's player holds the name";

    // Before OK the field shows the typed name over the profile's, which the same run without typing shows.
    for (const auto& [dir, keepText] : {std::pair{&typed, true}, std::pair{&blank, false}}) {
        auto args = Args(dir->path(), Truncated(*dir / "script.json", 2, keepText));
        args.insert(args.end(), {"--screenshot", *dir / "name.png"});
        const HostRun shot = RunHost(args);
        ASSERT_EQ(shot.exitCode, 0) << shot.out << shot.err;
    }
    const auto withName = FieldPixels(typed / "name.png"), withDefault = FieldPixels(blank / "name.png");
    ASSERT_FALSE(withName.empty());
    EXPECT_NE(withName, withDefault) << "the typed name is drawn in the field";
}

TEST(HostPlayerName, ANameAnotherPlayerHoldsIsShownAsTakenAndTheOldNameStays) {
    qmtest::TempDir data;
    auto args = Args(data.path(), qmtest::FixturePath("scripts/player_name.json"));
    args.insert(args.end(), {"--backend-seed", qmtest::FixturePath("backend/seed.json")});
    const HostRun run = RunHost(args);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "NameNotAvailable")) << log;
    EXPECT_TRUE(Has(log, "ID_Text_PlayerName_AlreadyExists shown")) << log;
    const Profile saved = SavedProfile(data.path());
    EXPECT_NE(saved.name, kTyped);
    EXPECT_FALSE(saved.name.empty());
    EXPECT_FALSE(saved.windowShown) << "the window is still open";
    const auto names = ServerNames(data.path());
    EXPECT_EQ(std::count(names.begin(), names.end(), kTyped), 1) << "only the seed's player holds it";
}
