#pragma once
// The character at the craft building of the town map: it idles, and works (with its particle effects) while a
// recipe is being crafted, starting with a short opening when a craft begins.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"

class UISkeletonWidget;
namespace engine {
class ParticleSystem;
}

class ShamanAnimationController : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<UISkeletonWidget> skeleton;  // its own widget when not set
    std::vector<engine::ui::ObjectRef<engine::ParticleSystem>> particles;

    void IdleAnimation();
    void StartCraftAnimation();
    void CraftAnimation();

    static void Describe(engine::Schema<ShamanAnimationController>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    UISkeletonWidget* Widget();
    void Particles(bool play);
    bool listening_ = false;
};
