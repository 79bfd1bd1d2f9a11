#pragma once
// A game state whose static world is a tree of tutorial stages written by the test, saved to and loaded from
// the test's data folder.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/state/CurrentGameState.h"
#include "core/state/QuillmereCGS.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/services/Analytics.h"
#include "support/TestSupport.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialTarget.h"

namespace tutorialtest {

using Json = nlohmann::ordered_json;

// A stage node; `extra` sets further fields ({"UseArrow": true}).
inline Json Stage(const std::string& name, bool complete, std::vector<std::string> children = {}, Json extra = {}) {
    Json j = {{"$type", "TutorialStageModel, Quillmere"},
              {"name", name},
              {"Complete", complete},
              {"Children", children},
              {"nestedData", Json::object()}};
    if (extra.is_object())
        for (auto& [k, v] : extra.items()) j[k] = v;
    return j;
}

// The static world: the nodes under "Tutorials", in order.
inline std::string World(const std::vector<Json>& stages) {
    Json tutorials = {{"name", "Tutorials"}, {"nestedData", Json::object()}};
    for (const auto& s : stages) tutorials["nestedData"][s["name"].get<std::string>()] = s;
    Json root = {{"name", "StaticRoot"}, {"nestedData", {{"Tutorials", tutorials}}}};
    return root.dump();
}

using StageWorld = QuillmereCGS;

class TutorialTest : public qmtest::AppTest {
protected:
    TutorialTest() : previousResources_(engine::Paths::ResourcesPath()) {
        engine::Paths::SetResourcesPath(resources_.path());
    }
    ~TutorialTest() override {
        engine::Paths::SetResourcesPath(previousResources_);
        TutorialController::Dispose();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        TutorialController::CompleteTutorial.Clear();
    }
    // A new game over `stages`; the controller forgets what it read before.
    std::shared_ptr<StageWorld> NewGame(const std::vector<Json>& stages) {
        TutorialController::Dispose();
        UseWorld(stages);
        state = std::make_shared<StageWorld>();
        state->Init(false);
        return state;
    }
    // Saves the game and loads the save over the same world, as the next start does.
    void SaveAndReload() {
        ASSERT_TRUE(state->SaveToFile(SavePath()));
        TutorialController::Dispose();
        CurrentGameState::Dispose();
        state = std::make_shared<StageWorld>();
        ASSERT_TRUE(state->LoadFromFile(SavePath(), false));
    }
    // Writes the static world the next game reads.
    void UseWorld(const std::vector<Json>& stages) {
        engine::files::CreateDirectories(resources_ / "CGS");
        ASSERT_TRUE(engine::files::WriteAtomic(resources_ / "CGS/StaticWorldData.json", World(stages), nullptr, false));
    }
    std::string SavePath() const { return data_ / "game.sav"; }
    static std::vector<std::string> Names(const std::vector<TutorialController::Stage>& stages) {
        std::vector<std::string> out;
        for (const auto& s : stages) out.push_back(s->Name());
        return out;
    }
    static std::vector<std::string> Sent() { return engine::services::Analytics::SentNames(); }

    qmtest::TempDir resources_;
    std::string previousResources_;
    std::shared_ptr<StageWorld> state;
};

}  // namespace tutorialtest
