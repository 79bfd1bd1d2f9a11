// Replays the bundle fuzz target's corpus (the seeds and any input a fuzz run saved): every input is handled,
// and the seeds' assets read back.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/bundles/AddressableAssets.h"
#include "fuzz/BundleFuzz.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace {

TEST(BundleFuzzReplay, EveryCorpusInputIsHandledAndTheSeedsRead) {
    namespace fs = std::filesystem;
    qmtest::TempDir scratch;
    int seeds = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_bundle"))) {
        if (!e.is_regular_file()) continue;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        EXPECT_TRUE(
            fuzz_bundle::RunBundle(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), scratch.path()))
            << e.path();
        if (e.path().filename().string().rfind("seed-", 0) != 0) continue;
        ++seeds;
        engine::BundleAssetStore store(scratch.path() + "/Bundles");
        engine::AssetLoadError error;
        EXPECT_EQ(store.Read("Texts/readme", error), "a text asset\n") << e.path() << ": " << error.message;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
