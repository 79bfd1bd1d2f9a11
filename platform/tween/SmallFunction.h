#pragma once
// A move-only callable that keeps small targets (a few pointers of captures) inside itself, so that
// storing a callback in a pooled tween does not touch the heap. Larger targets fall back to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Sig, std::size_t Capacity = 48>
class SmallFunction;

template <typename R, typename... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}  // NOLINT: like an empty std::function

    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    SmallFunction(F&& f) {  // NOLINT: implicit from any callable, like std::function
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            if (!f) return;
        } else if constexpr (requires(const D& d) { d == nullptr; }) {
            if (f == nullptr) return;  // an empty std::function stays empty
        }
        if constexpr (Fits<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &InlineOps<D>::ops;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &HeapOps<D>::ops;
        }
    }

    SmallFunction(SmallFunction&& o) noexcept { MoveFrom(o); }
    SmallFunction& operator=(SmallFunction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->invoke(const_cast<unsigned char*>(buf_), std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (ops_) {
            auto* ops = ops_;
            ops_ = nullptr;
            ops->destroy(buf_);
        }
    }
    // True when the target lives inside this object (no heap block).
    bool IsInline() const noexcept { return ops_ && ops_->isInline; }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
        bool isInline;
    };
    template <typename D>
    static constexpr bool Fits = sizeof(D) <= Capacity && alignof(D) <= alignof(void*) &&
                                 std::is_nothrow_move_constructible_v<D>;

    template <typename D>
    struct InlineOps {
        static R Invoke(void* p, Args&&... a) { return (*static_cast<D*>(p))(std::forward<Args>(a)...); }
        static void Move(void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        }
        static void Destroy(void* p) noexcept { static_cast<D*>(p)->~D(); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy, true};
    };
    template <typename D>
    struct HeapOps {
        static R Invoke(void* p, Args&&... a) { return (**static_cast<D**>(p))(std::forward<Args>(a)...); }
        static void Move(void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); }
        static void Destroy(void* p) noexcept { delete *static_cast<D**>(p); }
        static constexpr Ops ops{&Invoke, &Move, &Destroy, false};
    };

    void MoveFrom(SmallFunction& o) noexcept {
        if (!o.ops_) return;
        o.ops_->move(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    // The table first: testing for a target touches only the object's first word.
    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char buf_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
};

}  // namespace engine
