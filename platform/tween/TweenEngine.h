#pragma once
// The tween facility: starts tweens bound to scene objects, advances them once per frame, and cancels,
// pauses and resumes them by id or by object.
//
// Frames: the facility updates from a persistent behaviour that it makes on first use (object
// "TweenEngine", kept across scene loads). A tween started in a frame is first advanced by the tween
// update of the next frame, wherever in the frame it was started; so delayedCall(action, 1) runs in the
// next frame and never in the calling one. Without a running application call update() yourself.
//
// Starting a tween takes a pooled descriptor and allocates nothing once the pool has grown to the
// number of tweens in flight (callbacks up to 48 bytes of captures are kept inline).
#include <memory>

#include "Tween.h"
#include "TweenDescr.h"
#include "TweenSequence.h"

namespace engine {

class TweenEngine {
public:
    // Starters. Every tween is bound to its object; a null object gives a null tween and a logged error.
    // `time` is in seconds (frames after setUseFrames); negative times count as 0.
    static Tween move(GameObject* obj, Vector3 to, float time);
    static Tween moveLocal(GameObject* obj, Vector3 to, float time);
    // Along a path, in world or local coordinates; the path's points are absolute.
    static Tween move(GameObject* obj, std::shared_ptr<const TweenPath> path, float time);
    static Tween moveLocal(GameObject* obj, std::shared_ptr<const TweenPath> path, float time);
    static Tween scale(GameObject* obj, Vector3 to, float time);
    // Local Euler angles in degrees.
    static Tween rotate(GameObject* obj, Vector3 toEuler, float time);
    static Tween rotateZ(GameObject* obj, float toDegrees, float time);
    // Value tweens: only the update callback sees the value.
    static Tween value(GameObject* obj, float from, float to, float time);
    static Tween value(GameObject* obj, Vector2 from, Vector2 to, float time);
    static Tween value(GameObject* obj, Vector3 from, Vector3 to, float time);
    static Tween value(GameObject* obj, Color from, Color to, float time);

    // Delayed calls in seconds (the time comes first), bound to the object or to the facility's holder.
    static Tween delayedCall(float seconds, TweenAction action);
    static Tween delayedCall(GameObject* obj, float seconds, TweenAction action);
    // Delayed calls counted in frames (the action comes first): each tween update advances them by one.
    // The action is skipped when its object is inactive at that moment, unless `forceCall` is set.
    static Tween delayedCall(GameObject* obj, TweenAction action, int frames);
    static Tween delayedCall(TweenAction action, int frames);
    static Tween delayedCall(GameObject* obj, TweenAction action, int frames, bool forceCall);

    // Alpha tweens of widget-toolkit widgets, panels and atlas sprites, bound to their scene objects; the
    // kinds' appliers are registered by the libraries that own those types. A null target gives null.
    static Tween alphaWidget(Component* widget, float to, float time);
    static Tween alphaPanel(Component* panel, float to, float time);
    static Tween alphaSprite(Component* sprite, float to, float time);

    // A sequence of tweens, pauses and calls that run one after another.
    static std::shared_ptr<TweenSequence> sequence();

    // Cancelling never runs a completion unless asked; true when the id named a running tween.
    static bool cancel(int uniqueId, bool callOnComplete = false);
    static void cancel(GameObject* obj, bool callOnComplete = false);
    // Every tween except those marked setSurviveCancelAll.
    static void cancelAll(bool callOnComplete = false);

    static void pause(int uniqueId);
    static void resume(int uniqueId);
    static void pause(GameObject* obj);
    static void resume(GameObject* obj);
    // The object's tweens and those of every active object below it.
    static void pauseTree(GameObject* obj);
    static void resumeTree(GameObject* obj);
    static void pauseAll();
    static void resumeAll();

    static bool isTweening(int uniqueId);
    static bool isTweening(GameObject* obj);
    // Tweens running now (paused ones included).
    static int tweensRunning();
    // The running tween with this id, or null.
    static Tween descr(int uniqueId);
    // The facility's own empty object (made on first use); null without an application.
    static GameObject* holder();
    // Seconds of scaled time the facility has advanced (sequences measure against it).
    static double clock();

    // One tween frame by hand, for use without an application; with one, at most one update per frame
    // runs (the facility's own behaviour calls it).
    static void update(float deltaTime, float unscaledDeltaTime);
    // Drops every tween, survivors included, without callbacks.
    static void reset();
    // The most tweens the facility keeps at once; starting more gives null and a logged error.
    static constexpr int kMaxTweens = 65536;
};

}  // namespace engine
