#include "LoadableScrollContainer.h"

#include "platform/engine/objects/ComponentRegistry.h"

bool LoadableScrollContainer::PartsPresent(bool templateFits) const {
    std::string missing;
    if (!grid) missing += " grid";
    if (!scrollView || !scrollView->panel()) missing += " panel";
    if (!poolManager) missing += " pool";
    if (!templateFits) missing += " row template";
    if (missing.empty()) return true;
    engine::Debug::LogError("LoadableScrollContainer " + name() + " lacks its" + missing);
    return false;
}

QM_COMPONENT(LoadableScrollContainer, "LoadableScrollContainer");
