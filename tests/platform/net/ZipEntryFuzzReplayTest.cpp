// Replays the save archive fuzz target's corpus: the seeds and any input a fuzz run saved beside them.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/ZipEntryFuzz.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

TEST(ZipEntryFuzzReplay, EveryCorpusInputIsReadOrRefusedWithAReason) {
    namespace fs = std::filesystem;
    qmtest::TempDir dir;
    int inputs = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_zip_entry"))) {
        if (!e.is_regular_file()) continue;
        ++inputs;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        EXPECT_TRUE(
            fuzz_zip::RunZipEntry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), dir / "game.zip"))
            << e.path();
    }
    EXPECT_GT(inputs, 0);
}

}  // namespace
