#pragma once
// A data folder whose player comes back on the third calendar day since the first start (the previous start
// yesterday), and what its save says of the daily bonus; for the host tests of the calendar.
#include <filesystem>
#include <string>
#include <vector>

#include "HostRunSupport.h"
#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "online/GamePlayingStatsData.h"
#include "player/PlayerInfoModel.h"

namespace hosttest {

inline constexpr std::int64_t BonusDayMs = 86400000;

// A town start, then its statistics record moved back: the first start three calendar days ago, the previous
// start yesterday.
inline bool MakeBonusFixture(const std::string& dir, std::string& why) {
    const HostRun town = RunHost({"--data-dir", dir, "--fast", "--seconds", "8", "--autoplay", "--town-only"});
    if (town.exitCode != 0) {
        why = "the town start failed: " + town.out + town.err;
        return false;
    }
    const std::string save = dir + "/Saves/game.sav";
    const bool edited = WithSave(save, [&](QuillmereCGS& state) {
        auto stats = state.GenericDataStorage()->GetData<GamePlayingStatsData>(GamePlayingStatsData::DataTypeName);
        if (!stats || stats->PreviousStartupTime == 0) return false;
        const std::int64_t now = stats->PreviousStartupTime;
        stats->FirstStartupTime = now - 3 * BonusDayMs;
        stats->FirstStartupTimeForRetention = stats->FirstStartupTime;
        stats->PreviousStartupTime = now - BonusDayMs;
        stats->PreviousEndSessionTime = now - BonusDayMs;
        return state.SaveToFile(save);
    });
    if (!edited) {
        why = "the save of the town start could not be edited";
        return false;
    }
    CurrentGameState::WaitForAsyncSaves();
    std::error_code ec;
    for (const char* copy : {".bak", ".intermediate"})
        std::filesystem::copy_file(save, save + copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) why = ec.message();
    return !ec;
}

struct BonusFacts {
    std::vector<int> got;
    int coins = -1, bulbs = -1;
};

inline BonusFacts ReadBonus(const std::string& save) {
    BonusFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo");
        if (!info) return false;
        facts.got = info->DailyBonusGot;
        facts.coins = info->Coins();
        return true;
    });
    facts.bulbs = HeldInSave(save, "Items.HOTools.LightBulb");
    return facts;
}

}  // namespace hosttest
