#pragma once
// One visual variant of a findable object: a sprite of the scene that, tapped once, runs the found sequence
// (a burst and a pulse in place, then a copy flying to the object's entry in the find panel) and tells its
// owning HOObject when the sequence starts and ends.
#include <functional>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"

class HOObject;
namespace engine {
class AtlasSprite;
class Camera;
namespace ui {
class UISprite;
class UIWidget;
class UIPanel;
}  // namespace ui
}  // namespace engine

// The found effect of a tappable scene sprite: the variant itself, or a stand-in of another mode.
class HOVisualObjectEffect : public SceneBehaviourEx {
public:
    float orgZ = 0;  // world z at creation
    engine::Ref<HOObject> myHOObject;
    engine::Ref<engine::GameObject> RoundParticles;  // made on the first found effect

    // The HOObject on the parent, else on the grandparent; cached once found.
    HOObject* MyHOObject();

    virtual void StartEffect();
    virtual void StartObjectEffect();
    virtual void EndStartEffect() {}

    void MoveToTopZPosition();
    void MoveToOrgZPosition();
    void MakePixelPerfect();
    // Destroys at once the box collider of the object, else its mesh collider.
    void ClearCollider();

    static void Describe(engine::Schema<HOVisualObjectEffect>&) {}

protected:
    void OnCreate() override;
    void StartEffectComplete();
    int pulseTween_ = -1;
    int effectCall_ = -1;
};

class HOVisualObject : public HOVisualObjectEffect {
public:
    bool objectInPickupProcess = false;
    engine::Event<HOVisualObject*> VisualObjectStartAction;
    engine::Event<HOVisualObject*> VisualObjectEndAction;
    engine::Ref<HOVisualObjectEffect> effect;  // plays the found effect: this variant or a stand-in
    engine::Ref<engine::GameObject> tailParticles;
    engine::Ref<engine::GameObject> RemovableObject;  // destroyed when the flight ends

    bool ObjectInPickUpProcess() const { return objectInPickupProcess; }

    // Clears the pick-up flag.
    virtual void Dispose();
    // Raises VisualObjectStartAction while the pick-up flag is still off, then sets it.
    virtual void StartAction();

    // Called by the owner when the sequence starts.
    void StartRoundParticles();
    void StartObjectEffect() override;
    void EndStartEffect() override;
    void RunMoveToPanel();
    // The flying copy of the scene sprite, in `destinationPanel` or the find window's flying panel.
    engine::ui::UISprite* PlacementUISprite(engine::ui::UIWidget* destinationWidget,
                                            engine::ui::UIPanel* destinationPanel);
    void SetRemovableObject(engine::GameObject* obj) { RemovableObject = obj; }
    // Moves `object` to (x, y) on a cubic curve bending first sideways, then down, keeping its z; ease-in
    // sine. On arrival MoveObjectComplete, then `moveComplete`.
    void AddMoveMoment(engine::GameObject* object, float x, float y, float time, std::function<void()> moveComplete);
    // An endless spin of 720 degrees per 2 s, direction drawn.
    void AddRotateMoment(engine::ui::UISprite* sprite);
    // Sizes the copy as the scene sprite shows on `camera`.
    void AddResizeMoment(engine::ui::UISprite* sprite, engine::AtlasSprite* sceneSprite, engine::Camera* camera);
    static void VerifyAndFlipHorizontal(engine::ui::UISprite* sprite);
    void MoveObjectComplete();
    void EndAction();
    // The tap-up handler: one tap per variant.
    void OnTapUp(engine::GameObject* sender);

    static void Describe(engine::Schema<HOVisualObject>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::Ref<InputSink> sink_;
};
