#pragma once
// The magnet's detector: it stands still and knows the points of the magnet where pulled copies stick, and
// plays the magnet's leaving clip (its animator's switch "Out").
#include <vector>

#include "ho_ui/tools/steering/GUIDetector.h"

namespace engine {
class ClipAnimator;
class Transform;
}  // namespace engine

class GUIMagnetDetector : public GUIDetector {
public:
    static inline const std::string OutSwitch = "Out";

    std::vector<engine::ui::ObjectRef<engine::Transform>> magnetPoints;  // set in the template
    engine::ui::ObjectRef<engine::ClipAnimator> Animator;                // the magnet's; none: found above

    // The magnet is not dragged: no lines.
    void SetUpMoveAreas(engine::Vector2, engine::Vector3) override {}
    // One of the sticking points drawn uniformly; none without points.
    engine::Transform* GetPosition();
    // Plays the leaving clip; logged without an animator.
    void Hide();

    static void Describe(engine::Schema<GUIMagnetDetector>& s);
};
