// Replays the fuzz targets' corpora: the committed seeds and every input a fuzz run found crashing.
#include <gtest/gtest.h>

#include <filesystem>

#include "LogCapture.h"
#include "fuzz/FuzzTargets.h"
#include "platform/base/Files.h"

namespace fs = std::filesystem;

namespace {

// Throws if the folder does not exist, so a wrong fixture path fails the test at once.
std::vector<fs::path> Inputs(const char* target) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(QM_FIXTURES_DIR) / "fuzz" / target;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    // The directory iterator gives no fixed order; sorting makes each run go through the inputs in
    // the same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST(FuzzRegression, EveryBsonInputIsHandled) {
    serial_test::LogCapture log;
    const auto files = Inputs("fuzz_bson");
    // An empty folder would skip the loop and let the test pass without checking a single input.
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        const std::string bytes = *engine::files::ReadAll(f.string());
        // EXPECT and not ASSERT, so one bad input is reported by its path and the rest still run.
        EXPECT_TRUE(fuzz_model::RunBson(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) << f;
    }
}

TEST(FuzzRegression, EveryJsonInputIsHandled) {
    serial_test::LogCapture log;
    const auto files = Inputs("fuzz_json");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        const std::string text = *engine::files::ReadAll(f.string());
        EXPECT_TRUE(fuzz_model::RunJson(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) << f;
    }
}

TEST(FuzzRegression, SeedsAreValidDataInBothForms) {
    // The seeds steer the fuzzer into the readers' depths only while they stay readable.
    for (const char* name : {"seed-empty", "seed-leaf", "seed-tree"}) {
        const auto bson = engine::files::ReadAll(std::string(QM_FIXTURES_DIR) + "/fuzz/fuzz_bson/" + name + ".bson");
        const auto json = engine::files::ReadAll(std::string(QM_FIXTURES_DIR) + "/fuzz/fuzz_json/" + name + ".json");
        // Has to stop the test here, since both results are dereferenced below.
        ASSERT_TRUE(bson && json) << name;
        const auto fromBson = engine::serial::FromBson<fuzz_model::FuzzNode>(*bson);
        const auto fromJson = engine::serial::FromJson<fuzz_model::FuzzNode>(*json);
        // The seed must be exactly what the writer puts out, so a change to the BSON layout needs
        // new seeds as well.
        EXPECT_EQ(engine::serial::ToBson(fromBson).ToString(), *bson) << name;
        // Holds for the JSON seed down to its spacing, as the file is compared with the default
        // indented layout.
        EXPECT_EQ(engine::serial::ToJson(fromJson), *json) << name;
        EXPECT_EQ(engine::serial::ToJson(fromBson), *json) << name;  // the same data in both forms
    }
}
