#include "AdsManager.h"
#include "ProductsManager.h"
#include "core/InstancesManager.h"
#include "core/Settings.h"
#include "platform/engine/ComponentRegistry.h"

ProductsManager* Basalt::Settings::GetProductsManager() {
    auto* go = engine::GameObject::Create("ProductsManager");
    return go->AddComponent<ProductsManager>();
}

::ProductsManager* InstancesContainer::ProductsManager() {
    if (!productsManager) {
        ::ProductsManager* m = Settings()->GetProductsManager();
        if (m && instancesManager) m->transform()->SetParent(instancesManager->transform(), false);
        if (m) m->Init();
        productsManager = engine::Ref<engine::Component>(m);
    }
    return static_cast<::ProductsManager*>(productsManager.Get());
}

::AdsManager* InstancesContainer::AdsManager() {
    if (!adsManager) adsManager = engine::Ref<engine::Component>(LoadFromTemplate<::AdsManager>("AdsManager"));
    return static_cast<::AdsManager*>(adsManager.Get());
}

QM_COMPONENT(ProductsManager, "ProductsManager");
QM_COMPONENT(AdsManager, "AdsManager");
