#pragma once
// What draws an object, reduced to what layout and visibility tests read: its box in the world.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "GameObject.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // The world-space axis-aligned box around what is drawn.
    virtual Bounds bounds() const = 0;

private:
    bool enabled_ = true;
};

// A mesh given by its box in the object's local space; the world box follows the transform.
class MeshRenderer : public Renderer {
public:
    Bounds localBounds{Vector3{}, Vector3{1, 1, 0}};
    Bounds bounds() const override;
    bool Configure(const nlohmann::json& j, std::string& err);
};

// The world-space axis-aligned box around a box given in `t`'s local space.
Bounds TransformBounds(const Transform* t, const Bounds& local);

}  // namespace engine
