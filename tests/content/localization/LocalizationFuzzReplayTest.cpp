// Replays the localisation fuzz target's seeds and every input a fuzz run found crashing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fuzz/localization/LocalizationFuzzModel.h"
#include "platform/base/Files.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(LocalizationFuzzReplay, EveryCorpusInputIsHandled) {
    qmtest::LogCapture log;  // the inputs log errors by design
    const fs::path dir = fs::path(QM_FIXTURES_DIR).parent_path().parent_path() / "fuzz" / "localization" / "corpus";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.string());
        const std::string bytes = *engine::files::ReadAll(f.string());
        fuzz_model::RunLocalizationTables(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}
