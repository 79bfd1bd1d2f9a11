// Replays the atlas fuzz target's corpus (the seeds and any input a fuzz run saved), and the bad regions the
// target found.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "fuzz/AtlasFuzz.h"
#include "platform/base/Files.h"
#include "support/AtlasTestResources.h"
#include "support/TestSupport.h"

namespace {

class AtlasFuzzReplay : public qmtest::AtlasResourcesTest {};

TEST_F(AtlasFuzzReplay, EveryCorpusInputIsHandledAndTheSeedsBuild) {
    namespace fs = std::filesystem;
    int seeds = 0;
    for (const auto& e : fs::directory_iterator(qmtest::FixturePath("fuzz/fuzz_atlas"))) {
        if (!e.is_regular_file()) continue;
        const auto bytes = *engine::files::ReadAll(e.path().string());
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        EXPECT_TRUE(fuzz_atlas::RunAtlas(data, bytes.size(), resources_.path())) << e.path();
        if (e.path().filename().string().rfind("seed-", 0) != 0) continue;
        // A seed steers the fuzzer deep only while it builds.
        ++seeds;
        const std::string text = bytes.substr(0, bytes.find('\0'));
        std::string error;
        EXPECT_TRUE(engine::AtlasSpriteCollectionData::FromDescription(nlohmann::json::parse(text), error))
            << e.path() << ": " << error;
    }
    EXPECT_GT(seeds, 0);
}

TEST_F(AtlasFuzzReplay, RegionsPastTheLargestIntAreRefused) {
    for (const char* field : {"x", "y"}) {
        const auto desc = Collection("Far", "gF", false, 64,
                                     {{"sprites", {{{"name", "a"}, {field, INT_MAX}, {"width", 8}, {"height", 8}}}}});
        std::string error;
        EXPECT_FALSE(engine::AtlasSpriteCollectionData::FromDescription(desc, error)) << field;
        EXPECT_NE(error.find("lies outside its page"), std::string::npos) << error;
    }
}

}  // namespace
