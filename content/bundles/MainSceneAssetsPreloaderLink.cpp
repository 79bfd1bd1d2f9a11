/*
 * Binds the template key to the path string, not to the reference.
 */
#include "content/bundles/MainSceneAssetsPreloaderLink.h"

void MainSceneAssetsPreloaderLink::Describe(engine::Schema<MainSceneAssetsPreloaderLink>& s) {
    s.Field("assetsPreloader", &MainSceneAssetsPreloaderLink::assetsPreloaderPath);
}
