/*
 * Places the panel body against the HUD's screen area and keeps one silhouette sprite per slot in
 * step with the layer of the play. The first show subscribes to the layer's change events and then
 * asks for the initial fill. When the change of a slot ends, its entry is wiped out, springs back,
 * and CallChangeObject hands control back to the layer. OnChangeOneItem brings the slot's next
 * object, or null to hide the slot and close up the grid. Atlas and sprite name are worked out
 * anew for each object that arrives.
 */
#include "HOPicturePanelViewController.h"

#include <algorithm>

#include "content/localization/LocalizedAtlasSprite.h"
#include "core/startup/InstancesManager.h"
#include "core/startup/Settings.h"
#include "core/text/Extensions.h"
#include "ho/HOGroup.h"
#include "ho/HOObject.h"
#include "ho/HOSettingsModel.h"
#include "ho/HOVisualObject.h"
#include "ho/launch/UniversalController.h"
#include "ho/modes/HOSilhuettesPreloader.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/AtlasSpriteCollectionData.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/panels/UIRoot.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/PlayerInfoModel.h"

QM_COMPONENT(HOPicturePanelViewController, "HOPicturePanelViewController");

// ---- placement

void HOPicturePanelViewController::Init() {
    HOPanelViewController::Init();
    // The HUD is known once the play is bound: placed when the window has its size.
    OnActualSizeInit.Remove(this, &HOPicturePanelViewController::Place);
    // The Remove before it keeps a repeated Init from registering Place twice.
    OnActualSizeInit.Add(this, &HOPicturePanelViewController::Place);
}

// With r = -100, a 2048 x 1024 screen and a 1024 x 768 reference, the aspect is 2 and the result
// is (-100 + 1536) / 1024, about 1.4. The guards also keep both divisions away from zero. The
// result can fall below 1 when the aspect matches the reference and r is negative.
float HOPicturePanelViewController::PlacedScale(float r, float screenWidth, float screenHeight, float referenceWidth,
                                                float referenceHeight) {
    if (referenceWidth <= 0 || screenHeight <= 0 || screenWidth <= referenceWidth) return 1.f;
    return (r + screenWidth / screenHeight * referenceHeight) / referenceWidth;
}

// Changes x alone and leaves y and z as authored: an offset of -100 puts the body at -53. The
// position is written before the settings are asked for, so a play without settings still gets a
// placed body, just not a scaled one. A factor of 1 is not written, and the body then keeps the
// scale it has.
void HOPicturePanelViewController::Place(ViewController*) {
    auto* body = panel.Get(this);
    auto* area = screenArea();
    if (!body || !area) return;
    const float r = static_cast<float>(area->rightAnchor.absolute);
    auto p = body->transform()->localPosition();
    p.x = PlacedX(r);
    body->transform()->SetLocalPosition(p);
    const auto* settings = InstancesManager::Settings();
    if (!settings) return;
    const auto screen = engine::ui::UIRoot::screenSize();
    const float s = PlacedScale(r, screen.x, screen.y, static_cast<float>(settings->gameReferenceResolution.width),
                                static_cast<float>(settings->gameReferenceResolution.height));
    if (s != 1.f) body->transform()->SetLocalScale({s, s, 1.f});
}

// ---- the found sequence

void HOPicturePanelViewController::OnShown() {
    // Read before the base call, so it tells whether the play had started before this show. A
    // later show must not add the handlers again, or each find would be handled twice.
    const bool first = !PlayStarted();
    HOPanelViewController::OnShown();
    if (!first) return;
    auto* layer = PanelLayer();
    layer->OnChangeOneItem.Add([this](int slot, HOObject* o) { HandleOnChangeOnePicture(slot, o); });
    layer->OnStartChangeOneItem.Add([this](int slot) { HandleOnStartChangeOnePicture(slot); });
    layer->OnEndChangeOneItem.Add([this](int slot) { HandleOnEndChangeOnePicture(slot); });
    // Comes after the three subscriptions, so whatever the layer raises during this call already
    // finds its handlers.
    layer->SetFirstInformation(static_cast<int>(Controls.size()));
}

// The widget to wipe, scale or hide for a slot is the control's parent when that carries a
// UIWidget, else the control itself. The result is null just when the control is null.
engine::ui::UIWidget* HOPicturePanelViewController::Entry(engine::ui::UIWidget* control) {
    auto* up = control ? control->transform()->parent() : nullptr;
    auto* entry = up ? up->gameObject()->GetComponent<engine::ui::UIWidget>() : nullptr;
    return entry ? entry : control;
}

void HOPicturePanelViewController::HandleOnEndChangeOnePicture(int slot) {
    auto* entry = Entry(FindControlByIndex(slot));
    if (!entry) {
        // Nothing to wipe: the play must still hear of the find.
        PanelLayer()->CallChangeObject(slot);
        return;
    }
    // The wipe ends after this method has returned, so the callback goes through a Ref and does
    // nothing if the panel is gone by then.
    engine::Ref<HOPicturePanelViewController> self(this);
    StartEraseEffect(
        [self, slot] {
            if (auto* p = self.Get()) p->CompleteZeroScale(slot);
        },
        entry, eraseEffectTime);
}

// Runs when the wipe is over. The entry is looked up again by slot, and any tween on it is
// cancelled so that the spring starts cleanly from 0.75. The layer is told at once, not after the
// one second of the spring, and it is told even when the slot has no entry.
void HOPicturePanelViewController::CompleteZeroScale(int slot) {
    if (auto* entry = Entry(FindControlByIndex(slot))) {
        auto* go = entry->gameObject();
        engine::TweenEngine::cancel(go);
        go->transform()->SetLocalScale({0.75f, 0.75f, 1.f});
        engine::TweenEngine::scale(go, {1.f, 1.f, 1.f}, 1.f).setEase(engine::EaseType::easeOutElastic);
    }
    PanelLayer()->CallChangeObject(slot);
}

void HOPicturePanelViewController::HandleOnChangeOnePicture(int slot, HOObject* object) {
    auto* control = FindControlByIndex(slot);
    // Null means that nothing is left to list in this slot: its entry is hidden, after its tweens
    // are stopped, and the grid is laid out without it.
    if (!object) {
        if (auto* entry = Entry(control)) {
            engine::TweenEngine::cancel(entry->gameObject());
            entry->gameObject()->SetActive(false);
        }
        RepositionGrid();
        return;
    }
    auto* sprite = dynamic_cast<engine::ui::UISprite*>(control);
    if (!sprite) {
        if (control && std::find(notSprites_.begin(), notSprites_.end(), slot) == notSprites_.end()) {
            notSprites_.push_back(slot);
            engine::Debug::LogError("Find panel " + WindowName() + ": slot widget " + control->gameObject()->name() +
                                    " is not a sprite; the slot shows no silhouette");
        }
        return;
    }
    const auto collection = Silhouettes(object);
    const std::string name = CalculateName(object, collection.get());
    // The search in missing_ limits the log to one error per name. A missing silhouette does not
    // end the method: atlas, alpha and name are still set below.
    if ((!collection || !collection->FindSprite(name)) &&
        std::find(missing_.begin(), missing_.end(), name) == missing_.end()) {
        missing_.push_back(name);
        engine::Debug::LogError("Find panel " + WindowName() + ": no silhouette \"" + name + "\" for " +
                                object->name() + (collection ? " in " + collection->spriteCollectionName : "") +
                                "; the slot names it all the same");
    }
    if (auto* atlas = collection ? LocalizedAtlasSprite::WidgetAtlas(collection) : nullptr) {
        // The widget atlas of that name outlives a play: it takes the collection the scene holds now.
        if (atlas->collectionData != collection) {
            atlas->collectionData = collection;
            atlas->SetSprites(collection->WidgetSprites());
        }
        sprite->SetAtlas(atlas);
    }
    // A new silhouette starts undimmed, whatever the found one's shade was.
    engine::TweenEngine::cancel(sprite->gameObject());
    sprite->SetAlpha(1.f);
    sprite->SetSpriteName(name);
}

void HOPicturePanelViewController::ToShow(HOObject* object) { SetAlpha(object, 1.f, 0.2f); }

void HOPicturePanelViewController::ToShadow(HOObject* object) { SetAlpha(object, 0.3f, 0.2f); }

// ---- the silhouettes

std::shared_ptr<engine::AtlasSpriteCollectionData> HOPicturePanelViewController::Silhouettes(HOObject* object) {
    auto* group = object ? object->Group.Get() : nullptr;
    // An object with a group depends on that group alone: when the group has no preloader the
    // result is null, and the scene's collection is not tried.
    if (group) {
        auto* holder = group->silhuettesPreloader.Get(group);
        auto* preloader = holder ? holder->GetComponent<HOSilhuettesPreloader>() : nullptr;
        return preloader ? preloader->SpriteCollection() : nullptr;
    }
    return HOSilhuettesPreloader::Instance ? HOSilhuettesPreloader::Instance->SpriteCollection() : nullptr;
}

// The name comes from the game object of the sprite the visual currently shows, else from the
// visual itself.
std::string HOPicturePanelViewController::CalculateName(HOObject* object,
                                                        const engine::AtlasSpriteCollectionData* collection) {
    auto* visual = object ? object->VisualObject.Get() : nullptr;
    auto* sprite = visual ? visual->GetSprite() : nullptr;
    const std::string n = sprite ? sprite->gameObject()->name() : (visual ? visual->name() : std::string());
    const std::string s = Extensions::RemoveNumeralAtTheEndOfString(n);
    if (collection) {
        // Equality decides here: a collection that holds "Cup" but not "Cup2" gives no match for
        // "Cup2", and the shortened name is returned after the loop. The same happens without a
        // collection.
        for (const auto& d : collection->spriteDefinitions)
            if (d.name.find(s) != std::string::npos && d.name == n) return n;
    }
    return s;
}

bool HOPicturePanelViewController::ShouldShowInfoMessage() {
    // Without scene settings the level limit is taken from a default-built HOSettingsModel.
    const auto caps = UniversalController::Instance()->HOSettings();
    return FirstUse(&PlayerInfoModel::GUIModifierInfoWasShown,
                    static_cast<int>(SceneAndGUIModifier::GUIModifier::PictureMode),
                    caps ? caps->PictureModeMaxLevelInfo : HOSettingsModel().PictureModeMaxLevelInfo);
}

void HOPicturePanelViewController::Describe(engine::Schema<HOPicturePanelViewController>& s) {
    s.Base<HOPanelViewController>().Field("panel", &HOPicturePanelViewController::panel);
}
