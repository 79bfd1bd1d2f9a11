// A promo code of the seed typed into the options window's code field by four accounts of one local game
// server: three redeem it (its "count" is 3, one each), the fourth is refused; each types it a second time
// and is refused then.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/HostRunSupport.h"
#include "core/state/QuillmereCGS.h"
#include "online/PromoCodeProcessor.h"
#include "platform/base/Files.h"
#include "player/PlayerInfoModel.h"
#include "support/TestSupport.h"

namespace {

using hosttest::Has;
using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::WithSave;

struct PromoSaveFacts {
    int coins = -1, crystals = -1, redeemed = -1;
};

PromoSaveFacts PromoFacts(const std::string& save) {
    PromoSaveFacts facts;
    WithSave(save, [&](QuillmereCGS& state) {
        if (auto info = state.GetModel<PlayerInfoModel>("Player.PlayerInfo")) {
            facts.coins = info->Coins();
            facts.crystals = info->Crystals();
        }
        const auto history = state.GenericDataStorage()->GetData<PromoCodeProcessor::PromoCodeHistory>(
            PromoCodeProcessor::HistoryDataName);
        const auto* n = history ? history->ActivationHistory.Find("SPRING-QUILL") : nullptr;
        facts.redeemed = n ? *n : 0;
        return true;
    });
    return facts;
}

// The stored code's "count"; "" when the code is gone.
std::string StoredCount(const std::string& backend) {
    const auto text = engine::files::ReadAll(backend + "/Blobs/promocodes/SPRING-QUILL%2Etxt.blob");
    if (!text) return "";
    const std::size_t start = text->find('\n') + 1;
    const auto head = nlohmann::json::parse(text->substr(start, text->find('\n', start) - start), nullptr, false);
    return head.is_object() ? head["metadata"].value("count", "?") : "?";
}

}  // namespace

TEST(HostPromo, ASeededCodeIsRedeemedOncePerAccountUntilItsActivationsAreSpent) {
    qmtest::TempDir backend;
    qmtest::TempDir players[4];
    std::vector<std::string> logs;
    for (std::size_t i = 0; i < 4; ++i) {
        std::vector<std::string> args{"--data-dir",
                                      players[i].path(),
                                      "--backend-dir",
                                      backend.path(),
                                      "--backend-seed",
                                      qmtest::FixturePath("backend/promo.json"),
                                      "--device-id",
                                      "promo-host-" + std::to_string(i),
                                      "--autoplay",
                                      "--town-only",
                                      "--fast",
                                      "--seconds",
                                      "16",
                                      "--script",
                                      qmtest::FixturePath("scripts/promo.json")};
        if (i == 0)
            args.insert(args.end(), {"--screenshot", players[i] / "promo.png", "--shot-after",
                                     "PromoCode used: SPRING-QUILL", "--at-frame", "30"});
        const HostRun run = RunHost(args);
        ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
        logs.push_back(engine::files::ReadAll(players[i] / "output.log").value_or(""));
        const char* const counts[] = {"2", "1", "", ""};
        EXPECT_EQ(StoredCount(backend.path()), counts[i]) << i;
    }
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Has(logs[i], "PromoCode used: SPRING-QUILL, data is Items.Resources.Coins;150")) << i << logs[i];
    EXPECT_FALSE(Has(logs[3], "PromoCode used: SPRING-QUILL")) << logs[3];
    // The script types the code a second time: the account that has it is refused, with the failure box.
    const std::string again = "PromoCode SPRING-QUILL: this player has redeemed it as often as it may";
    ASSERT_TRUE(Has(logs[0], again)) << logs[0];
    EXPECT_TRUE(Has(logs[0].substr(logs[0].find(again)), "Window created: Common_MessageBox")) << logs[0];
    EXPECT_GT(engine::files::Size(players[0] / "promo.png"), 0) << "the received items pictured";

    // The refused account ran the same script: it is the measure.
    const auto first = PromoFacts(players[0] / "Saves/game.sav");
    const auto refused = PromoFacts(players[3] / "Saves/game.sav");
    EXPECT_EQ(first.coins, refused.coins + 150);
    EXPECT_EQ(first.crystals, refused.crystals + 7);
    EXPECT_EQ(first.redeemed, 1);
    EXPECT_EQ(refused.redeemed, 0);
    // The last activation leaves the history as it was.
    EXPECT_EQ(PromoFacts(players[2] / "Saves/game.sav").redeemed, 0);
}
