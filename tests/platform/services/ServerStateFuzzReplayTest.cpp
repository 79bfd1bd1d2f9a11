// Replays the server state fuzz target's corpus: the seeds and any input a fuzz run saved beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/ServerStateFuzz.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

TEST(ServerStateFuzzReplay, EveryCorpusInputStartsTheServerAndKeepsWhatItWrote) {
    namespace fs = std::filesystem;
    qmtest::TempDir dir;
    qmtest::QuietLog quiet;
    int inputs = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_server_state"))) {
        if (!e.is_regular_file()) continue;
        ++inputs;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        EXPECT_TRUE(
            fuzz_server::RunServerState(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), dir / "run"))
            << e.path();
    }
    EXPECT_GT(inputs, 0);
}

// The journal's whole lines of the state's generation are set again at the start; a line of an earlier
// fold, and one a kill cut, are not; the next start finds nothing more to set.
TEST(ServerStateFuzzReplay, AStartSetsTheJournalsWholeLinesAgain) {
    qmtest::TempDir dir;
    qmtest::QuietLog quiet;
    const auto seed = *engine::files::ReadAll(qmtest::FixturePath("fuzz/fuzz_server_state/seed-made-journal-cut.bin"));
    const std::size_t zero = seed.find('\0');
    ASSERT_TRUE(engine::files::WriteAtomic(dir / "state.json", seed.substr(0, zero)));
    ASSERT_TRUE(engine::files::WriteAtomic(dir / "state.json.journal", seed.substr(zero + 1)));
    std::string replayed, removed;
    for (int i = 0; i < 32; ++i) replayed += "ef", removed += "cd";
    for (int start = 0; start < 2; ++start) {
        engine::services::GameServer server(dir / "state.json");
        const auto state = server.State();
        EXPECT_EQ(state["players"]["SEED000000000001"]["Data"]["Coins"].value("Value", ""), "500") << start;
        EXPECT_EQ(state["players"]["SEED000000000001"].value("DataVersion", 0), 3) << start;
        EXPECT_TRUE(state["sessions"].contains(replayed)) << start;
        EXPECT_FALSE(state["sessions"].contains(removed)) << start;
        EXPECT_FALSE(state["players"].contains("NEW0000000000001")) << "the cut line is dropped";
        EXPECT_FALSE(state.contains("journalGeneration")) << "the file's own bookkeeping";
    }
    const auto file = engine::services::GameServer::Json::parse(*engine::files::ReadAll(dir / "state.json"));
    EXPECT_EQ(file["players"]["SEED000000000001"]["Data"]["Coins"].value("Value", ""), "500");
}

}  // namespace
