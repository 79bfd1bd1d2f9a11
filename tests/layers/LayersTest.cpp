// The libraries build on each other in one order: a file includes headers of its own folder and of folders
// before it, never of a folder after it (calls upward go through hooks declared below).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build order, lowest first.
const std::vector<std::string> kOrder = {
    "platform/base", "platform/serial",   "platform/engine", "platform/tween", "platform/ui", "platform/image",
    "platform/atlas", "platform/skeleton", "platform/audio", "platform/render", "platform/net", "platform/services",
    "core",           "content",          "gui",             "scene",          "player",      "ho",
    "ho_ui",          "quests",           "town",            "minigames",      "inventory",   "store",
    "goals",          "tutorial",         "online",          "social"};

fs::path SourceRoot() { return fs::path(QM_FIXTURES_DIR).parent_path().parent_path(); }

// The position of the folder that holds `relative` (a path from the source root); none outside the folders.
std::optional<std::size_t> RankOf(const std::string& relative) {
    std::optional<std::size_t> rank;
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (relative == kOrder[i] || relative.rfind(kOrder[i] + "/", 0) == 0) rank = i;
    return rank;
}

// Where an include resolves: beside the file, from the source root, or in a folder's own include path.
std::optional<std::size_t> TargetRank(const fs::path& root, const fs::path& file, const std::string& header) {
    std::error_code ec;
    if (fs::exists(file.parent_path() / header, ec))
        return RankOf(fs::relative(fs::weakly_canonical(file.parent_path() / header), root).generic_string());
    if (fs::exists(root / header, ec)) return RankOf(header);
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        if (fs::exists(root / kOrder[i] / header, ec)) return i;
    return std::nullopt;
}

std::vector<std::string> UpwardIncludes(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> found;
    for (std::size_t rank = 0; rank < kOrder.size(); ++rank) {
        const fs::path folder = root / kOrder[rank];
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const fs::path file = entry.path();
            const std::size_t own = RankOf(fs::relative(file, root).generic_string()).value_or(rank);
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const auto target = TargetRank(root, file, m[1].str());
                if (target && *target > own)
                    found.push_back(fs::relative(file, root).generic_string() + ":" + std::to_string(n) + " includes " +
                                    m[1].str() + " of " + kOrder[*target]);
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layers, NoFileIncludesAHeaderOfALaterFolder) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root / "core")) << root;
    std::string report;
    for (const auto& line : UpwardIncludes(root)) report += line + "\n";
    EXPECT_TRUE(report.empty()) << report;
}

TEST(Layers, TheScanSeesAnUpwardInclude) {
    // A throw-away tree with one file of core/ that includes a header of gui/.
    const fs::path root = fs::temp_directory_path() / ("qm_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    fs::create_directories(root / "core");
    fs::create_directories(root / "gui");
    std::ofstream(root / "gui/Window.h") << "#pragma once\n";
    std::ofstream(root / "core/Base.h") << "#pragma once\n";
    std::ofstream(root / "core/Uses.cpp") << "#include \"Base.h\"\n#include \"gui/Window.h\"\n";
    std::ofstream(root / "gui/Fine.cpp") << "#include \"core/Base.h\"\n#include \"Window.h\"\n";
    const auto found = UpwardIncludes(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "core/Uses.cpp:2 includes gui/Window.h of gui");
}

// A folder past forty source files is hard to find one's way in: it groups its files by concern in
// subfolders (tests mirroring them).
TEST(Layers, NoFolderHoldsMoreThanFortySourceFilesDirectly) {
    const fs::path root = SourceRoot();
    std::vector<fs::path> tops;
    for (const auto& folder : kOrder) tops.push_back(root / folder);
    for (const char* folder : {"app", "tests", "bench", "fuzz"}) tops.push_back(root / folder);
    std::string report;
    for (const auto& top : tops) {
        std::error_code ec;
        if (!fs::is_directory(top, ec)) continue;
        std::vector<fs::path> folders{top};
        for (const auto& entry : fs::recursive_directory_iterator(top))
            if (entry.is_directory() && entry.path().generic_string().find("/fixtures") == std::string::npos)
                folders.push_back(entry.path());
        for (const auto& folder : folders) {
            int files = 0;
            for (const auto& entry : fs::directory_iterator(folder)) {
                const auto ext = entry.path().extension();
                if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) ++files;
            }
            if (files > 40)
                report += fs::relative(folder, root).generic_string() + " holds " + std::to_string(files) + "\n";
        }
    }
    EXPECT_TRUE(report.empty()) << report;
}
