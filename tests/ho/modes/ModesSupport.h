#pragma once
// A hidden-object play under the Scene layer of the input fixture, with the shipped world mounted and an
// orthographic zoomer on the scene camera when asked: the play modes work on that layer and camera.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/startup/BaseLogicController.h"
#include "core/state/QuillmereCGS.h"
#include "core/state/SimpleModelLink.h"
#include "core/text/Randomizer.h"
#include "core/timers/BaseGameController.h"
#include "ho/HOGame.h"
#include "ho/HOGameSupport.h"
#include "ho/HOSceneSupport.h"
#include "ho/LocationModel.h"
#include "ho/launch/HOController.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "scene/ZoomerTestSupport.h"

namespace modestest {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

class ModesWorld : public zoomtest::ZoomerFixture {
protected:
    ModesWorld() {
        state_ = std::make_shared<QuillmereCGS>();
        state_->Init(false);
        BaseGameController::Create();
        Randomizer::InitState(7);
        location = state_->GetModel<LocationModel>(LocationModel::GroupPath + ".Harbour");
        auto* launcher = UniversalController::Instance();
        launcher->SetCurrentLocationModel(location);
        settings = launcher->HOSettings();
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, 6, 0)};
        location->HOData()->InActiveObjectsInScene = 0;
        Mode({});
    }
    ~ModesWorld() override {
        if (game) game->Dispose();
        game.reset();
        LogicControllersList::DisposeAll();
        CurrentGameState::WaitForAsyncSaves();
        CurrentGameState::Dispose();
        BaseGameController::Dispose();
        SimpleModelLinkCache::Dispose();
    }
    // The launcher's current mode: these scene modifiers with a text list.
    void Mode(std::initializer_list<SM> modifiers) {
        mode = std::make_shared<SceneAndGUIModifier>(GM::TextMode);
        for (auto m : modifiers) mode->Add(m);
        UniversalController::Instance()->SetHOSceneAndGUIModifier(mode);
    }
    // The scene under the Scene layer, its play made and its additions applied; Init when asked.
    void Start(const std::vector<qmtest::SceneObjectSpec>& objects, bool init = true) {
        hoa = qmtest::MakeScene("Harbour", objects);
        ASSERT_NE(hoa, nullptr);
        scene->AddNewSceneObject(hoa->gameObject());
        if (sprites)
            for (auto* v : hoa->gameObject()->GetComponentsInChildren<HOVisualObject>())
                v->gameObject()->AddComponent<engine::AtlasSprite>();
        game = HOGame::Create(hoa);
        if (beforeAdditions) beforeAdditions();
        game->ApplyAdditions(mode);
        if (init) game->Init();
    }
    // Frames of the fixture's length, each followed by the core object's frame event.
    void Tick(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            Frames(1, dt);
            InstancesManager::OnUpdate.Raise();
        }
    }
    template <class T>
    T* Addition() const {
        for (const auto& a : game->ModeAdditions())
            if (auto* t = dynamic_cast<T*>(a.get())) return t;
        return nullptr;
    }

    std::shared_ptr<QuillmereCGS> state_;
    std::shared_ptr<LocationModel> location;
    std::shared_ptr<HOSettingsModel> settings;
    std::shared_ptr<SceneAndGUIModifier> mode;
    HOGameActivator* hoa = nullptr;
    std::shared_ptr<HOGame> game;
    bool sprites = false;                   // each visual object gets a sprite before the additions
    std::function<void()> beforeAdditions;  // the find panel, say, as the activator makes it first
};

}  // namespace modestest
