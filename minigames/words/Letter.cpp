/*
 * Runs one letter tile of a word row: its slot, its look, its animations and its response to press
 * and drag. A state decides which input and which animations are accepted; tweens set a state when
 * they begin and mostly return to Idle from their completion callback. index_ is the slot and
 * changes at once, while the transform catches up through a tween, and `position` remembers the
 * resting place that hops return to. OnCreate finds the drag controller, Init supplies the slot
 * data and Start, which needs that data, shows the tile. Listeners learn of changes through events
 * carrying startIndex_.
 */
#include "Letter.h"

#include <cmath>

#include "core/text/Randomizer.h"
#include "gui/widgets/DragAndDropController.h"
#include "ho/HOSounds.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/base/Strings.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"

QM_COMPONENT(MiniGames::Word::Letter, "Letter");

namespace MiniGames::Word {

namespace {
constexpr float HopHeight = 60.f;
// The z of a tile that is pressed or dropped, kept until HopDown has landed it at 0.
constexpr float RaisedZ = -10.f;

void SetAlpha(engine::AtlasSprite* sprite, float a) {
    auto c = sprite->color();
    c.a = a;
    sprite->SetColor(c);
}
}  // namespace

// Rounds to the nearest slot, with exact halves going to the even one: at size 60, x = 90 (1.5)
// and x = 150 (2.5) both give 2. The result is not clamped to the row; a size of zero or less
// gives 0.
int Letter::SlotAt(float localX, float size) {
    if (size <= 0.f) return 0;
    const float v = localX / size;
    const float lower = std::floor(v);
    const float frac = v - lower;
    int slot = static_cast<int>(lower);
    if (frac > 0.5f || (frac == 0.5f && slot % 2 != 0)) ++slot;
    return slot;
}

// ---- set-up

void Letter::OnCreate() {
    SceneBehaviourEx::OnCreate();
    auto* drag = gameObject()->GetComponent<DragAndDropController>();
    if (!drag) drag = gameObject()->AddComponent<DragAndDropController>();
    dragAndDropController = drag;
    // Input stays off until the show animation ends and SetState(Idle) turns it on.
    drag->SetEnabled(false);
    drag->OnDown.Add(this, &Letter::OnPress);
    drag->OnClick.Add(this, &Letter::OnRelease);
    drag->OnStart.Add(this, &Letter::OnDragBegin);
    drag->OnDrag.Add(this, &Letter::OnDragMove);
    drag->OnFinish.Add(this, &Letter::OnDragEnd);
}

// Call it after OnCreate, which provides the drag controller, and before Start, which places the
// tile from index_ and letterSizeX. The three indexes begin equal, but only startIndex_ keeps its
// value as the tile moves, so events use it to identify the tile.
void Letter::Init(char16_t letter, int letterIndex, int wordIndex, int maxIndex, float sizeX, float rowStartX,
                  const engine::Bounds& bounds) {
    letter_ = letter;
    index_ = startIndex_ = dragIndex_ = letterIndex;
    wordIndex_ = wordIndex;
    maxIndex_ = maxIndex;
    letterSizeX = sizeX;
    startX = rowStartX;
    gameObject()->SetName("Letter" + std::to_string(letterIndex));
    if (auto* text = textMesh.Get(this)) text->text = engine::str::Utf16ToUtf8(std::u16string(1, letter));
    if (auto* drag = dragAndDropController.Get()) {
        drag->bounds = bounds;
        drag->restrictMovePosition = true;
        // Dragging changes x only; the height belongs to the hop tweens.
        drag->moveY = false;
    }
}

void Letter::Start() {
    SceneBehaviourEx::Start();
    started_ = true;
    if (auto* frame = selectionSprite.Get(this)) SetAlpha(frame, 0.f);
    // One draw picks both sprites, so the completed look matches the background: r = 3 gives
    // letter_3 and letter_complete_3.
    const int r = Randomizer::GetRandValue(0, 5);
    if (auto* background = GetSprite()) background->SetSprite(background->Collection(), "letter_" + std::to_string(r));
    comleteSpriteName = "letter_complete_" + std::to_string(r);
    // Read before any tween moves the tile, since position.y is the resting height that hops,
    // swaps and the completion jump return to.
    position = transform()->localPosition();
    UpdateView();
    ShowAnimation();
}

// Completed is final: later calls are ignored, so HideAnimation still plays on a completed tile
// but leaves its state alone. Dragging is also enabled during AutoDragAnimation, which lets the
// player catch a sliding tile.
void Letter::SetState(StateType value) {
    if (state_ == StateType::Completed) return;
    state_ = value;
    if (auto* drag = dragAndDropController.Get())
        drag->SetEnabled(state_ == StateType::Idle || state_ == StateType::Drag ||
                         state_ == StateType::AutoDragAnimation);
}

// Slot 3 at a size of 60 stands at x = 180; the height and z stay as they are.
void Letter::UpdateView() {
    auto p = transform()->localPosition();
    p.x = letterSizeX * static_cast<float>(index_);
    transform()->SetLocalPosition(p);
    position.x = p.x;
}

// position.y is not updated, so the next HopDown goes back to the old resting height.
void Letter::SetLocalY(float y) {
    auto p = transform()->localPosition();
    p.y = y;
    transform()->SetLocalPosition(p);
}

// ---- animations

void Letter::ShowAnimation() {
    SetState(StateType::ShowAnimation);
    transform()->SetLocalScale({0.f, 0.f, 0.f});
    // Tiles appear one after another: word 2, slot 3 waits 0.2 + 0.15 = 0.35 s.
    const float delay = static_cast<float>(wordIndex_) * 0.1f + static_cast<float>(index_) * 0.05f;
    engine::Ref<Letter> self(this);
    engine::TweenEngine::scale(gameObject(), {1.f, 1.f, 1.f}, 0.6f)
        .setDelay(delay)
        .setEase(engine::EaseType::easeOutBack)
        .setOnComplete([self] {
            if (auto* l = self.Get()) l->SetState(StateType::Idle);
        });
}

// Falls from the current place to the resting height, keeping x. z returns to 0 only on landing,
// so the tile stays raised during the fall.
void Letter::HopDown() {
    StopTween(upDownTweenId, true);
    engine::Ref<Letter> self(this);
    auto to = transform()->localPosition();
    to.y = position.y;
    upDownTweenId = engine::TweenEngine::moveLocal(gameObject(), to, 0.15f)
                        .setEase(engine::EaseType::easeInQuad)
                        .setOnComplete([self] {
                            auto* l = self.Get();
                            if (!l) return;
                            l->upDownTweenId = -1;
                            auto p = l->transform()->localPosition();
                            p.z = 0.f;
                            l->transform()->SetLocalPosition(p);
                        })
                        .uniqueId();
}

// Both indexes change before either tile animates, so each finds its new slot in its own index_.
// Only this tile notifies, which makes one swap raise OnSwapFinished once. Null or the tile itself
// does nothing.
void Letter::Swap(Letter* other) {
    if (!other || other == this) return;
    std::swap(index_, other->index_);
    SwapAnimation(true);
    other->SwapAnimation(false);
}

void Letter::SwapAnimation(bool notify) {
    if (state_ != StateType::Idle) {
        // The slot changed all the same: the tile stands where its index says.
        UpdateView();
        // Raised here as well, so a listener waiting for the swap hears of it even when nothing
        // was animated.
        if (notify) OnSwapFinished.Raise(startIndex_);
        return;
    }
    SetState(StateType::Swap);
    StopTween(upDownTweenId, false);
    engine::Ref<Letter> self(this);
    // Three stages follow, 0.1 s down, 0.1 s shrinking and 0.3 s growing, each started by the one
    // before. Each callback looks the tile up again, because it may be destroyed between stages.
    auto down = transform()->localPosition();
    down.y = position.y;
    engine::TweenEngine::moveLocal(gameObject(), down, 0.1f)
        .setEase(engine::EaseType::easeInQuad)
        .setOnComplete([self, notify] {
            auto* l = self.Get();
            if (!l) return;
            engine::TweenEngine::scale(l->gameObject(), {0.001f, 0.001f, 1.f}, 0.1f).setOnComplete([self, notify] {
                auto* l2 = self.Get();
                if (!l2) return;
                // The jump to the new slot happens while the tile is scaled to 0.001, so it is not
                // seen.
                l2->UpdateView();
                engine::TweenEngine::scale(l2->gameObject(), {1.f, 1.f, 1.f}, 0.3f)
                    .setEase(engine::EaseType::easeOutBack)
                    .setOnComplete([self, notify] {
                        auto* l3 = self.Get();
                        if (!l3) return;
                        l3->SetState(StateType::Idle);
                        if (notify) l3->OnSwapFinished.Raise(l3->startIndex_);
                    });
            });
        });
}

// The flag outlives the call: OnRelease leaves the frame lit while it is set. SetSelection alone
// changes only the frame.
void Letter::SetWordSelection(bool isSelected, bool immediate) {
    isWordSelection = isSelected;
    SetSelection(isSelected, immediate);
}

void Letter::SetSelection(bool isSelected, bool immediate) {
    auto* frame = selectionSprite.Get(this);
    if (!frame) return;
    // A fade still running would go on writing the alpha that is set below.
    StopTween(spriteAplhaTweenId, false);
    frame->gameObject()->SetActive(true);
    if (isSelected) {
        if (immediate)
            SetAlpha(frame, 1.f);
        else
            spriteAplhaTweenId = engine::TweenEngine::alphaSprite(frame, 1.f, 0.2f).uniqueId();
        return;
    }
    // Starts every fade-out from full, even if the fade-in was cut short. With easeOutExpo over 4
    // s the frame is at half alpha after about 0.4 s, and the long rest is barely visible.
    SetAlpha(frame, 1.f);
    if (immediate) {
        SetAlpha(frame, 0.f);
        frame->gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::AtlasSprite> ref(frame);
    spriteAplhaTweenId = engine::TweenEngine::alphaSprite(frame, 0.f, 4.f)
                             .setEase(engine::EaseType::easeOutExpo)
                             .setOnComplete([ref] {
                                 if (auto* f = ref.Get()) f->gameObject()->SetActive(false);
                             })
                             .uniqueId();
}

// index_ takes the new slot at once, even while the tile is still sliding. Without animation
// `time` is unused and `finish` runs before the call returns; with it, `finish` runs after the
// slide and only if the tile still exists.
void Letter::SetIndex(int index, bool withAnimation, float time, std::function<void()> finish) {
    index_ = index;
    if (!withAnimation) {
        UpdateView();
        if (finish) finish();
        return;
    }
    StopTween(dragTweenId, true);
    engine::Ref<Letter> self(this);
    auto to = transform()->localPosition();
    to.x = letterSizeX * static_cast<float>(index);
    dragTweenId = engine::TweenEngine::moveLocal(gameObject(), to, time)
                      .setEase(engine::EaseType::easeOutQuad)
                      .setOnComplete([self, finish = std::move(finish)] {
                          auto* l = self.Get();
                          if (!l) return;
                          l->dragTweenId = -1;
                          l->position.x = l->transform()->localPosition().x;
                          if (finish) finish();
                      })
                      .uniqueId();
}

void Letter::AutoDragAnimation(int index) {
    // A tile under the player's finger, being shown, completed or hidden is not moved.
    if (state_ != StateType::Idle && state_ != StateType::Swap && state_ != StateType::AutoDragAnimation) return;
    SetState(StateType::AutoDragAnimation);
    auto p = transform()->localPosition();
    p.z = 0.f;
    transform()->SetLocalPosition(p);
    engine::Ref<Letter> self(this);
    SetIndex(index, true, 0.5f, [self] {
        auto* l = self.Get();
        if (!l) return;
        // Another state may have taken over during the half second, such as HideAnimation, and
        // must not be turned back to Idle. The hop starts only after the slide because both tweens
        // write the whole local position.
        if (l->state_ == StateType::AutoDragAnimation) l->SetState(StateType::Idle);
        l->HopDown();
    });
}

void Letter::SetCompleted() {
    SetState(StateType::Completed);
    state_ = StateType::Completed;
    if (auto* background = GetSprite(); background && !comleteSpriteName.empty())
        background->SetSprite(background->Collection(), comleteSpriteName);
    if (auto* text = textMesh.Get(this)) text->color = completedTextColor;
    if (auto* drag = dragAndDropController.Get()) drag->SetEnabled(false);
    engine::Ref<Letter> self(this);
    auto up = transform()->localPosition();
    // The jump runs along the word as a wave: slot 4 leaves 0.12 s after slot 0, rises 30 units
    // and springs back to the resting height.
    up.y = position.y + 30.f;
    engine::TweenEngine::moveLocal(gameObject(), up, 0.15f)
        .setDelay(static_cast<float>(index_) * 0.03f)
        .setEase(engine::EaseType::easeOutCirc)
        .setOnComplete([self] {
            auto* l = self.Get();
            if (!l) return;
            auto back = l->transform()->localPosition();
            back.y = l->position.y;
            engine::TweenEngine::moveLocal(l->gameObject(), back, 1.f).setEase(engine::EaseType::easeOutElastic);
        });
}

// The highest slot leaves first. Word 1, slot 3 with maxIndex_ 5 waits 0.1 + 0.1 + 0.5 = 0.7 s,
// swells for 0.25 s, then flies right and fades. The result is 1.2 here, a time in seconds for the
// caller to wait; the last tweens end at 1.25.
float Letter::HideAnimation() {
    SetState(StateType::HideAnimation);
    const float delay = static_cast<float>(wordIndex_) * 0.1f + static_cast<float>(maxIndex_ - index_) * 0.05f + 0.5f;
    engine::TweenEngine::scale(gameObject(), {1.05f, 1.05f, 1.f}, 0.25f)
        .setDelay(delay)
        .setEase(engine::EaseType::easeOutQuad);
    auto away = transform()->localPosition();
    away.x = position.x + 1000.f;
    engine::TweenEngine::moveLocal(gameObject(), away, 0.3f)
        .setDelay(delay + 0.25f)
        .setEase(engine::EaseType::easeOutQuad);
    if (auto* background = GetSprite()) engine::TweenEngine::alphaSprite(background, 0.f, 0.3f).setDelay(delay + 0.25f);
    return delay + 0.5f;
}

void Letter::ShowHintSprite() {
    auto* glow = hintSprite.Get(this);
    // Set even when there is no glow sprite, so isHinted records the hint itself and not its
    // picture.
    isHinted = true;
    if (!glow) return;
    glow->gameObject()->SetActive(true);
    StopTween(hintSpriteTweenId, false);
    hintSpriteTweenId = engine::TweenEngine::alphaSprite(glow, 1.f, 0.5f).uniqueId();
}

void Letter::HideHintSprite() {
    // Without a hint shown before, nothing fades and the glow object is left untouched.
    if (!isHinted) return;
    isHinted = false;
    StopTween(hintSpriteTweenId, false);
    auto* glow = hintSprite.Get(this);
    if (!glow) return;
    engine::Ref<engine::AtlasSprite> ref(glow);
    hintSpriteTweenId = engine::TweenEngine::alphaSprite(glow, 0.f, 0.5f)
                            .setOnComplete([ref] {
                                if (auto* g = ref.Get()) g->gameObject()->SetActive(false);
                            })
                            .uniqueId();
}

void Letter::StopTweens() {
    // The scale, swap and completion tweens keep no id, so they can be reached only through the
    // game object.
    engine::TweenEngine::cancel(gameObject());
    if (auto* frame = selectionSprite.Get(this)) engine::TweenEngine::cancel(frame->gameObject());
    StopTween(spriteAplhaTweenId, false);
    StopTween(upDownTweenId, false);
    StopTween(dragTweenId, false);
    StopTween(hintSpriteTweenId, false);
}

// Puts the tile at once where its animations were leading: full size, own slot, resting height, z
// = 0, no frame. Before Start the resting height is not known yet, so the transform is left alone.
void Letter::Settle() {
    StopTweens();
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    if (started_) transform()->SetLocalPosition({letterSizeX * static_cast<float>(index_), position.y, 0.f});
    position.x = letterSizeX * static_cast<float>(index_);
    SetWordSelection(false, true);
    // The cancelled tweens can no longer restore Idle, so a tile caught in mid-swap would
    // otherwise refuse input for good.
    if (state_ != StateType::Completed && state_ != StateType::HideAnimation) SetState(StateType::Idle);
}

// ---- input

void Letter::OnPress() {
    // Set before the state test, so OnDragBegin knows the press was delivered even if it was
    // ignored.
    wasDownCall = true;
    if (state_ != StateType::Idle) return;
    SetSelection(true, false);
    StopTween(upDownTweenId, false);
    auto p = transform()->localPosition();
    p.z = RaisedZ;
    transform()->SetLocalPosition(p);
    auto up = p;
    // Measured from the resting height and not the current one, so quick repeated presses do not
    // climb.
    up.y = position.y + HopHeight;
    upDownTweenId =
        engine::TweenEngine::moveLocal(gameObject(), up, 0.15f).setEase(engine::EaseType::easeOutQuad).uniqueId();
    HOSounds::Play("SelectWord");
}

void Letter::OnRelease() {
    wasDownCall = false;
    if (state_ != StateType::Idle) return;
    // Raised before the frame is dealt with: a handler that calls SetWordSelection(true) keeps it
    // lit.
    OnClick.Raise(startIndex_);
    if (!isWordSelection) SetSelection(false, false);
    HopDown();
}

void Letter::OnDragBegin() {
    // A drag that arrives without a press gets the lift, frame and sound here.
    if (!wasDownCall) OnPress();
    wasDownCall = false;
    if (state_ != StateType::Idle && state_ != StateType::AutoDragAnimation) return;
    dragIndex_ = index_;
    SetState(StateType::Drag);
    // A slide still in progress would pull the tile away from the finger.
    StopTween(dragTweenId, false);
    OnDragStarted.Raise(startIndex_);
}

void Letter::OnDragMove() {
    if (state_ != StateType::Drag) return;
    const int slot = SlotAt(transform()->localPosition().x, letterSizeX);
    if (slot == dragIndex_) return;
    dragIndex_ = slot;
    // Raised only when the slot changes, and before index_ is updated, so listeners receive both
    // slots: at size 60, going from x = 80 to 95 reports 1 and 2.
    OnDragIndexChanged.Raise(startIndex_, index_, slot);
    index_ = slot;
}

void Letter::OnDragEnd() {
    if (state_ != StateType::Drag) return;
    SetState(StateType::AutoDragAnimation);
    auto p = transform()->localPosition();
    // Stays raised through the 0.1 s slide into the slot; HopDown lowers it afterwards.
    p.z = RaisedZ;
    transform()->SetLocalPosition(p);
    SetSelection(false, false);
    HOSounds::Play("DropToNewPlace");
    engine::Ref<Letter> self(this);
    SetIndex(dragIndex_, true, 0.1f, [self] {
        auto* l = self.Get();
        if (!l) return;
        l->SetState(StateType::Idle);
        l->HopDown();
        // Raised last, when the tile is Idle and stands in its new slot, so a handler may start a
        // swap or complete it.
        l->OnDragFinished.Raise(l->startIndex_);
    });
}

void Letter::OnDestroyed() {
    // Tweens go first, so none keeps moving an object that is being torn down.
    StopTweens();
    OnClick.Clear();
    OnSwapFinished.Clear();
    OnDragStarted.Clear();
    OnDragFinished.Clear();
    OnDragIndexChanged.Clear();
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace MiniGames::Word

// Slot size, bounds and indexes are not bound here, because Init supplies them at run time.
void MiniGames::Word::Letter::Describe(engine::Schema<Letter>& s) {
    s.Field("textMesh", &Letter::textMesh)
        .Field("selectionSprite", &Letter::selectionSprite)
        .Field("hintSprite", &Letter::hintSprite)
        .Field("completedTextColor", &Letter::completedTextColor);
}
