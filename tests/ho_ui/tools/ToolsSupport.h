#pragma once
// A hidden-object play for the board tools: the modes fixture's Scene layer and orthographic zoomer (one
// world unit per screen pixel, the camera at the origin over a content area of 2048 x 1536, so it can pan
// 512 units each way), a GUI layer with the bulb button's "LightBulb" widget, a find panel with its flying
// overlay, and the objects where the test puts them, each lifted to z 5 so that a move in front shows.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ho/HOGameActivator.h"
#include "ho/HOSounds.h"
#include "ho/modes/ModesSupport.h"
#include "ho/tools/HOHintManager.h"
#include "platform/engine/objects/Camera.h"

namespace toolstest {

using engine::Vector2;
using engine::Vector3;

class ToolsWorld : public modestest::ModesWorld {
protected:
    static constexpr float OrgZ = 5;
    ToolsWorld() {
        gui = MakeLayer("GUI", SceneLayer::LayerType::GUI, true);
        bulbWidget = engine::GameObject::Create("LightBulb", gui->transform());
        bulbWidget->transform()->SetLocalPosition({-400, 300, 0});
        zoomer = MakeZoomer({2048, 1536});
        sounds = HOSounds::OnPlayed.Add([this](const std::string& name) { played.push_back(name); });
    }
    ~ToolsWorld() override { HOSounds::OnPlayed.Remove(sounds); }
    bool Played(const std::string& name) const { return std::find(played.begin(), played.end(), name) != played.end(); }
    // The play over objects at these points (positive world units), all of them listed.
    void Play(const std::vector<Vector2>& at) {
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, static_cast<int>(at.size()), 0)};
        std::vector<qmtest::SceneObjectSpec> specs;
        for (std::size_t i = 0; i < at.size(); ++i)
            specs.emplace_back(qmtest::GridName(static_cast<int>(i)), std::vector<std::string>{}, at[i].x, at[i].y, 40);
        Start(specs);
        panel = engine::GameObject::Create("Panel")->AddComponent<qmtest::TestFindPanel>();
        game->HOPanelViewController = panel;
        for (auto* v : hoa->gameObject()->GetComponentsInChildren<HOVisualObject>()) {
            auto p = v->transform()->position();
            v->transform()->SetPosition({p.x, p.y, OrgZ});
            v->orgZ = OrgZ;
        }
        hm = game->HintManager();
        hm->OnHintFinished.Add([this] { ++finished; });
    }
    // The listed object's visual variant at that index of the scene's order.
    HOVisualObject* Visual(int i) {
        return hoa->gameObject()
            ->transform()
            ->Find(qmtest::GridName(i))
            ->gameObject()
            ->GetComponentInChildren<HOVisualObject>();
    }
    template <class T>
    T* Tool(const std::string& path) {
        return dynamic_cast<T*>(hm->GetHint(path));
    }
    Vector3 CamPos() { return SceneCam()->transform()->position(); }

    SceneLayer* gui = nullptr;
    engine::GameObject* bulbWidget = nullptr;
    OrthoCameraZoomer* zoomer = nullptr;
    qmtest::TestFindPanel* panel = nullptr;
    std::shared_ptr<HOHintManager> hm;
    int finished = 0;  // the registry's finishes
    std::vector<std::string> played;
    engine::Connection sounds;
};

}  // namespace toolstest
