#pragma once
// The bouncing hint arrow of the town map and of some windows: it points at what the player should tap. At most
// one arrow is meant to be seen at a time, so showing one fades out every other shown arrow. The arrow is an
// atlas sprite or a skeletal animation (a widget or a scene skeleton); an object with neither is only moved.
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/serial/MathTypes.h"

class MapArrow : public SceneBehaviourEx {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float BounceSeconds = 1.f;  // one leg of the ping-pong

    engine::Vector3 diffPos;  // local offset of the bounce
    bool isShowArrow = false;
    // Arrows shown and not yet faded out or destroyed.
    static inline std::vector<engine::Ref<MapArrow>> arrows;
    bool isSprite = false;
    bool isSkeleton = false;
    engine::Vector3 orgPos;  // local position at creation

    bool IsShowArrow() const { return isShowArrow; }
    void SetIsShowArrow(bool value) { isShowArrow = value; }

    // Shows this arrow alone; with `alpha` it fades in over 0.5 s.
    void Show(bool alpha);
    // Immediate: back to the creation position at once and inactive (it stays listed); else a 0.5 s fade, after
    // which it leaves the list where the bounce stopped.
    void Hide(bool immediate);
    static void HideAll();

    static void Describe(engine::Schema<MapArrow>& s);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    void SetAlpha(float a);
    // The tween that takes the alpha to `to`; false when the arrow has nothing that fades.
    bool FadeTo(float to, float seconds, std::function<void()> done);
    void Unlist();
};
