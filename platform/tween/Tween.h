#pragma once
// The handle every tween starter returns: chain easing, delay, loops and callbacks onto it. It tests false
// once its tween has ended or was cancelled (and for the null result of a starter that refused its input);
// setters on such a handle do nothing, so a handle kept across frames is always safe to use.
#include <type_traits>
#include <utility>

#include "TweenDescr.h"

namespace engine {

namespace detail {
template <typename F>
struct CallArg : CallArg<decltype(&std::remove_cvref_t<F>::operator())> {};
template <typename C, typename R>
struct CallArg<R (C::*)() const> {
    using type = void;
};
template <typename C, typename R>
struct CallArg<R (C::*)()> {
    using type = void;
};
template <typename C, typename R, typename A>
struct CallArg<R (C::*)(A) const> {
    using type = std::remove_cvref_t<A>;
};
template <typename C, typename R, typename A>
struct CallArg<R (C::*)(A)> {
    using type = std::remove_cvref_t<A>;
};
template <typename R>
struct CallArg<R (*)()> {
    using type = void;
};
template <typename R, typename A>
struct CallArg<R (*)(A)> {
    using type = std::remove_cvref_t<A>;
};
}  // namespace detail

class Tween {
public:
    Tween() = default;
    Tween(TweenDescr* d, int id) : d_(d), id_(id) {}

    explicit operator bool() const { return Get() != nullptr; }
    // The unique id of the tween, kept even after it ended; -1 for a null result.
    int uniqueId() const { return d_ ? id_ : -1; }
    // The running tween's descriptor, or null.
    TweenDescr* Get() const { return d_ && d_->uniqueId == id_ && d_->alive() ? d_ : nullptr; }
    TweenDescr* operator->() const { return Get(); }
    GameObject* gameObject() const {
        auto* d = Get();
        return d ? d->gameObject.Get() : nullptr;
    }

    Tween setEase(EaseType ease) const;
    // The curve's value over 0..1 is the eased ratio.
    Tween setEase(std::shared_ptr<const AnimationCurve> curve) const;
    Tween setOvershoot(float overshoot) const;
    Tween setPeriod(float period) const;
    // Seconds (frames with useFrames) before the tween starts; its start value is taken then.
    Tween setDelay(float delay) const;
    Tween setTime(float time) const;
    Tween setFrom(float from) const;
    Tween setFrom(Vector3 from) const;
    Tween setFrom(Color from) const;
    Tween setTo(float to) const;
    Tween setTo(Vector3 to) const;
    Tween setTo(Color to) const;

    // Loops: `legs` is the number of plays (a ping-pong leg is one way); 0 or less: endless.
    Tween setLoopType(EaseType loopType) const;
    Tween setLoopCount(int legs) const;
    Tween setLoopClamp(int legs = -1) const;
    Tween setLoopPingPong(int legs = -1) const;
    Tween setLoopOnce() const;
    // Sets the count and makes a one-shot tween restart (clamp).
    Tween setRepeat(int legs) const;
    Tween setOnCompleteOnRepeat(bool value) const;

    Tween setIgnoreTimeScale(bool value) const;
    Tween setUseFrames(bool value) const;
    // Kept when all tweens are cancelled (cancelAll); cancelling it by id or by object still works.
    Tween setSurviveCancelAll(bool value = true) const;

    template <typename F>
    Tween setOnStart(F&& fn) const {
        if (auto* d = Get()) d->onStart = TweenAction(std::forward<F>(fn));
        return *this;
    }
    // `fn` takes nothing, a float (the x of the value; the alpha of a colour), a Vector2, a Vector3, a
    // Color or the whole TweenValue.
    template <typename F>
    Tween setOnUpdate(F&& fn) const {
        if (auto* d = Get()) {
            using A = typename detail::CallArg<std::decay_t<F>>::type;
            if constexpr (std::is_same_v<A, TweenValue>)
                d->onUpdate = TweenUpdate(std::forward<F>(fn));
            else if constexpr (std::is_void_v<A>)
                d->onUpdate = [f = std::forward<F>(fn)](const TweenValue&) mutable { f(); };
            else if constexpr (std::is_same_v<A, float>)
                d->onUpdate = [f = std::forward<F>(fn)](const TweenValue& v) mutable { f(v.isColor ? v.color.a : v.vector.x); };
            else if constexpr (std::is_same_v<A, Vector2>)
                d->onUpdate = [f = std::forward<F>(fn)](const TweenValue& v) mutable { f(v.vector.xy()); };
            else if constexpr (std::is_same_v<A, Vector3>)
                d->onUpdate = [f = std::forward<F>(fn)](const TweenValue& v) mutable { f(v.vector); };
            else if constexpr (std::is_same_v<A, Color>)
                d->onUpdate = [f = std::forward<F>(fn)](const TweenValue& v) mutable { f(v.color); };
            else
                static_assert(std::is_void_v<A>, "update callbacks take nothing, float, Vector2, Vector3, Color or TweenValue");
        }
        return *this;
    }
    template <typename F>
    Tween setOnComplete(F&& fn) const {
        if (auto* d = Get()) d->onComplete = TweenAction(std::forward<F>(fn));
        return *this;
    }

    // Targets of the applier kinds, and the kinds themselves.
    Tween setUIWidget(Component* widget) const;
    Tween setUIPanel(Component* panel) const;
    Tween setSprite(Component* sprite) const;
    Tween setWidgetAlpha() const;
    Tween setSpriteAlpha() const;

    Tween pause() const;
    Tween resume() const;
    void cancel(bool callOnComplete = false) const;

private:
    TweenDescr* d_ = nullptr;
    int id_ = -1;
};

}  // namespace engine
