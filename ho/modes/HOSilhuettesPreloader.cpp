/*
 * Takes the collection from its own sprite on creation and publishes itself through the static
 * Instance.
 */
#include "HOSilhuettesPreloader.h"

#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(HOSilhuettesPreloader, "HOSilhuettesPreloader");

void HOSilhuettesPreloader::OnCreate() {
    SceneBehaviourEx::OnCreate();
    if (auto* sprite = GetSprite()) spriteCollection = sprite->Collection();
    Instance = this;
}

void HOSilhuettesPreloader::OnDestroyed() {
    // A newer preloader may have taken over Instance; it must stay.
    if (Instance == this) Instance = nullptr;
    SceneBehaviourEx::OnDestroyed();
}
