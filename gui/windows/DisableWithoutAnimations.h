#pragma once
// Sits on the map's scene layer: switches the layer off while windows cover it, counting the requests, and
// parks the layer's animated objects outside it meanwhile so their animations keep running.
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class DisableWithoutAnimations : public SceneBehaviourEx {
public:
    // Paths (from this object) of the objects whose animations must keep running.
    std::vector<std::string> animationList;
    std::vector<engine::Vector3> displ;
    std::vector<engine::Ref<engine::Transform>> prevParents;
    engine::Vector3 HideTarget{10000, 10000, 10000};  // world position where the animated objects are parked

    int NumHide() const { return numHide; }
    void Hide();
    void Show();

    static void Describe(engine::Schema<DisableWithoutAnimations>& s);

private:
    std::vector<engine::Transform*> Animated() const;
    int numHide = 0;
    std::vector<engine::Ref<engine::Transform>> parked_;
};
