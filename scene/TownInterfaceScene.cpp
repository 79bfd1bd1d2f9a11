// The busy indicator of the options window's promo-code requests, and the re-stacking of the scene layers
// after the avatar renderer's camera came and went.
#include "core/startup/InstancesManager.h"
#include "gui/options/OptionsHooks.h"
#include "gui/town/TownInterfaceHooks.h"
#include "scene/InputHelper.h"
#include "scene/SceneLayersManager.h"

namespace {
[[maybe_unused]] const bool townInterfaceSceneInstalled = [] {
    OptionsHooks::showActivityView = [] { InputHelper::ShowActivityView(); };
    OptionsHooks::hideActivityView = [] { InputHelper::HideActivityView(); };
    TownInterfaceHooks::reorderLayers = [] {
        if (auto* layers = InstancesManager::Container() ? InstancesManager::SceneLayersManager() : nullptr)
            layers->ReorderLayers();
    };
    return true;
}();
}  // namespace
