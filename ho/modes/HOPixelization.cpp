/*
 * AddPixelization puts this component on the parent of a control and hangs an invisible picture
 * under it. Start finds the object to fade, listens for object changes in the running game and
 * waits until the panel has something in its slot. SetPicture copies the atlas and sprite of the
 * scene object into the picture, while Show and Hide only fade its parent widget. The entry is
 * tied to its slot by the last character of its object's name.
 */
#include "HOPixelization.h"

#include <algorithm>
#include <cmath>

#include "ho/HOGame.h"
#include "ho/HOObject.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(HOPixelization, "HOPixelization");

// Null without a launcher, and also when the running game is of another kind than HOGame.
HOGame* HOPixelization::Game() {
    auto* launcher = UniversalController::IsExists() ? UniversalController::Instance() : nullptr;
    return launcher ? dynamic_cast<HOGame*>(launcher->Game.get()) : nullptr;
}

// The component is added before the template is loaded, so a missing template still returns an
// entry, one without a picture. Its Show and Hide then find no parent widget and fade nothing.
HOPixelization* HOPixelization::AddPixelization(engine::GameObject* control) {
    auto* holder = control ? control->parentObject() : nullptr;
    if (!holder) return nullptr;
    auto* pix = holder->GetComponent<HOPixelization>();
    if (pix) return pix;
    pix = holder->AddComponent<HOPixelization>();
    auto tpl = engine::Resources::Exists(TemplatePath) ? engine::Resources::LoadTemplate(TemplatePath) : nullptr;
    auto* picture = tpl ? engine::Resources::Instantiate(*tpl, holder->transform()) : nullptr;
    if (!picture) {
        engine::Debug::LogError("Oracle picture: no template " + TemplatePath);
        return pix;
    }
    picture->transform()->SetLocalPosition({0, 95, 0});
    picture->transform()->SetLocalScale({1, 1, 1});
    if (auto* child = picture->transform()->Find("Picture"))
        pix->Picture = child->gameObject()->GetComponent<engine::ui::UISprite>();
    if (auto* widget = picture->GetComponent<engine::ui::UIWidget>()) {
        widget->SetDepth(9);
        // Starts fully transparent; Show is what brings it in.
        widget->SetAlpha(0);
    }
    return pix;
}

// Gives the entry a collider when it has none, sized to its widget, or to a square of PictureSide
// when it has no widget either.
void HOPixelization::Start() {
    if (!gameObject()->GetComponent<engine::Collider>()) {
        auto* box = gameObject()->AddComponent<engine::BoxCollider>();
        if (auto* w = gameObject()->GetComponent<engine::ui::UIWidget>())
            box->SetSize({static_cast<float>(w->width()), static_cast<float>(w->height()), 1});
        else
            box->SetSize({static_cast<float>(PictureSide), static_cast<float>(PictureSide), 1});
    }
    // The fades act on the parent of the sprite, so whatever hangs under that widget appears as
    // one.
    if (auto* p = Picture.Get()) parentObject = p->gameObject()->parentObject();
    if (auto* game = Game()) {
        // The game is remembered weakly: OnDestroyed has to remove the handler from this very
        // game, though the launcher may hold another by then, and the entry must not keep the game
        // alive.
        subscribedGame_ = std::dynamic_pointer_cast<HOGame>(UniversalController::Instance()->Game);
        changed_ = game->OnObjectChangedObject.Add(
            [this](HOObject* previous, HOObject* next) { OnObjectChanged(previous, next); });
    }
    PictureWhenListed();
}

// The panel may list its objects some frames after the play starts (it fills as it is shown).
void HOPixelization::PictureWhenListed() {
    // Schedules itself again until the slot holds an object, then stops; later changes arrive
    // through OnObjectChanged.
    engine::TweenEngine::delayedCall(
        gameObject(),
        [this] {
            if (auto* target = GetTargetHOObject())
                SetPicture(target);
            else
                PictureWhenListed();
        },
        2);
}

void HOPixelization::OnDestroyed() {
    if (auto game = subscribedGame_.lock()) game->OnObjectChangedObject.Remove(changed_);
    subscribedGame_.reset();
    UITouchArea::OnDestroyed();
}

// Only the last character counts: a name ending in "3" gives slot 3, one ending in "12" gives slot
// 2, and an empty name or one without a final digit gives slot 0. Renaming the entry's object
// therefore changes what it shows.
HOObject* HOPixelization::GetTargetHOObject() const {
    const auto& n = gameObject()->name();
    const char last = n.empty() ? '0' : n.back();
    const int index = last >= '0' && last <= '9' ? last - '0' : 0;
    auto* game = Game();
    return game ? game->GetTargetObject(index) : nullptr;
}

// The event covers changes in the whole game, so the entry reacts only when the object it shows is
// the one replaced. The check of `previous` keeps a null from matching an entry that has no object
// yet.
void HOPixelization::OnObjectChanged(HOObject* previous, HOObject* next) {
    if (next && previous && previous == currentHOObject.Get()) SetPicture(next);
}

void HOPixelization::SetPicture(HOObject* object) {
    if (!object || object == currentHOObject.Get()) return;
    auto* picture = Picture.Get();
    auto* visual = object->VisualObject.Get();
    auto* sceneSprite = visual ? visual->GetSprite() : nullptr;
    if (picture && sceneSprite) {
        if (!sceneSprite->collection.empty()) picture->SetAtlasName(sceneSprite->collection);
        if (const auto* def = sceneSprite->CurrentSprite()) picture->SetSpriteName(def->name);
        // Returns the widget to the sprite's own size first; otherwise the shrinking below would
        // work on what the last object left.
        picture->MakePixelPerfect();
        const int w = picture->width(), h = picture->height();
        if (w > PictureSide || h > PictureSide) {
            // One factor from the longer side keeps the proportions: 180 by 120 gives 90 / 180 =
            // 0.5 and so 90 by 60. Smaller sprites are not enlarged.
            const float k = static_cast<float>(PictureSide) / static_cast<float>(std::max(w, h));
            picture->SetDimensions(static_cast<int>(std::lround(w * k)), static_cast<int>(std::lround(h * k)));
        }
        // Flipped from the upright picture: the entry may show several objects in turn.
        auto scale = picture->transform()->localScale();
        picture->transform()->SetLocalScale({std::abs(scale.x), scale.y, scale.z});
        HOVisualObject::VerifyAndFlipHorizontal(picture);
    }
    currentHOObject = object;
}

engine::ui::UIWidget* HOPixelization::ParentWidget() const {
    auto* p = parentObject.Get();
    return p ? p->GetComponent<engine::ui::UIWidget>() : nullptr;
}

void HOPixelization::CancelFades() {
    for (const auto& [id, obj] : CancellationTweens) engine::TweenEngine::cancel(id, false);
    CancellationTweens.clear();
}

// The running fade is cancelled first, so that two tweens don't pull the same alpha in different
// directions. The target is looked up anew on each press, and an object already being picked up is
// not shown.
void HOPixelization::Show() {
    CancelFades();
    auto* target = GetTargetHOObject();
    SetPicture(target);
    auto* visual = target ? target->VisualObject.Get() : nullptr;
    if (visual && visual->ObjectInPickUpProcess()) return;
    auto* widget = ParentWidget();
    if (!widget) return;
    const int id =
        engine::TweenEngine::alphaWidget(widget, 1.f, FadeTime).setEase(engine::EaseType::easeInCubic).uniqueId();
    // The id is kept for CancelFades. As Show and Hide both clear the map before adding, it holds
    // one fade at most.
    CancellationTweens[id] = parentObject;
}

void HOPixelization::Hide() {
    CancelFades();
    auto* widget = ParentWidget();
    if (!widget) return;
    const int id =
        engine::TweenEngine::alphaWidget(widget, 0.f, FadeTime).setEase(engine::EaseType::easeOutCubic).uniqueId();
    CancellationTweens[id] = parentObject;
}
