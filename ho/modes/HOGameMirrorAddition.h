#pragma once
// The mirrored play: the whole scene under the Scene layer is reflected about the vertical axis through the
// origin, sprites and skeletons drawn flipped; cameras stay where they are.
#include <vector>

#include "HOGameAddition.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class HOGameMirrorAddition : public HOGameAddition {
public:
    explicit HOGameMirrorAddition(HOGame* game) : HOGameAddition(game) {}
    void MakeAddition() override;
    // Mirrors every transform of `root`'s tree (inactive ones included) but the cameras', parents first.
    static void Mirror(engine::GameObject* root);
    // The transforms of the tree in that order: the root first, each parent before its children.
    static std::vector<engine::Transform*> CollectTransforms(engine::GameObject* root);
};
