#include "HOGameWanderingFogAddition.h"

#include "HOGameWanderingFog.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOSettingsModel.h"
#include "ho/game/BaseGame.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "scene/SceneLayer.h"
#include "scene/SceneLayersManager.h"

void HOGameWanderingFogAddition::PlaceHolder(engine::GameObject* holder) {
    // The clouds stand at z 50, 49, ... and their effects as far again inside them: behind the picture and
    // beyond the camera's far plane. The holder squeezes that depth and brings it just in front of the
    // picture, where the clouds drift over everything there is to find.
    holder->transform()->SetLocalPosition({0, 0, kHolderZ});
    holder->transform()->SetLocalScale({1, 1, kDepthScale});
}

void HOGameWanderingFogAddition::MakeAddition() {
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    auto settings = state ? state->GetModel<HOWanderingFogSettings>(HOWanderingFogSettings::Path) : nullptr;
    if (!settings) {
        engine::Debug::LogError("Wandering fog: no " + HOWanderingFogSettings::Path + "; the defaults are used");
        settings = std::make_shared<HOWanderingFogSettings>();
    }
    if (auto game = UniversalController::Instance()->Game) game->GameAdditions.push_back(shared_from_this());
    auto* layers = InstancesManager::SceneLayersManager();
    auto* layer = layers ? layers->GetSceneLayer() : nullptr;
    auto* holder = engine::GameObject::Create(HolderName);
    holder_ = holder;
    if (layer) layer->AddNewSceneObject(holder);
    PlaceHolder(holder);
    const auto tpl = engine::Resources::Exists(HOGameWanderingFog::TemplatePath)
                         ? engine::Resources::LoadTemplate(HOGameWanderingFog::TemplatePath)
                         : nullptr;
    if (!tpl && settings->Count() > 0) {
        engine::Debug::LogError("Wandering fog: no cloud template " + HOGameWanderingFog::TemplatePath);
        return;
    }
    for (int i = 0; i < settings->Count(); ++i) {
        auto* cloud = engine::Resources::Instantiate(*tpl, holder->transform());
        auto* fog = cloud ? cloud->GetComponent<HOGameWanderingFog>() : nullptr;
        if (fog) fog->positionZ = 50.f - static_cast<float>(i);
    }
}
