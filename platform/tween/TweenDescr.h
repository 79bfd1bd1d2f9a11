#pragma once
// The tween descriptor: one pooled record per running tween, and the registry of appliers for the kinds
// that libraries above the engine add (widget and sprite alpha).
#include <memory>

#include "AnimationCurve.h"
#include "Easing.h"
#include "SmallFunction.h"
#include "TweenPath.h"
#include "platform/base/Math.h"
#include "platform/base/Ref.h"
#include "platform/engine/objects/GameObject.h"

namespace engine {

// What a tween drives. Kinds from 50 on are served by registered appliers.
enum class TweenKind : int {
    MOVE = 0,             // world position
    MOVE_LOCAL = 1,       // local position
    MOVE_PATH = 2,        // world position along a path
    MOVE_PATH_LOCAL = 3,  // local position along a path
    SCALE = 4,            // local scale
    ROTATE = 5,           // local Euler angles, degrees
    VALUE_FLOAT = 6,      // only the update callback sees the value
    VALUE_VECTOR2 = 7,
    VALUE_VECTOR3 = 8,
    VALUE_COLOR = 9,
    CALLBACK = 10,  // a delayed call: nothing moves, the completion is the action
    WIDGET_ALPHA = 50,
    SPRITE_ALPHA = 51,
    FOLLOW = 52,
};

using TweenAction = SmallFunction<void()>;

// What an update callback is handed: the tween's value as a vector, and as a colour for colour tweens
// (for the others the vector with alpha 1).
struct TweenValue {
    Vector3 vector;
    Color color;
    bool isColor = false;
};
// Set it through Tween::setOnUpdate, which adapts callbacks taking a float, Vector2, Vector3 or Color.
using TweenUpdate = SmallFunction<void(const TweenValue&)>;

enum class TweenState : unsigned char { Free, Active, Dead };

// Read freely (appliers and callbacks do); change a running tween through its Tween handle.
// The members that every frame's step reads come first, so that a step touches two cache lines.
struct alignas(64) TweenDescr {
    int uniqueId = -1;
    TweenKind type = TweenKind::VALUE_FLOAT;
    TweenState state = TweenState::Free;
    // The tween is tied to `gameObject`: cancel, pause and resume by object reach it, and it ends
    // silently when the object is destroyed. Unbound tweens (no application) have `bound` false.
    bool bound = false;
    bool paused = false;
    bool started = false;
    bool useFrames = false;  // times count tween updates instead of seconds
    bool ignoreTimeScale = false;
    bool fromSet = false;        // an explicit start value: the kind's initialiser leaves it alone
    bool requireActive = false;  // the completion is skipped while the bound object is inactive
    EaseType easeType = EaseType::linear;
    int bornFrame = 0;  // a tween is first advanced by the tween update of a later frame

    // Seconds, or frames with `useFrames`.
    float time = 0;
    float passed = 0;
    float direction = 1;  // -1 while a ping-pong runs back
    float overshoot = 1;
    float period = 0;  // 0: the curve's default

    // Values: vectors for moves, scales, rotations and the scalar kinds (in x); colours for colour tweens.
    Vector3 from, to;
    Ref<GameObject> gameObject;
    Transform* trans = nullptr;              // the bound object's transform, valid while the object lives
    const ObjectAnchor* anchor = nullptr;    // the bound object's liveness, kept valid by `gameObject`
    TweenUpdate onUpdate;

    // Read when a tween starts or ends a leg.
    float delay = 0;
    float delayPassed = 0;
    EaseType loopType = EaseType::once;
    int loopCount = 0;  // legs still to play; 0 or less with a loop mode: endless
    Color fromColor, toColor;
    std::shared_ptr<const TweenPath> path;
    std::shared_ptr<const AnimationCurve> curve;
    // The targets of the applier kinds; any of them may be null.
    Ref<Component> widget;
    Ref<Component> panel;
    Ref<Component> sprite;
    bool surviveCancelAll = false;
    bool onCompleteOnRepeat = false;
    TweenAction onStart;
    TweenAction onComplete;

    // The tween's vector value at an eased ratio.
    Vector3 Lerp(float eased) const { return from + (to - from) * eased; }
    Color LerpColor(float eased) const {
        return {fromColor.r + (toColor.r - fromColor.r) * eased, fromColor.g + (toColor.g - fromColor.g) * eased,
                fromColor.b + (toColor.b - fromColor.b) * eased, fromColor.a + (toColor.a - fromColor.a) * eased};
    }
    bool alive() const { return state == TweenState::Active; }
};

// An applier serves one added kind: `init` takes the start value when the tween starts (skipped when a
// start value was set explicitly), `update` writes the value for an eased ratio on every step.
struct TweenApplier {
    void (*init)(TweenDescr& d) = nullptr;
    void (*update)(TweenDescr& d, float eased) = nullptr;
};

namespace tween {
inline constexpr int kFirstAppliedKind = 50;
inline constexpr int kLastAppliedKind = 63;
// Registers (or replaces) the applier of a kind from 50 to 63; false, logged, for other kinds. Safe to
// call from static initialisation.
bool RegisterApplier(TweenKind kind, TweenApplier applier);
const TweenApplier* FindApplier(TweenKind kind);
}  // namespace tween

}  // namespace engine
