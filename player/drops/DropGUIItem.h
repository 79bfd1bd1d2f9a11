#pragma once
// The on-screen form of one drop: an item picture with a name label in the drops panel. It springs out of
// its source to its resting place (0.5 s), waits (1 s, or until pressed), flies to the interface element
// that counts that kind of item (1 s), grants the item there and fades out (0.5 s). The kinds choose the
// destination, vary the flight and perform the grant. A drop whose destination is missing lands at once.
//
// One flight only: a press during the spring-out starts the flight and the end of the spring-out then
// schedules none; a second start is ignored. The grant runs once and takes the record off the pending list
// in the same step, so a save never holds a granted drop.
#include <memory>
#include <string>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Ref.h"
#include "player/drops/DropData.h"
#include "player/drops/DropHooks.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine::ui
class DropFollower;
class ItemModel;

class DropGUIItem : public SceneBehaviourEx {
public:
    static constexpr float SpringTime = 0.5f;  // seconds of the spring-out
    static constexpr float FlightTime = 1.f;
    static constexpr float FadeTime = 0.5f;

    engine::Ref<engine::ui::UILabel> information;
    engine::Ref<engine::ui::UIWidget> myDestination;
    engine::Ref<engine::ui::UISprite> sprite;
    std::shared_ptr<DropData> Data;
    engine::Ref<DropFollower> followObject;
    bool isFlying = false;
    engine::Ref<engine::GameObject> destinationTarget;
    int waitingCallToFly = -1;
    engine::Vector3 sourcePosition;
    bool hidden = false;

    // Seconds the drop waits before it flies.
    virtual float dropIdleTime() const { return 1.f; }
    virtual void InitDrop(std::shared_ptr<DropData> data, engine::Camera* mainCamera, engine::GameObject* followTo,
                          engine::Vector3 srcPosition);
    virtual void Show();
    virtual void InitDestination() {}
    virtual void OnShown();
    virtual void FlyToDestination();
    virtual void ShowInfo();
    virtual void AnimateInfo();
    virtual void AnimateFlying();
    virtual void FinishFly();
    virtual void PlaySound();
    // The grant itself; the base reports the currency accrual and uses up a gift's prioritised finds.
    virtual void ApplyDrop();
    virtual void OnHidden();
    virtual void OnPress(engine::GameObject* go, bool pressed);

    // Runs ApplyDrop once and takes the record off the pending drops; later calls do nothing.
    void Grant();
    bool Granted() const { return granted_; }
    // The flight has been started (at most once).
    bool FlightStarted() const { return flightStarted_; }
    // The item model at the record's path, or none.
    std::shared_ptr<ItemModel> Model() const;

protected:
    void OnCreate() override;
    void OnDestroyed() override;
    // The destination the hooks name for the kind (none without the interface).
    static engine::ui::UIWidget* Destination(DropHooks::Destination d);
    // Parents the sprite to the destination target and moves it to the target's origin over FlightTime;
    // `resize` tweens the sprite to the destination's size; completion runs `done`.
    void FlyToTarget(bool resize, float sizeShare, std::function<void()> done);
    void PlayEffect(const std::string& sound);
    void ReleaseBoost();

    bool granted_ = false;
    bool flightStarted_ = false;
    bool boostHeld_ = false;
    int springTween_ = -1;
};

// The resource kinds: the grant adds to a profile value.
class CoinsDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void ApplyDrop() override;
};
class CrystalsDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void ApplyDrop() override;
};
class XPDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void ApplyDrop() override;
};
// Energy rises past the maximum.
class EnergyDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void ApplyDrop() override;
};
class CouponsDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void ApplyDrop() override;
};
// Clothes fly to the avatar picture without resizing and go to the inventory.
class ClothesDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void AnimateFlying() override;
    void ApplyDrop() override;
};
// Items fly to the inventory button, which opens while they fly and closes when they arrive.
class ItemDropGUIItem : public DropGUIItem {
public:
    void InitDestination() override;
    void AnimateFlying() override;
    void FinishFly() override;
    void PlaySound() override;
    void ApplyDrop() override;
};
// An amulet reveals its new timer pad; with no hidden pad it goes to the inventory.
class AmuletDropGUIItem : public ItemDropGUIItem {
public:
    engine::Ref<engine::ui::UIWidget> amuletPad;
    void InitDestination() override;
    void AnimateFlying() override;
    void FinishFly() override;
    void PlaySound() override;
    void ApplyDrop() override;
};
// A collection piece flies to the quest that asks for it, else to its collection pad, else to the inventory.
class CollectionItemDropGUIItem : public ItemDropGUIItem {
public:
    engine::Ref<engine::ui::UIWidget> collectionPad;
    bool toQuest = false;
    bool toCollectionPad = false;
    void InitDestination() override;
    void AnimateFlying() override;
    void FinishFly() override;
    void PlaySound() override;
};
