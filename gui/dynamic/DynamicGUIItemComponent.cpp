/*
 * Stores the cache flags before the component is added and initialised, so that an overriding Init
 * can read them.
 */
#include "DynamicGUIItemComponent.h"

void DynamicGUIItemComponent::SetReady(bool value) {
    if (ready == value) return;
    ready = value;
    if (value) OnReady.Raise();
}

engine::Component* DynamicGUIItemComponent::Create(engine::GameObject* parent, bool useCache, bool asyncDownload) {
    UseCache = useCache;
    AsyncDownload = asyncDownload;
    return Init(Add(parent));
}
