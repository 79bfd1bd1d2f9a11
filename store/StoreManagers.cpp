/*
 * Factories for the products and ads managers are placed into the core's settings and container
 * during static initialization, so the core can create both without naming their concrete classes.
 */
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "store/ads/AdsManager.h"
#include "store/ads/QuickSDKWrapper.h"
#include "store/bank/QuickSDKProductsManager.h"

// The store subsystem's core managers, installed into the core.
namespace {
const bool kStoreManagersInstalled = [] {
    Basalt::Settings::defaultProductsManager = [] {
        auto* go = engine::GameObject::Create("ProductsManager");
        auto* store = go->AddComponent<QuickSDKProductsManager>();
        // The wrapper is created before the store is registered as its payments listener.
        QuickSDKWrapper::Create();
        QuickSDKWrapper::SetPaymentsListener(store);
        return static_cast<ProductsManager*>(store);
    };
    InstancesContainer::makers.productsManager = [](InstancesContainer& c) {
        ::ProductsManager* m = c.Settings()->GetProductsManager();
        // Parenting comes before Init, and the container receives the manager only after Init has
        // run. A null manager skips both steps but is still passed to Hold.
        if (m && c.instancesManager) m->transform()->SetParent(c.instancesManager->transform(), false);
        if (m) m->Init();
        c.productsManager.Hold(m, m);
    };
    InstancesContainer::makers.adsManager = [](InstancesContainer& c) {
        auto* m = c.LoadFromTemplate<::AdsManager>("AdsManager");
        if (m) m->Init();
        c.adsManager.Hold(m, m);
    };
    return true;
}();
}  // namespace

QM_COMPONENT(ProductsManager, "ProductsManager");
QM_COMPONENT(QuickSDKProductsManager, "QuickSDKProductsManager");
QM_COMPONENT(AdsManager, "AdsManager");
