#pragma once
// The empty place of a differences object: an invisible, tappable copy of it on the other side of the split
// view. Tapping it finds the object without a flight: the copy fades in where the object is missing and
// stays.
#include "ho/HOVisualObject.h"

class HOVisualObjectGhost : public HOVisualObjectEffect {
public:
    static inline const char* const GhostName = "Ghost";

    engine::Ref<HOVisualObject> visualObject;

    // Takes `source` as its object: named "Ghost", invisible, on the other side, a child of the source at
    // its place, listening to the source's start and to its own taps.
    void Init(HOVisualObject* source);
    void UnSubscribe();
    // The ghost's tap-up: hands the tap to the source unless that is already being taken.
    void OnTapUp(engine::GameObject* sender);

    void StartEffect() override;
    void EndStartEffect() override;

    static void Describe(engine::Schema<HOVisualObjectGhost>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    void OnSourceStart(HOVisualObject* source);
    void ResetLocal();
    engine::Ref<InputSink> sink_;
    bool subscribed_ = false;
};
