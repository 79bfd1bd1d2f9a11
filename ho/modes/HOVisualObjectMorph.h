#pragma once
// One object of a morph pair: while its pair is animated it is shown for a while, fades out, stays hidden
// and fades in again, always opposite its partner. Taking either object finishes both: the partner hides
// at once and is reported found when the taken one's flight ends.
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"

class HOVisualObject;
namespace engine {
class AtlasSprite;
class Collider;
}  // namespace engine

class HOVisualObjectMorph : public SceneBehaviourEx {
public:
    enum class StateType { Start = 0, Active = 1, Finish = 2 };
    enum class AnimStateType { Show = 0, Hide = 1, ShowAnimation = 2, HideAnimation = 3 };

    engine::Ref<HOVisualObject> thisVO;
    engine::Ref<HOVisualObject> pairVO;
    engine::Ref<HOVisualObjectMorph> pairMorph;
    engine::Ref<engine::AtlasSprite> sprite;
    engine::Ref<engine::Collider> collider;
    StateType state = StateType::Start;
    AnimStateType animState = AnimStateType::Show;
    float stateTimeRemained = 0;  // seconds
    float ShowTime = 5;           // seconds shown, and hidden
    float CrossfadeTime = 1;      // seconds of each fade

    StateType State() const { return state; }
    void Init(HOVisualObject* thisObject, HOVisualObject* pairObject, AnimStateType start);
    float GetStateTime() const;
    void StartAnimation();
    void StopAnimation();
    void ShowStart();
    void Show();
    void Hide();
    // One frame of `dt` seconds of the cycle.
    void Step(float dt);
    float Alpha() const;

    void ThisVisualObjectStartAction(HOVisualObject* source);
    void PairVisualObjectStartAction(HOVisualObject* source);
    void PairVisualObjectEndAction(HOVisualObject* source);
    void Unsubscribe();
    void UnsubscribeFromPair();

    static void Describe(engine::Schema<HOVisualObjectMorph>&) {}

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    void Update() override;

private:
    void SetAlpha(float a);
    void SetCollider(bool on);
};
