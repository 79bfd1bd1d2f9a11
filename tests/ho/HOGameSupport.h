/*
 * The constructor sets up the shared controllers, the location and its settings, and leaves the
 * scene unbuilt, so a test can still change settings or record earlier plays. Start then builds
 * the scene and the play from whatever is set by then. The destructor takes these down again,
 * since controllers and sound listeners outlive a single test. TestFindPanel gives the play a
 * target for its flights and keeps the objects it was asked to show.
 */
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
        // A fixed seed makes the random choice of objects repeat from run to run.
        Randomizer::InitState(7);
        location = Location("Harbour");
        auto* launcher = UniversalController::Instance();
        launcher->SetCurrentLocationModel(location);
        launcher->SetHOSceneAndGUIModifier(
            std::make_shared<SceneAndGUIModifier>(SceneAndGUIModifier::GUIModifier::TextMode));
        settings = launcher->HOSettings();
        // One level starting at 0 points, so the points never matter: a play lists 6 objects when
        // the scene has enough.
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 6, 0)};
        location->HOData()->InActiveObjectsInScene = 2;
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
    }
    ~HOGameWorld() override {
        // The listener captures this and writes to played, so it must go before the members do.
        HOSounds::OnPlayed.Remove(sounds);
        // The play is disposed while the controllers still exist; game is null when a test never
        // reached Start.
        if (game) game->Dispose();
        game.reset();
        BaseGameController::Dispose();
    }
    void Completions(int n) {
        // Call this before Start: two completions make the next play number 3.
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

#include "gui/windows/ViewController.h"
#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIWidget.h"

namespace qmtest {

// A find panel standing in for the panels' library: one widget per listed object, all at one spot.
class TestFindPanel : public ViewController, public HOFindPanel {
public:
    engine::Vector3 slot{6, 4, 0};
    std::vector<HOObject*> shown;
    // The object is ignored. The widget is made on the first call and takes slot as it is then, so
    // a later change of slot doesn't move it.
    engine::ui::UIWidget* FindControlByIndex(HOObject*) override {
        if (!widget_) {
            auto* go = engine::GameObject::Create("Slot", transform());
            widget_ = go->AddComponent<engine::ui::UIWidget>();
            go->transform()->SetPosition(slot);
        }
        return widget_.Get();
    }
    void ToShow(HOObject* o) override { shown.push_back(o); }
    void ToShadow(HOObject*) override {}
    engine::ui::UIPanel* FlyingPanel() override {
        if (!panel_) panel_ = engine::GameObject::Create("Flying", transform())->AddComponent<engine::ui::UIPanel>();
        return panel_.Get();
    }
    std::vector<HOObject*> PlayableObjects() override { return {}; }
    ::ViewController* Window() override { return this; }

private:
    engine::Ref<engine::ui::UIWidget> widget_;
    engine::Ref<engine::ui::UIPanel> panel_;
};

}  // namespace qmtest
