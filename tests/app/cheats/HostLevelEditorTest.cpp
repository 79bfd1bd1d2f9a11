// A developer build's host starts in the mahjong layout editor: the sample script draws three tiles, takes one
// away with the right button, saves, reorders and test-plays the layout, whose win brings the editor back.
// The layout is written into the resource folder the run was given, never into the shipped one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HostRunSupport.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace hosttest;

TEST(HostLevelEditor, TheSampleIsDrawnSavedIntoTheGivenResourcesAndTestPlayedBackIntoTheEditor) {
    qmtest::TempDir data, copy;
    fs::copy(engine::Paths::ResourcesPath(), copy.path(), fs::copy_options::recursive);
    const HostRun run =
        RunHost({"--data-dir", data.path(), "--resources", copy.path(), "--fast", "--frames", "1200", "--start-scene",
                 "Editor", "--script", qmtest::FixturePath("scripts/editor_sample.json")});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");

    const std::string file = copy / "Layouts/EditorSample.json";
    EXPECT_TRUE(Has(log, "LevelEditor: saved 2 tiles to " + file)) << "three drawn, one taken by the right button";
    EXPECT_FALSE(fs::exists(engine::Paths::ResourcesPath() + "/Layouts/EditorSample.json"));
    const auto saved = nlohmann::json::parse(engine::files::ReadAll(file).value_or(""), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << file;
    EXPECT_EQ(saved.value("name", ""), "EditorSample");
    EXPECT_EQ(saved.value("layersCount", 0), 1);
    std::vector<int> xs, orders;
    for (const auto& t : saved.value("tiles", nlohmann::json::array())) {
        xs.push_back(t.value("x", 99));
        orders.push_back(t.value("orderInLayer", 99));
    }
    std::sort(xs.begin(), xs.end());
    std::sort(orders.begin(), orders.end());
    EXPECT_EQ(xs, (std::vector<int>{-1, 1})) << "the tiles at 0 and 2 are centred";
    EXPECT_EQ(orders, (std::vector<int>{0, 1}));

    // In order: the reorder, the test play, the mahjong scene, the way back and the played layout loaded.
    std::size_t at = 0;
    for (const std::string line :
         {"LevelEditor: reordered 2 tiles", "LevelEditor: test play of TempEditorLayout with 2 tiles",
          "Finished loading level: Scenes/Mahjong", "Loading level: Scenes/Editor",
          "LevelEditor: back from the test play with 2 tiles"}) {
        const auto found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found + line.size();
    }
    EXPECT_TRUE(fs::exists(copy / "Layouts/TempEditorLayout.json"));
}

// A name that is not a plain scene name is refused before the run; a scene the game does not know is logged and
// the start goes to the town; a script counting from the start scene needs one.
TEST(HostLevelEditor, StartScenesThatCannotServe) {
    qmtest::TempDir data;
    const HostRun bad = RunHost({"--data-dir", data.path(), "--start-scene", "../Map"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_TRUE(Has(bad.err, "is not a scene name")) << bad.err;

    const std::string script = data / "from_scene.json";
    ASSERT_TRUE(engine::files::WriteAtomic(script, R"({"from": "start scene", "entries": []})"));
    const HostRun noScene = RunHost({"--data-dir", data.path(), "--script", script});
    EXPECT_EQ(noScene.exitCode, 2);
    EXPECT_TRUE(Has(noScene.err, "no --start-scene")) << noScene.err;

    const HostRun unknown =
        RunHost({"--data-dir", data.path(), "--fast", "--frames", "600", "--start-scene", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 0) << unknown.err;
    const std::string log = engine::files::ReadAll(data / "output.log").value_or("");
    EXPECT_TRUE(Has(log, "there is no scene Scenes/Nowhere to start in; going to the town")) << log;
    EXPECT_TRUE(Has(log, "Finished loading level: Scenes/Map")) << log;
}

}  // namespace
