#pragma once
// The floating button of a room slot that can still be bought or furnished, made by the room HUD over the
// slot: it shows the slot's picture and raises OnClick on a click. Show and Hide fade it over half a second.
#include <memory>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/base/Event.h"
#include "platform/ui/UIFields.h"

class PlayerRoomSlotModel;
namespace engine::ui {
class UISprite;
class UIWidget;
}  // namespace engine::ui

namespace PlayerRoom {

class PlayerRoomSlotButton : public SceneBehaviourEx {
public:
    static constexpr float FadeSeconds = 0.5f;

    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    engine::ui::ObjectRef<engine::GameObject> tutorial;  // the room tutorial's target; handed the slot
    engine::Event<> OnClick;

    // Takes its widget, shows the slot's picture at pixel size and hands the slot to its tutorial target.
    void Init(std::shared_ptr<PlayerRoomSlotModel> slot);
    void OnClickHandler();
    void Show();
    void Hide();
    const std::shared_ptr<PlayerRoomSlotModel>& Model() const { return model; }

    static void Describe(engine::Schema<PlayerRoomSlotButton>& s);

protected:
    void OnDestroyed() override;

private:
    std::shared_ptr<PlayerRoomSlotModel> model;
    engine::Ref<engine::ui::UIWidget> widget;
    bool hooked_ = false;
};

}  // namespace PlayerRoom
