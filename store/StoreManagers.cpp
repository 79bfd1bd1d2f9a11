#include "AdsManager.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/products/ProductsManager.h"

// The store subsystem's core managers, installed into the core.
namespace {
const bool kInstalled = [] {
    Basalt::Settings::defaultProductsManager = [] {
        auto* go = engine::GameObject::Create("ProductsManager");
        return go->AddComponent<ProductsManager>();
    };
    InstancesContainer::makers.productsManager = [](InstancesContainer& c) {
        ::ProductsManager* m = c.Settings()->GetProductsManager();
        if (m && c.instancesManager) m->transform()->SetParent(c.instancesManager->transform(), false);
        if (m) m->Init();
        c.productsManager.Hold(m, m);
    };
    InstancesContainer::makers.adsManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::AdsManager>("AdsManager");
        c.adsManager.Hold(m, m);
    };
    return true;
}();
}  // namespace

QM_COMPONENT(ProductsManager, "ProductsManager");
QM_COMPONENT(AdsManager, "AdsManager");
