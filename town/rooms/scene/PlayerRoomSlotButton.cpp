/*
 * Drives one slot button: Init binds it to a slot model, sets the picture and hooks the click,
 * then Show and Hide fade the widget that Init looked up. Clicks travel from the UI listener
 * through OnClickHandler to OnClick.
 */
#include "town/rooms/scene/PlayerRoomSlotButton.h"

#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UISprite.h"
#include "town/rooms/PlayerRoomHooks.h"
#include "town/rooms/PlayerRoomSlotModel.h"

QM_COMPONENT(PlayerRoom::PlayerRoomSlotButton, "PlayerRoom.PlayerRoomSlotButton");

namespace PlayerRoom {

void PlayerRoomSlotButton::Init(std::shared_ptr<PlayerRoomSlotModel> slot) {
    model = std::move(slot);
    widget = gameObject()->GetComponent<engine::ui::UIWidget>();
    if (auto* s = sprite.Get(this); s && model) {
        s->SetSpriteName(model->SpriteName);
        s->MakePixelPerfect();
    }
    if (auto* target = tutorial.Get(this); target && PlayerRoomHooks::initSlotTutorial)
        PlayerRoomHooks::initSlotTutorial(target, model, gameObject());
    // Init may run again with another slot; without this flag each run would add a listener and
    // one click would raise OnClick several times.
    if (hooked_) return;
    hooked_ = true;
    engine::Ref<PlayerRoomSlotButton> self(this);
    engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
        if (auto* b = self.Get()) b->OnClickHandler();
    });
}

void PlayerRoomSlotButton::OnClickHandler() { OnClick.Raise(); }

void PlayerRoomSlotButton::Show() {
    gameObject()->SetActive(true);
    if (auto* w = widget.Get()) Tweeners::TweenUIWidgetAlphaWithCancelation(w, 1.f, FadeSeconds);
}

void PlayerRoomSlotButton::Hide() {
    auto* w = widget.Get();
    // With no widget to fade, as before Init, the button vanishes at once.
    if (!w) {
        gameObject()->SetActive(false);
        return;
    }
    // The button may be destroyed during the fade, so the callback holds a reference it can check
    // instead of the raw object.
    engine::Ref<engine::GameObject> obj(gameObject());
    Tweeners::TweenUIWidgetAlphaWithCancelation(w, 0.f, FadeSeconds).setOnComplete([obj] {
        if (auto* o = obj.Get()) o->SetActive(false);
    });
}

void PlayerRoomSlotButton::OnDestroyed() {
    engine::TweenEngine::cancel(gameObject());
    SceneBehaviourEx::OnDestroyed();
}

}  // namespace PlayerRoom

void PlayerRoom::PlayerRoomSlotButton::Describe(engine::Schema<PlayerRoomSlotButton>& s) {
    s.Field("sprite", &PlayerRoomSlotButton::sprite).Field("tutorial", &PlayerRoomSlotButton::tutorial);
}
