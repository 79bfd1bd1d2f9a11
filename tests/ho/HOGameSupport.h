#pragma once
// A mounted location with a scene of findable objects and a play built on it, as the activator builds it.
#include <memory>
#include <string>
#include <vector>

#include "HOSceneSupport.h"
#include "LocationTestSupport.h"
#include "core/text/Randomizer.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOGame.h"
#include "ho/HOSounds.h"
#include "ho/HOStatisticsData.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"

namespace qmtest {

class HOGameWorld : public LocationWorld {
protected:
    HOGameWorld() {
        BaseGameController::Create();
        Randomizer::InitState(7);
        location = Location("Harbour");
        auto* launcher = UniversalController::Instance();
        launcher->SetCurrentLocationModel(location);
        launcher->SetHOSceneAndGUIModifier(
            std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::GUIModifier::TextMode));
        settings = launcher->HOSettings();
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 6, 0)};
        location->HOData()->InActiveObjectsInScene = 2;
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
    }
    ~HOGameWorld() override {
        HOSounds::OnPlayed.Remove(sounds);
        if (game) game->Dispose();
        game.reset();
        BaseGameController::Dispose();
    }
    void Completions(int n) {
        for (int i = 0; i < n; ++i)
            UniversalController::Instance()->HOStatistics()->CompleteHO(location->GetFullPath());
    }
    // Builds the scene and the play; Init when asked.
    void Start(const std::vector<SceneObjectSpec>& objects, bool init = true) {
        hoa = MakeScene("Harbour", objects);
        ASSERT_NE(hoa, nullptr);
        game = HOGame::Create(hoa);
        if (init) game->Init();
    }
    bool Played(const std::string& name) const { return std::find(played.begin(), played.end(), name) != played.end(); }

    std::shared_ptr<LocationModel> location;
    std::shared_ptr<HOSettingsModel> settings;
    HOGameActivator* hoa = nullptr;
    std::shared_ptr<HOGame> game;
    std::vector<std::string> played;
    engine::Connection sounds;
};

}  // namespace qmtest
