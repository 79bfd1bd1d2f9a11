#include "store/ResourcePads.h"

#include "gui/town/TownInterfaceHooks.h"
#include "player/PlayerController.h"

void ResourcePadStarter::SetupModels(ViewController* window) {
    auto* pad = dynamic_cast<ResourcePadViewController*>(window);
    if (!pad) return;
    pad->useButtons = useButtons_;
    try {
        pad->model = PlayerController::Instance()->PlayerInfo();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("The resource pad has no profile: ") + e.what());
    }
}

void ResourcePadViewController::Init() {
    QMViewController::Init();
    if (auto* plus = plusButtons.Get(this)) plus->SetActive(useButtons);
    if (model && model != subscribed_) {
        subscribed_ = model;
        auto refresh = [self = engine::Ref<ResourcePadViewController>(this)] {
            if (auto* p = self.Get()) p->Refresh();
        };
        if (auto* e = Changes()) changed_ = e->Add(refresh);
        if (auto* e = MoreChanges()) moreChanged_ = e->Add(refresh);
    }
    Refresh();
}

void ResourcePadViewController::OnDestroyed() {
    QMViewController::OnDestroyed();
    if (!subscribed_) return;
    if (auto* e = Changes()) e->Remove(changed_);
    if (auto* e = MoreChanges()) e->Remove(moreChanged_);
}

void ResourcesPadViewController::Refresh() {
    if (!model) return;
    if (auto* l = coinsLabel.Get(this)) l->SetText(std::to_string(model->Coins()));
    if (auto* l = crystalsLabel.Get(this)) l->SetText(std::to_string(model->Crystals()));
}

void EnergyPadViewController::Refresh() {
    if (!model) return;
    if (auto* l = energyLabel.Get(this)) l->SetText(std::to_string(model->Energy()));
}

QM_UI_COMPONENT(ResourcesPadViewController, "ResourcesPadViewController");
QM_UI_COMPONENT(EnergyPadViewController, "EnergyPadViewController");

namespace {
[[maybe_unused]] const bool installed = [] {
    TownInterfaceHooks::resourcesPadStarter = [](bool useButtons) {
        return std::make_shared<ResourcesPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::energyPadStarter = [](bool useButtons) {
        return std::make_shared<EnergyPadWindowStarter>(useButtons);
    };
    TownInterfaceHooks::isResourcesPad = [](ViewController* v) {
        return dynamic_cast<ResourcesPadViewController*>(v) != nullptr;
    };
    TownInterfaceHooks::isEnergyPad = [](ViewController* v) {
        return dynamic_cast<EnergyPadViewController*>(v) != nullptr;
    };
    TownInterfaceHooks::shopStarter = [] { return std::make_shared<SimpleWindowStarter>("Shop", "ShopWindow"); };
    return true;
}();
}  // namespace
