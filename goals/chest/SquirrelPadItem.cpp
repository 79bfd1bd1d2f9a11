/*
 * Shows the event item's icon as a pad that opens the event window when tapped. Init takes the
 * sprite from the event settings, starts the fade-in and hooks the tap; Hide fades the icon out
 * and reports back through its callback.
 */
#include "goals/chest/SquirrelPadItem.h"

#include "content/audio/AudioManager.h"
#include "goals/chest/SquirrelQuestController.h"
#include "goals/chest/SquirrelViewController.h"
#include "gui/widgets/Tweeners.h"
#include "gui/windows/WindowsManager.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"

QM_COMPONENT(SquirrelPadItem, "SquirrelPadItem");

void SquirrelPadItem::Describe(engine::Schema<SquirrelPadItem>& s) { s.Field("timer", &SquirrelPadItem::timer); }

void SquirrelPadItem::Init() {
    icon = gameObject()->GetComponent<engine::ui::UISprite>();
    const auto settings = SquirrelQuestController::Instance()->Settings();
    const auto model = settings && settings->Item ? settings->Item->Model : nullptr;
    // With no sprite, settings or item model the icon's picture is left as it is, while the naming
    // and the click hook still take place.
    if (icon && model) {
        icon->SetAtlasName(model->SpriteCollectionName);
        icon->SetSpriteName(model->SpriteName);
        icon->MakePixelPerfect();
    }
    SetName(PadName);
    if (icon) Tweeners::TweenUIWidgetAlpha(icon, 0.f, 1.f, FadeInSeconds);
    // Guards against a repeated Init, after which one tap would open the window twice.
    if (!clickHooked_) {
        clickHooked_ = true;
        engine::Ref<SquirrelPadItem> self(this);
        engine::ui::UIEventListener::Get(gameObject())->onClick.Add([self](engine::GameObject*) {
            if (auto* p = self.Get()) p->OnClick();
        });
    }
}

void SquirrelPadItem::Hide(std::function<void()> onHidden) {
    auto tween =
        icon ? Tweeners::TweenUIWidgetAlpha(icon, 1.f, 0.f, WindowsManager::WindowShowHideTime) : Tweeners::Tween();
    // Without an icon there is no tween to wait for, so the callback runs at once and the caller
    // still hears that the pad is hidden.
    if (tween)
        tween.setOnComplete([onHidden] {
            if (onHidden) onHidden();
        });
    else if (onHidden)
        onHidden();
}

void SquirrelPadItem::OnClick() {
    if (auto* audio = AudioManager::Instance()) audio->PlaySoundInGroup("Effects", "click_2");
    SquirrelWindowStarter::Open();
}
