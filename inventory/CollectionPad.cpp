/*
 * Fades a collection's pad out and tells its listeners when it is gone, and finds the place where
 * an incoming item should land.
 */
#include "inventory/CollectionPad.h"

#include "gui/widgets/Tweeners.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/widgets/UIWidget.h"

void CollectionPad::Hide(float time) {
    engine::Ref<CollectionPad> self(this);
    auto done = [self] {
        if (auto* p = self.Get()) p->OnPadHidden.Raise(p->gameObject());
    };
    auto* widget = GetComponent<engine::ui::UIWidget>();
    auto tween = widget ? Tweeners::TweenUIWidgetAlpha(widget, 1, 0, time) : Tweeners::Tween();
    // Without a widget the tween is empty, so the event is raised at once and listeners are not
    // left waiting.
    if (tween)
        tween.setOnComplete(done);
    else
        done();
}

engine::GameObject* CollectionPad::GetItemPlace(const std::string& itemName) {
    auto* t = transform()->Find(itemName);
    return t ? t->gameObject() : gameObject();
}

QM_COMPONENT(CollectionPad, "CollectionPad");
