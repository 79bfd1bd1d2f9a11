/*
 * Runs tweens from a pool of fixed-size chunks and hands them out as handles that carry an id. A
 * starter allocates a descriptor and fills it in; the once-a-frame update steps each running one
 * through its delay, start, easing and completion. Ending a tween only marks it dead, and its slot
 * is recycled later, when no update or callback can still be using it. Callbacks may therefore
 * start and cancel tweens freely. The holder object drives the update, and losing it resets the
 * pool.
 */
#include "TweenEngine.h"
#include "platform/base/NoDestructor.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/scenes/Application.h"
#include "platform/engine/scenes/Time.h"

namespace engine {
namespace {

constexpr int kChunkBits = 10;
constexpr int kChunkSize = 1 << kChunkBits;
constexpr int kMaxChunks = TweenEngine::kMaxTweens / kChunkSize;
// An id is the generation shifted left by 16 with the slot in the low bits: generation 3 in slot 5
// gives 196613.
constexpr int kSlotBits = 16;
// The generation stops at 15 bits so that an id never goes negative; negative ids mean no tween.
constexpr int kMaxGeneration = 0x7FFF;

// Advances the facility once per frame; lives on the holder object across scene loads.
class TweenDriver : public Behaviour {
protected:
    // Both time steps go along because each tween chooses between them in Step.
    void Update() override { TweenEngine::update(Time::deltaTime(), Time::unscaledDeltaTime()); }
    void OnDestroy() override;
};

class TweenSystem {
public:
    // Drops the state of an application that has gone (its objects are gone too) and, when asked,
    // makes the holder and its driver for the current one.
    void EnsureContext(bool makeHolder) {
        // A holder was made but it or its driver has gone, so what remains in the pool belongs to
        // the old application and is dropped before anything new starts.
        if (holderMade_ && (!driver_ || !holder_)) {
            holderMade_ = false;
            ResetAll();
        }
        // During a reset, destroyed captures may ask for a tween; no holder is made for them then.
        if (!makeHolder || holderMade_ || resetting_) return;
        Application* app = Application::Current();
        if (!app) return;
        GameObject* go = GameObject::Create("TweenEngine");
        if (!go) return;
        GameObject::DontDestroyOnLoad(go);
        driver_ = go->AddComponent<TweenDriver>();
        holder_ = go;
        // Set last, so that an early return above leaves it false and the next call tries again.
        holderMade_ = true;
    }
    void DriverGone() {
        // Cleared before the reset, so that EnsureContext does not take the vanished driver for a
        // second loss. The next starter makes a new holder.
        holderMade_ = false;
        ResetAll();
    }
    GameObject* Holder() {
        EnsureContext(true);
        return holder_.Get();
    }

    // Without an application the number of manual updates stands in for the frame count.
    int NowFrame() const {
        Application* app = Application::Current();
        return app ? app->frameTime().frameCount : manualFrame_;
    }

    TweenDescr* Lookup(int id) {
        if (id < 0) return nullptr;
        const int slot = id & ((1 << kSlotBits) - 1);
        // The slot must lie in an allocated chunk before it is read, since an id may be any number
        // the caller passes.
        if (slot >= chunkCount_ * kChunkSize) return nullptr;
        TweenDescr& d = Slot(slot);
        // The whole id is compared, so an id from an earlier use of the slot fails on its
        // generation. A dead slot keeps its id until it is reused, hence the additional test of
        // the state.
        return d.uniqueId == id && d.alive() ? &d : nullptr;
    }

    // A fresh descriptor, or null when the pool is full or the facility is being reset.
    TweenDescr* Alloc() {
        if (resetting_) return nullptr;
        // Room is sought in order of cost: end the tweens of destroyed objects, recycle the dead,
        // and only then add a chunk. Inside an update or a callback recycling is barred, so the
        // pool grows even when dead slots are waiting.
        if (free_.empty()) KillOrphans();
        if (free_.empty() && deadCount_ > 0 && CanCompact()) Compact();
        if (free_.empty() && !Grow()) return nullptr;
        const std::uint16_t slot = free_.back();
        free_.pop_back();
        TweenDescr& d = Slot(slot);
        // A slot never used starts at generation 1, a reused one goes one up, and past the maximum
        // it wraps to 1. Slot 5 thus gives 65541 first and 131077 next, which is how old ids go
        // stale.
        int gen = d.uniqueId < 0 ? 1 : (d.uniqueId >> kSlotBits) + 1;
        if (gen > kMaxGeneration) gen = 1;
        d.uniqueId = (gen << kSlotBits) | slot;
        d.state = TweenState::Active;
        // Update skips tweens born in its own frame, so one started by a callback waits for the
        // next update instead of being stepped at once.
        d.bornFrame = NowFrame();
        active_.push_back(slot);
        return &d;
    }

    // Marks only. The slot stays in the active list with its callbacks intact, because the caller
    // may still have to run the completion or may itself be running inside one.
    void Kill(TweenDescr& d) {
        if (d.state != TweenState::Active) return;
        d.state = TweenState::Dead;
        ++deadCount_;
    }

    // The tweens of destroyed objects end at their next step; before the pool grows they end at once, so that
    // objects made and destroyed between frames (a load's) do not fill it.
    void KillOrphans() {
        for (const std::uint16_t s : active_) {
            TweenDescr& d = Slot(s);
            if (d.state == TweenState::Active && d.bound && !d.anchor->alive) Kill(d);
        }
    }

    void Update(float dt, float udt) {
        EnsureContext(false);
        // A nested update would step tweens a second time while the outer loop is in the middle of
        // one.
        if (updating_) {
            Debug::LogError("Tween: update called from inside a tween update; ignored");
            return;
        }
        int frame;
        if (Application::Current()) {
            frame = NowFrame();
            // Leaves before the clock moves, so a repeated call within a frame changes nothing at
            // all.
            if (frame == lastFrame_) return;  // one tween frame per application frame
        } else {
            frame = ++manualFrame_;
        }
        lastFrame_ = frame;
        clock_ += dt;
        updating_ = true;
        // The size is read anew on every turn because callbacks may append tweens. Indexes stay
        // valid since recycling is barred while updating.
        for (std::size_t i = 0; i < active_.size(); ++i) {
            // Descriptors are visited in memory order, the objects they drive are not: fetch ahead.
            if (i + 8 < active_.size()) {
                const char* next = reinterpret_cast<const char*>(&Slot(active_[i + 8]));
                // Two lines, 64 bytes apart, hold the members that each step reads; the alignment
                // of the descriptor makes them start on a line boundary.
                __builtin_prefetch(next);
                __builtin_prefetch(next + 64);
            }
            if (i + 4 < active_.size()) {
                // This descriptor was itself fetched four turns earlier, so reading its pointers
                // should not stall. The transform is fetched for writing, and is null until the
                // tween has started.
                const TweenDescr& soon = Slot(active_[i + 4]);
                if (soon.anchor) __builtin_prefetch(soon.anchor);
                if (soon.trans) __builtin_prefetch(reinterpret_cast<const char*>(soon.trans) + 64, 1);
            }
            TweenDescr& d = Slot(active_[i]);
            // The pause test stands before Step, so a paused tween gathers neither running time
            // nor delay.
            if (d.state != TweenState::Active || d.paused || d.bornFrame >= frame) continue;
            Step(d, dt, udt);
        }
        updating_ = false;
        if (deadCount_ > 0 && CanCompact()) Compact();
    }

    // Kills every running tween that `match` accepts, then runs the completions asked for, in start order.
    template <typename Match>
    void CancelWhere(Match match, bool callOnComplete) {
        ++callbackDepth_;  // keeps the killed slots unrecycled until the completions have run
        // The count is fixed here: tweens started by the completions below lie beyond it and are
        // left alone.
        const std::size_t n = active_.size();
        for (std::size_t i = 0; i < n; ++i) {
            TweenDescr& d = Slot(active_[i]);
            if (d.alive() && match(d)) {
                // All matches are killed before the first completion runs, so a completion that
                // asks about or cancels another of them finds it already ended.
                Kill(d);
                MarkPending(d, callOnComplete);
            }
        }
        if (callOnComplete) {
            for (std::size_t i = 0; i < n; ++i) {
                TweenDescr& d = Slot(active_[i]);
                if (d.state == TweenState::Dead && IsPending(d)) {
                    // Cleared before the call. If the completion cancels with completions itself,
                    // the nested call may run the ones still owed here, and the flag keeps each
                    // from running twice.
                    ClearPending(d);
                    if (d.onComplete) d.onComplete();
                }
            }
        }
        --callbackDepth_;
    }

    bool CancelId(int id, bool callOnComplete) {
        TweenDescr* d = Lookup(id);
        if (!d) return false;
        // Killed first, so a completion that cancels its own id finds nothing and cannot recurse.
        Kill(*d);
        if (callOnComplete && d->onComplete) {
            // The raised depth keeps the descriptor, and with it the running callback, from being
            // recycled during the call.
            ++callbackDepth_;
            d->onComplete();
            --callbackDepth_;
        }
        return true;
    }

    template <typename Fn>
    void ForEachAlive(Fn fn) {
        // Walks by index with a live size, so a tween appended by the function would be visited
        // too.
        for (std::size_t i = 0; i < active_.size(); ++i) {
            TweenDescr& d = Slot(active_[i]);
            if (d.alive()) fn(d);
        }
    }

    void ResetAll() {
        if (resetting_) return;
        // While this is set, Alloc refuses and a nested reset returns, so captures destroyed by
        // the recycling below cannot refill the pool.
        resetting_ = true;
        // Ends everything without completions, including tweens marked to survive cancelAll.
        // Chunks and generations stay, so ids given out before the reset do not match later
        // tweens.
        for (std::size_t i = 0; i < active_.size(); ++i) Kill(Slot(active_[i]));
        // When called from a callback or an update, the dead slots stay in place and a later
        // Compact recycles them.
        if (CanCompact()) Compact();
        resetting_ = false;
        // Forgets the last frame, so that a new application whose frame number happens to be the
        // same still gets its update.
        lastFrame_ = -1;
        warned_.fill(false);
    }

    double Clock() const { return clock_; }

private:
    // The high bits pick the chunk and the low ten the place in it: slot 2053 is entry 5 of chunk
    // 2.
    TweenDescr& Slot(std::uint32_t slot) { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
    // Recycling reorders the active list and destroys callbacks, so it must wait until no loop
    // walks the list, no callback runs and no other recycling is under way.
    bool CanCompact() const { return !updating_ && callbackDepth_ == 0 && !compacting_; }

    bool Grow() {
        if (chunkCount_ >= kMaxChunks) {
            Debug::LogError("Tween: more than " + std::to_string(TweenEngine::kMaxTweens) +
                            " tweens at once; the new one is not started");
            return false;
        }
        // Chunks are allocated separately and never moved, so pointers to descriptors stay valid
        // when the pool grows in the middle of a callback.
        chunks_[chunkCount_] = std::make_unique<TweenDescr[]>(kChunkSize);
        const int base = chunkCount_ * kChunkSize;
        ++chunkCount_;
        const std::size_t total = static_cast<std::size_t>(chunkCount_) * kChunkSize;
        // Each slot appears at most once in each list, so with this room reserved the later
        // appends never reallocate.
        free_.reserve(total);
        active_.reserve(total);
        dead_.reserve(total);
        pending_.resize(total);
        // Pushed in descending order because slots are taken from the back: a new chunk hands out
        // its lowest slot first, which keeps tweens started together next to each other in memory.
        for (int i = kChunkSize - 1; i >= 0; --i) free_.push_back(static_cast<std::uint16_t>(base + i));
        return true;
    }

    // Recycles dead slots: drops them from the active list (keeping start order), then clears them.
    // Clearing destroys callbacks, whose captures may call back into the facility; by then the lists
    // are consistent again.
    void Compact() {
        // Keeps a capture's destructor from starting a second pass while the scratch list is in
        // use.
        compacting_ = true;
        std::size_t w = 0;
        for (std::size_t r = 0; r < active_.size(); ++r) {
            const std::uint16_t s = active_[r];
            if (Slot(s).state == TweenState::Dead)
                dead_.push_back(s);
            else
                active_[w++] = s;
        }
        active_.resize(w);
        // Zeroed before the clearing, because a destructor may cancel further tweens and those
        // must count towards the next pass.
        deadCount_ = 0;
        for (std::size_t i = 0; i < dead_.size(); ++i) {
            const std::uint16_t s = dead_[i];
            // Cleared before it joins the free list, so the slot cannot be handed out while its
            // own callbacks are being destroyed.
            Clear(Slot(s));
            free_.push_back(s);
        }
        dead_.clear();
        compacting_ = false;
    }

    static void Clear(TweenDescr& d) {
        const int id = d.uniqueId;
        // The callbacks move to locals, which are destroyed only on return. By then the record is
        // already blank, so code run by their captures does not meet a half-reset one.
        TweenAction start = std::move(d.onStart);
        TweenAction complete = std::move(d.onComplete);
        TweenUpdate update = std::move(d.onUpdate);
        d = TweenDescr{};
        // The id survives the reset because Alloc derives the next generation from it.
        d.uniqueId = id;
    }

    // The low 16 bits of the id are the slot, which indexes the flags. Writing false matters too,
    // as it wipes anything left from an earlier use.
    void MarkPending(TweenDescr& d, bool on) { pending_[static_cast<std::size_t>(d.uniqueId & 0xFFFF)] = on; }
    bool IsPending(const TweenDescr& d) const { return pending_[static_cast<std::size_t>(d.uniqueId & 0xFFFF)]; }
    void ClearPending(const TweenDescr& d) { pending_[static_cast<std::size_t>(d.uniqueId & 0xFFFF)] = false; }

    void Step(TweenDescr& d, float dt, float udt) {
        if (d.bound && !d.anchor->alive) {  // the object was destroyed: its tweens end without a word
            Kill(d);
            return;
        }
        GameObject* go = d.bound ? d.gameObject.Get() : nullptr;
        // A frame-counted tween advances by one per update whatever the time scale, so
        // ignoreTimeScale has no effect on it.
        const float step = d.useFrames ? 1.f : (d.ignoreTimeScale ? udt : dt);
        if (!d.started) {
            float lead = step;
            if (d.delay > 0) {
                d.delayPassed += step;
                if (d.delayPassed < d.delay) return;
                // The part of the step beyond the delay goes into the first leg, so delays do not
                // stretch the timing. With a delay of 0.5 and steps of 0.2, the third update
                // reaches 0.6 and the leg begins with 0.1.
                lead = d.delayPassed - d.delay;
            }
            Begin(d, go);
            // The start callback may have cancelled the tween; then no value is written.
            if (!d.alive()) return;
            d.passed = 0;
            Advance(d, go, lead);
            return;
        }
        Advance(d, go, step);
    }

    // Runs once, when the delay is over rather than when the tween is made, so a delayed move
    // starts from wherever the object has got to by then.
    void Begin(TweenDescr& d, GameObject* go) {
        d.started = true;
        d.trans = go ? go->transform() : nullptr;
        if (!d.fromSet) {
            Transform* tr = d.trans;
            switch (d.type) {
                case TweenKind::MOVE:
                    if (tr) d.from = tr->position();
                    break;
                case TweenKind::MOVE_LOCAL:
                    if (tr) d.from = tr->localPosition();
                    break;
                case TweenKind::SCALE:
                    if (tr) d.from = tr->localScale();
                    break;
                case TweenKind::ROTATE:
                    if (tr) d.from = tr->localEulerAngles();
                    break;
                default:
                    // Value tweens and delayed calls also land here and need no start value; only
                    // the added kinds ask their applier for one.
                    if (static_cast<int>(d.type) >= tween::kFirstAppliedKind) {
                        const TweenApplier* a = tween::FindApplier(d.type);
                        if (a && a->init) a->init(d);
                    }
                    break;
            }
        }
        // Checked even when the start value was set explicitly, since the missing update function
        // matters just as much.
        if (static_cast<int>(d.type) >= tween::kFirstAppliedKind && !tween::FindApplier(d.type)) WarnNoApplier(d.type);
        if (d.onStart) {
            ++callbackDepth_;
            d.onStart();
            --callbackDepth_;
        }
    }

    void WarnNoApplier(TweenKind kind) {
        const int k = static_cast<int>(kind) - tween::kFirstAppliedKind;
        // One message per kind until the next reset; otherwise every such tween would log at its
        // start.
        if (warned_[static_cast<std::size_t>(k)]) return;
        warned_[static_cast<std::size_t>(k)] = true;
        Debug::LogError("Tween: no applier is registered for tween kind " + std::to_string(static_cast<int>(kind)) +
                        "; such tweens change nothing");
    }

    void Advance(TweenDescr& d, GameObject* go, float step) {
        // Passed time rises from 0 to the duration on a forward leg and falls back to 0 on a
        // return leg.
        d.passed += step * d.direction;
        bool legEnd;
        float ratio;
        // A tween without duration jumps to the end of its leg on its first step, which also
        // avoids dividing by zero.
        if (d.time <= 0.f) {
            legEnd = true;
            ratio = d.direction > 0 ? 1.f : 0.f;
        } else if (d.direction > 0) {
            legEnd = d.passed >= d.time;
            // The ratio is set to exactly 1 at the end, so the last value written does not depend
            // on how far the step ran over.
            ratio = legEnd ? 1.f : d.passed / d.time;
        } else {
            legEnd = d.passed <= 0.f;
            ratio = legEnd ? 0.f : d.passed / d.time;
        }
        // The end value is written before any completion runs, so completions see the object in
        // its final place.
        Apply(d, go, ratio);
        // The update callback may have cancelled the tween; its completion must not run then.
        if (!legEnd || !d.alive()) return;

        const bool looping = d.loopType == EaseType::clamp || d.loopType == EaseType::pingPong;
        // A count of 1 marks the last leg, and 0 never reaches it. A count of 3 goes to 2 and then
        // 1 at the first two ends, and the third end finishes the tween.
        if (looping && d.loopCount != 1) {
            if (d.loopCount > 1) --d.loopCount;
            // Time past the end carries over into the next leg. With a duration of 1 and 1.1
            // passed, a clamp loop restarts at 0.1, while a ping-pong turns round and continues
            // from 0.9.
            float over = d.direction > 0 ? d.passed - d.time : -d.passed;
            if (over < 0.f || d.time <= 0.f) over = 0.f;
            // At most one leg is carried over, so a step longer than the duration ends a single
            // leg per update and does not pile up time.
            if (over > d.time) over = d.time;
            if (d.loopType == EaseType::clamp) {
                d.passed = over;
            } else {
                d.direction = -d.direction;
                d.passed = d.direction > 0 ? over : d.time - over;
            }
            // The next leg is already set up here, so whatever the callback changes on the tween
            // is not overwritten afterwards.
            if (d.onCompleteOnRepeat && d.onComplete) {
                ++callbackDepth_;
                d.onComplete();
                --callbackDepth_;
            }
            return;
        }
        // Dead before the completion runs, so within it the tween no longer counts as running and
        // cannot be cancelled a second time.
        Kill(d);
        if (!d.onComplete) return;
        // Only the completion is dropped here; the tween has ended and does not wait for the
        // object to become active.
        if (d.requireActive && go && !go->activeInHierarchy()) return;
        ++callbackDepth_;
        d.onComplete();
        --callbackDepth_;
    }

    void Apply(TweenDescr& d, GameObject* go, float ratio) {
        const float e = Easing::Evaluate(d.easeType, ratio, d.overshoot, d.period,
                                         d.easeType == EaseType::animationCurve ? d.curve.get() : nullptr);
        // The transform kinds rely on Make refusing to start without an object, and on Begin
        // having fetched its transform.
        switch (d.type) {
            case TweenKind::MOVE:
                d.trans->SetPosition(d.Lerp(e));
                break;
            case TweenKind::MOVE_LOCAL:
                d.trans->SetLocalPosition(d.Lerp(e));
                break;
            case TweenKind::MOVE_PATH:
                d.trans->SetPosition(d.path->Point(e));
                break;
            case TweenKind::MOVE_PATH_LOCAL:
                d.trans->SetLocalPosition(d.path->Point(e));
                break;
            case TweenKind::SCALE:
                d.trans->SetLocalScale(d.Lerp(e));
                break;
            case TweenKind::ROTATE:
                d.trans->SetLocalEulerAngles(d.Lerp(e));
                break;
            case TweenKind::VALUE_FLOAT:
            case TweenKind::VALUE_VECTOR2:
            case TweenKind::VALUE_VECTOR3:
            case TweenKind::VALUE_COLOR:
            case TweenKind::CALLBACK:
                break;
            default:
                if (const TweenApplier* a = tween::FindApplier(d.type); a && a->update) a->update(d, e);
                break;
        }
        // An applier's write may have cancelled the tween, in which case the update callback stays
        // silent.
        if (!d.onUpdate || !d.alive()) return;
        TweenValue value;
        const bool onPath = d.type == TweenKind::MOVE_PATH || d.type == TweenKind::MOVE_PATH_LOCAL;
        // On a path the straight line between start and end would be wrong, so the point is taken
        // from the path again.
        value.vector = onPath ? d.path->Point(e) : d.Lerp(e);
        value.isColor = d.type == TweenKind::VALUE_COLOR;
        value.color = value.isColor ? d.LerpColor(e) : Color(value.vector.x, value.vector.y, value.vector.z, 1.f);
        ++callbackDepth_;
        d.onUpdate(value);
        --callbackDepth_;
    }

    // Filled from the front as the pool grows; a chunk is kept for reuse, even after a reset.
    std::array<std::unique_ptr<TweenDescr[]>, kMaxChunks> chunks_{};
    int chunkCount_ = 0;
    std::vector<std::uint16_t> free_;    // LIFO of free slots
    std::vector<std::uint16_t> active_;  // live and dead-not-yet-recycled slots, in start order
    std::vector<std::uint16_t> dead_;    // scratch of Compact
    std::vector<bool> pending_;          // completion still owed by a cancel, by slot
    // Dead entries still in the active list; zero lets Update skip the recycling pass.
    int deadCount_ = 0;
    bool updating_ = false;
    bool compacting_ = false;
    bool resetting_ = false;
    // A depth rather than a flag, because a completion can cancel another tween whose completion
    // then runs inside it.
    int callbackDepth_ = 0;
    int manualFrame_ = 0;
    int lastFrame_ = -1;
    // Scaled seconds summed over the accepted updates; a reset leaves it running.
    double clock_ = 0;
    std::array<bool, tween::kLastAppliedKind - tween::kFirstAppliedKind + 1> warned_{};
    Ref<GameObject> holder_;
    Ref<Behaviour> driver_;
    // Tells a holder that was lost from one never made; only the first calls for a reset.
    bool holderMade_ = false;
};

TweenSystem& Sys() {
    // Built on first use, so a call made during static initialisation finds it constructed.
    static NoDestructor<TweenSystem> system;
    return *system;
}

void TweenDriver::OnDestroy() { Sys().DriverGone(); }

float CheckedTime(float time, const char* what) {
    // Every comparison with such a number is false, so a leg with that duration would never reach
    // its end.
    if (std::isnan(time)) {
        Debug::LogError(std::string("Tween: ") + what + " got a time that is not a number; 0 is used");
        return 0.f;
    }
    return time < 0.f ? 0.f : time;
}

// A descriptor of `kind` bound to `obj` (or to the holder when `obj` is null and `needObject` is off).
Tween Make(GameObject* obj, TweenKind kind, float time, const char* what, bool needObject = true) {
    TweenSystem& sys = Sys();
    // Comes before the allocation, because the reset it may trigger would kill the new tween as
    // well.
    sys.EnsureContext(true);
    if (obj && !obj->IsAlive()) obj = nullptr;
    if (needObject && !obj) {
        Debug::LogError(std::string("Tween: ") + what + " needs a live object; nothing is started");
        return {};
    }
    // Falls back to the holder, which is null when there is no application; the tween then stays
    // unbound and no object's end can stop it.
    if (!obj) obj = sys.Holder();
    TweenDescr* d = sys.Alloc();
    if (!d) return {};
    d->type = kind;
    d->time = CheckedTime(time, what);
    if (obj) {
        d->gameObject = obj;
        // A plain pointer, quick to test on every step; the reference stored just above keeps it
        // valid.
        d->anchor = obj->Anchor().get();
        d->bound = true;
    }
    return Tween(d, d->uniqueId);
}

// A null or destroyed component yields null, which makes Make log the error and start nothing.
GameObject* OwnerOf(Component* c) { return c && c->IsAlive() ? c->gameObject() : nullptr; }

// True when `go` is `root` or lies below it with every object on the way active.
bool InActiveTree(const GameObject* go, const GameObject* root) {
    for (const GameObject* g = go; g; g = g->parentObject()) {
        // The root is matched before its own flag is read, so tweens on an inactive root still
        // count.
        if (g == root) return true;
        if (!g->activeSelf()) return false;
    }
    return false;
}

}  // namespace

// ---- starters

Tween TweenEngine::move(GameObject* obj, Vector3 to, float time) {
    Tween t = Make(obj, TweenKind::MOVE, time, "move");
    // The start value is left open here; Begin reads it from the transform unless setFrom supplies
    // one.
    if (auto* d = t.Get()) d->to = to;
    return t;
}

Tween TweenEngine::moveLocal(GameObject* obj, Vector3 to, float time) {
    Tween t = Make(obj, TweenKind::MOVE_LOCAL, time, "moveLocal");
    if (auto* d = t.Get()) d->to = to;
    return t;
}

Tween TweenEngine::move(GameObject* obj, std::shared_ptr<const TweenPath> path, float time) {
    if (!path) {
        Debug::LogError("Tween: move along a path got no path; nothing is started");
        return {};
    }
    Tween t = Make(obj, TweenKind::MOVE_PATH, time, "move along a path");
    if (auto* d = t.Get()) {
        // The ends are copied before the path is moved away. Marking the start as set keeps Begin
        // from replacing it.
        d->from = path->start();
        d->to = path->end();
        d->fromSet = true;
        d->path = std::move(path);
    }
    return t;
}

Tween TweenEngine::moveLocal(GameObject* obj, std::shared_ptr<const TweenPath> path, float time) {
    Tween t = move(obj, std::move(path), time);
    // The kind may still be changed here because the tween is not stepped before a later update.
    if (auto* d = t.Get()) d->type = TweenKind::MOVE_PATH_LOCAL;
    return t;
}

Tween TweenEngine::scale(GameObject* obj, Vector3 to, float time) {
    Tween t = Make(obj, TweenKind::SCALE, time, "scale");
    if (auto* d = t.Get()) d->to = to;
    return t;
}

Tween TweenEngine::rotate(GameObject* obj, Vector3 toEuler, float time) {
    Tween t = Make(obj, TweenKind::ROTATE, time, "rotate");
    if (auto* d = t.Get()) d->to = toEuler;
    return t;
}

Tween TweenEngine::rotateZ(GameObject* obj, float toDegrees, float time) {
    // Passes the bad object on, so that rotate reports it and the angles below are not read from
    // it.
    if (!obj || !obj->IsAlive()) return rotate(obj, Vector3{}, time);
    // The x and y targets are fixed at the time of this call, while the start angles are read when
    // the tween begins, after any delay.
    const Vector3 e = obj->transform()->localEulerAngles();
    return rotate(obj, Vector3{e.x, e.y, toDegrees}, time);
}

namespace {
Tween MakeValue(GameObject* obj, TweenKind kind, Vector3 from, Vector3 to, float time) {
    Tween t = Make(obj, kind, time, "value");
    if (auto* d = t.Get()) {
        d->from = from;
        d->to = to;
        d->fromSet = true;
    }
    return t;
}
}  // namespace

Tween TweenEngine::value(GameObject* obj, float from, float to, float time) {
    return MakeValue(obj, TweenKind::VALUE_FLOAT, Vector3(from, 0, 0), Vector3(to, 0, 0), time);
}

Tween TweenEngine::value(GameObject* obj, Vector2 from, Vector2 to, float time) {
    return MakeValue(obj, TweenKind::VALUE_VECTOR2, Vector3(from), Vector3(to), time);
}

Tween TweenEngine::value(GameObject* obj, Vector3 from, Vector3 to, float time) {
    return MakeValue(obj, TweenKind::VALUE_VECTOR3, Vector3(from), Vector3(to), time);
}

Tween TweenEngine::value(GameObject* obj, Color from, Color to, float time) {
    Tween t = Make(obj, TweenKind::VALUE_COLOR, time, "value");
    if (auto* d = t.Get()) {
        d->fromColor = from;
        d->toColor = to;
        // The vector mirrors red, green and blue for callbacks that want a vector; alpha travels
        // only in the colours.
        d->from = {from.r, from.g, from.b};
        d->to = {to.r, to.g, to.b};
        d->fromSet = true;
    }
    return t;
}

Tween TweenEngine::delayedCall(float seconds, TweenAction action) {
    // The delay is the tween's own duration, and the action is its completion. Being bound to the
    // holder, the call is also reached by a cancel, pause or resume aimed at that object.
    Tween t = Make(nullptr, TweenKind::CALLBACK, seconds, "delayedCall", false);
    if (auto* d = t.Get()) d->onComplete = std::move(action);
    return t;
}

Tween TweenEngine::delayedCall(GameObject* obj, float seconds, TweenAction action) {
    Tween t = Make(obj, TweenKind::CALLBACK, seconds, "delayedCall");
    if (auto* d = t.Get()) d->onComplete = std::move(action);
    return t;
}

Tween TweenEngine::delayedCall(GameObject* obj, TweenAction action, int frames) {
    // Without force, the action is skipped if the object is inactive when the frames are up.
    return delayedCall(obj, std::move(action), frames, false);
}

Tween TweenEngine::delayedCall(TweenAction action, int frames) {
    Tween t = Make(nullptr, TweenKind::CALLBACK, static_cast<float>(frames), "delayedCall", false);
    if (auto* d = t.Get()) {
        // Counted in updates after the one it was made in: 2 fires on the second later update,
        // while 0 and 1 both fire on the first.
        d->useFrames = true;
        d->onComplete = std::move(action);
    }
    return t;
}

Tween TweenEngine::delayedCall(GameObject* obj, TweenAction action, int frames, bool forceCall) {
    Tween t = Make(obj, TweenKind::CALLBACK, static_cast<float>(frames), "delayedCall");
    if (auto* d = t.Get()) {
        d->useFrames = true;
        d->requireActive = !forceCall;
        d->onComplete = std::move(action);
    }
    return t;
}

Tween TweenEngine::alphaWidget(Component* widget, float to, float time) {
    Tween t = Make(OwnerOf(widget), TweenKind::WIDGET_ALPHA, time, "alphaWidget");
    if (auto* d = t.Get()) {
        d->widget = widget;
        // The target sits in x, where the scalar kinds keep their value.
        d->to = {to, 0, 0};
    }
    return t;
}

Tween TweenEngine::alphaPanel(Component* panel, float to, float time) {
    // Shares its kind with alphaWidget; which of the two references is set tells the applier what
    // to fade.
    Tween t = Make(OwnerOf(panel), TweenKind::WIDGET_ALPHA, time, "alphaPanel");
    if (auto* d = t.Get()) {
        d->panel = panel;
        d->to = {to, 0, 0};
    }
    return t;
}

Tween TweenEngine::alphaSprite(Component* sprite, float to, float time) {
    Tween t = Make(OwnerOf(sprite), TweenKind::SPRITE_ALPHA, time, "alphaSprite");
    if (auto* d = t.Get()) {
        d->sprite = sprite;
        d->to = {to, 0, 0};
    }
    return t;
}

std::shared_ptr<TweenSequence> TweenEngine::sequence() { return std::make_shared<TweenSequence>(); }

// ---- control

bool TweenEngine::cancel(int uniqueId, bool callOnComplete) {
    // Looks for a lost holder first, so ids from an application that has gone are not treated as
    // running.
    Sys().EnsureContext(false);
    return Sys().CancelId(uniqueId, callOnComplete);
}

void TweenEngine::cancel(GameObject* obj, bool callOnComplete) {
    if (!obj) return;
    Sys().EnsureContext(false);
    Sys().CancelWhere([obj](const TweenDescr& d) { return d.bound && d.gameObject.Get() == obj; }, callOnComplete);
}

void TweenEngine::cancelAll(bool callOnComplete) {
    Sys().EnsureContext(false);
    Sys().CancelWhere([](const TweenDescr& d) { return !d.surviveCancelAll; }, callOnComplete);
}

void TweenEngine::pause(int uniqueId) {
    if (auto* d = Sys().Lookup(uniqueId)) d->paused = true;
}

void TweenEngine::resume(int uniqueId) {
    if (auto* d = Sys().Lookup(uniqueId)) d->paused = false;
}

void TweenEngine::pause(GameObject* obj) {
    if (!obj) return;
    // Touches only tweens that exist now; one started on the object later runs unpaused.
    Sys().ForEachAlive([obj](TweenDescr& d) {
        if (d.bound && d.gameObject.Get() == obj) d.paused = true;
    });
}

void TweenEngine::resume(GameObject* obj) {
    if (!obj) return;
    Sys().ForEachAlive([obj](TweenDescr& d) {
        if (d.bound && d.gameObject.Get() == obj) d.paused = false;
    });
}

void TweenEngine::pauseTree(GameObject* obj) {
    if (!obj) return;
    Sys().ForEachAlive([obj](TweenDescr& d) {
        if (d.bound && InActiveTree(d.gameObject.Get(), obj)) d.paused = true;
    });
}

void TweenEngine::resumeTree(GameObject* obj) {
    if (!obj) return;
    // The tree is judged as it stands at this call, so a tween paused with the tree stays paused
    // if its object has been switched off in the meantime.
    Sys().ForEachAlive([obj](TweenDescr& d) {
        if (d.bound && InActiveTree(d.gameObject.Get(), obj)) d.paused = false;
    });
}

void TweenEngine::pauseAll() {
    // Reaches delayed calls as well, since they are tweens bound to the holder.
    Sys().ForEachAlive([](TweenDescr& d) { d.paused = true; });
}

void TweenEngine::resumeAll() {
    Sys().ForEachAlive([](TweenDescr& d) { d.paused = false; });
}

bool TweenEngine::isTweening(int uniqueId) {
    Sys().EnsureContext(false);
    return Sys().Lookup(uniqueId) != nullptr;
}

bool TweenEngine::isTweening(GameObject* obj) {
    if (!obj) return false;
    Sys().EnsureContext(false);
    bool found = false;
    Sys().ForEachAlive([&](TweenDescr& d) { found = found || (d.bound && d.gameObject.Get() == obj); });
    return found;
}

int TweenEngine::tweensRunning() {
    Sys().EnsureContext(false);
    int n = 0;
    // Paused and still delayed tweens count, as do those of a destroyed object until they are
    // ended.
    Sys().ForEachAlive([&](TweenDescr&) { ++n; });
    return n;
}

Tween TweenEngine::descr(int uniqueId) {
    Sys().EnsureContext(false);
    TweenDescr* d = Sys().Lookup(uniqueId);
    return d ? Tween(d, uniqueId) : Tween();
}

GameObject* TweenEngine::holder() { return Sys().Holder(); }

double TweenEngine::clock() { return Sys().Clock(); }

// Driven by the holder each frame; without an application the caller advances the tweens, and
// every call counts as a new frame.
void TweenEngine::update(float deltaTime, float unscaledDeltaTime) { Sys().Update(deltaTime, unscaledDeltaTime); }

void TweenEngine::reset() { Sys().ResetAll(); }

// ---- the handle

Tween Tween::setEase(EaseType ease) const {
    // As in the other setters, an ended tween is left alone and the handle is still returned, so a
    // chain of calls carries on.
    if (auto* d = Get()) d->easeType = ease;
    return *this;
}

Tween Tween::setEase(std::shared_ptr<const AnimationCurve> curve) const {
    if (auto* d = Get()) {
        d->curve = std::move(curve);
        // The ease type changes along with the curve, because Apply passes the curve on only for
        // this type.
        d->easeType = EaseType::animationCurve;
    }
    return *this;
}

Tween Tween::setOvershoot(float overshoot) const {
    if (auto* d = Get()) d->overshoot = overshoot;
    return *this;
}

Tween Tween::setPeriod(float period) const {
    if (auto* d = Get()) d->period = period > 0 ? period : 0;
    return *this;
}

Tween Tween::setDelay(float delay) const {
    // Read only until the tween starts; a later change has no effect.
    if (auto* d = Get()) d->delay = CheckedTime(delay, "setDelay");
    return *this;
}

Tween Tween::setTime(float time) const {
    // Passed time stays as it is, so a change midway makes the value jump: 0.5 of 1 is halfway,
    // 0.5 of 2 only a quarter.
    if (auto* d = Get()) d->time = CheckedTime(time, "setTime");
    return *this;
}

Tween Tween::setFrom(float from) const {
    if (auto* d = Get()) {
        d->from.x = from;
        // On a colour tween a single number sets the alpha alone and leaves the other channels.
        d->fromColor.a = from;
        d->fromSet = true;
    }
    return *this;
}

Tween Tween::setFrom(Vector3 from) const {
    if (auto* d = Get()) {
        d->from = from;
        // Without this mark Begin would overwrite the value with the object's current one.
        d->fromSet = true;
    }
    return *this;
}

Tween Tween::setFrom(Color from) const {
    if (auto* d = Get()) {
        d->fromColor = from;
        d->from = {from.r, from.g, from.b};
        d->fromSet = true;
    }
    return *this;
}

Tween Tween::setTo(float to) const {
    if (auto* d = Get()) {
        d->to.x = to;
        d->toColor.a = to;
    }
    return *this;
}

Tween Tween::setTo(Vector3 to) const {
    if (auto* d = Get()) d->to = to;
    return *this;
}

Tween Tween::setTo(Color to) const {
    if (auto* d = Get()) {
        d->toColor = to;
        d->to = {to.r, to.g, to.b};
    }
    return *this;
}

Tween Tween::setLoopType(EaseType loopType) const {
    if (auto* d = Get()) {
        if (Easing::IsLoopMode(loopType))
            d->loopType = loopType;
        else
            Debug::LogError("Tween: setLoopType takes once, clamp or pingPong, not " +
                            std::to_string(static_cast<int>(loopType)));
    }
    return *this;
}

Tween Tween::setLoopCount(int legs) const {
    if (auto* d = Get()) {
        d->loopCount = legs < 0 ? 0 : legs;
        // Asking for a count implies looping, so a tween without a loop mode becomes a clamp loop.
        // Passing 1 leaves it a single run, and a ping-pong chosen earlier is kept.
        if (d->loopType == EaseType::once && legs != 1) d->loopType = EaseType::clamp;
    }
    return *this;
}

Tween Tween::setLoopClamp(int legs) const {
    if (auto* d = Get()) {
        d->loopType = EaseType::clamp;
        d->loopCount = legs < 0 ? 0 : legs;
    }
    return *this;
}

Tween Tween::setLoopPingPong(int legs) const {
    if (auto* d = Get()) {
        d->loopType = EaseType::pingPong;
        // There and back are two legs, so 2 returns to the start once and 1 stops at the far end.
        // Negative counts become 0, which is endless.
        d->loopCount = legs < 0 ? 0 : legs;
    }
    return *this;
}

Tween Tween::setLoopOnce() const {
    if (auto* d = Get()) {
        d->loopType = EaseType::once;
        d->loopCount = 0;
    }
    return *this;
}

Tween Tween::setRepeat(int legs) const { return setLoopCount(legs); }

Tween Tween::setOnCompleteOnRepeat(bool value) const {
    // Concerns the ends of the earlier legs only; the last one runs the completion either way.
    if (auto* d = Get()) d->onCompleteOnRepeat = value;
    return *this;
}

Tween Tween::setIgnoreTimeScale(bool value) const {
    if (auto* d = Get()) d->ignoreTimeScale = value;
    return *this;
}

Tween Tween::setUseFrames(bool value) const {
    // The duration and delay already stored keep their numbers and are read as frames from then
    // on.
    if (auto* d = Get()) d->useFrames = value;
    return *this;
}

Tween Tween::setSurviveCancelAll(bool value) const {
    if (auto* d = Get()) d->surviveCancelAll = value;
    return *this;
}

Tween Tween::setUIWidget(Component* widget) const {
    if (auto* d = Get()) d->widget = widget;
    return *this;
}

Tween Tween::setUIPanel(Component* panel) const {
    if (auto* d = Get()) d->panel = panel;
    return *this;
}

Tween Tween::setSprite(Component* sprite) const {
    if (auto* d = Get()) d->sprite = sprite;
    return *this;
}

Tween Tween::setWidgetAlpha() const {
    // Changes the kind only; the component comes from setUIWidget or setUIPanel. It has to happen
    // before the tween starts, as the applier's initialiser runs just once, in Begin.
    if (auto* d = Get()) d->type = TweenKind::WIDGET_ALPHA;
    return *this;
}

Tween Tween::setSpriteAlpha() const {
    if (auto* d = Get()) d->type = TweenKind::SPRITE_ALPHA;
    return *this;
}

Tween Tween::pause() const {
    if (auto* d = Get()) d->paused = true;
    return *this;
}

Tween Tween::resume() const {
    if (auto* d = Get()) d->paused = false;
    return *this;
}

void Tween::cancel(bool callOnComplete) const {
    if (Get()) TweenEngine::cancel(id_, callOnComplete);
}

}  // namespace engine
