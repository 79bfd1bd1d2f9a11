/*
 * Each group registers itself with its objects and switches its game object off on creation, so
 * its content stays inactive until Activate turns it on.
 */
#include "HOGroup.h"

#include "HOObject.h"
#include "platform/engine/objects/ComponentRegistry.h"

QM_COMPONENT(HOGroup, "HOGroup");

std::vector<HOObject*> HOGroup::Objects() const {
    std::vector<HOObject*> out;
    for (const auto& r : HOObjects)
        if (auto* o = r.Get(this)) out.push_back(o);
    return out;
}

void HOGroup::OnCreate() {
    SceneBehaviourEx::OnCreate();
    for (auto* o : Objects()) o->Group = this;
    gameObject()->SetActive(false);
}

void HOGroup::Activate() {
    isActive = true;
    gameObject()->SetActive(true);
    // Shared by all groups: the latest activation replaces the earlier one.
    currentActive = this;
}

void HOGroup::Describe(engine::Schema<HOGroup>& s) {
    s.Field("HOObjects", &HOGroup::HOObjects).Field("silhuettesPreloader", &HOGroup::silhuettesPreloader);
}
