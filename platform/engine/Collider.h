#pragma once
// Touchable shapes, reduced to what visibility tests read: their box in the world.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "GameObject.h"

namespace engine {

class Collider : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }
    // The world-space axis-aligned box around the shape.
    virtual Bounds bounds() const = 0;

private:
    bool enabled_ = true;
};

// A box in the object's local space, given by its centre and size.
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};
    Bounds bounds() const override;
    bool Configure(const nlohmann::json& j, std::string& err);
};

}  // namespace engine
