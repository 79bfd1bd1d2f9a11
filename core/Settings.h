#pragma once
// The application settings object: the build's switches and the hooks of the start-up stages.
#include <string>

class ProductsManager;

namespace Basalt {

class Settings {
public:
    virtual ~Settings() = default;
    virtual void ApplyDefaults() {}
    // fromMainScene: the active scene's name begins with "MainScene".
    virtual void OnCoreInit(bool fromMainScene, bool reInit) {}
    virtual void OnBaseInit() {}
    virtual void OnFullInit() {}
    // The products manager this build uses (made by the service locator on first use).
    virtual ProductsManager* GetProductsManager();
};

}  // namespace Basalt
