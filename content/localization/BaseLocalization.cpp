/*
 * Puts the current locale's texts, fonts and pictures on labels, sprites and text meshes. Start
 * finds the target and localises it; OnLocalize without arguments repeats the search if it has not
 * succeeded yet, then hands the target to the component overload, where each class fetches its own
 * kind of item. The locale is read anew at each pass, so calling OnLocalize again is enough after
 * a change. A missing locale or item leaves the target as it was, except that a GUILocalization
 * label then shows its id.
 */
#include "content/localization/BaseLocalization.h"

#include <algorithm>

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedAtlasSprite.h"
#include "content/localization/LocalizedFont.h"
#include "content/localization/LocalizedString.h"
#include "content/localization/LocalizedStyle.h"
#include "core/text/Extensions.h"
#include "core/startup/Platformer.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/Camera.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/PlainTextMesh.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "platform/ui/layout/UITable.h"

namespace {
std::shared_ptr<LocalizationData> Current() {
    auto* m = LocalizationManager::Current();
    // Null both when there is no manager and when it has no locale, so callers need one test.
    return m ? m->CurLocalization() : nullptr;
}

// The camera that shows the object, kept while it lives.
void KeepSceneCamera(engine::Ref<engine::Camera>& camera, const engine::GameObject* obj) {
    // Both callers pass a static field, so the first object to start chooses the camera for its
    // whole class.
    if (!camera) camera = Extensions::GetCameraThatContainsObject(obj);
}

bool Orthographic(const engine::Camera* camera) { return camera && camera->orthographic(); }

// The true-type style of `styleId` with its font, or nulls.
std::pair<std::shared_ptr<LocalizedStyle>, std::shared_ptr<LocalizedFont>> TrueTypeStyle(const std::string& styleId) {
    auto data = Current();
    auto style = data ? data->GetItem<LocalizedStyle>(styleId) : nullptr;
    // A font is fetched through its style, so a non-null font implies a non-null style and callers
    // need to test the font alone.
    auto font = style ? style->LocFont() : nullptr;
    return {style, font};
}

// Converts by number, so both enums must keep the same values in the same order.
engine::TextFontStyle MeshStyle(FontStyle s) { return static_cast<engine::TextFontStyle>(static_cast<int>(s)); }

// Size, character size and font of a plain text mesh at the current art density.
void StyleTextMesh(engine::PlainTextMesh* mesh, const LocalizedStyle& style, LocalizedFont& font,
                   const engine::Camera* camera) {
    auto asset = font.UseFont(mesh->gameObject());
    mesh->font = asset ? asset->resourcePath : std::string();
    mesh->fontStyle = MeshStyle(style.fontStyle);
    const float scale = Platformer::CurRetinaScale();
    // Font size grows with the density while character size shrinks by it, so their product stays
    // the same: size 20 gives 20 and 10 at scale 1, 40 and 5 at scale 2. Fractions are cut off:
    // size 15 at scale 1.5 gives 22.
    mesh->fontSize = static_cast<int>(scale * static_cast<float>(style.size));
    // With a perspective camera, or none, the mesh keeps the character size it has.
    if (Orthographic(camera)) mesh->characterSize = 10.f / scale;
}
}  // namespace

// ---- BaseLocalization

engine::Component* BaseLocalization::FindTarget() {
    if (auto* w = gameObject()->GetComponent<engine::ui::UIWidget>()) return w;
    return gameObject()->GetComponent<engine::PlainTextMesh>();
}

void BaseLocalization::InitComponentAndID() {
    // An assigned target is kept; the search runs for an empty or destroyed one.
    if (!Target) Target = FindTarget();
    if (!Target) {
        engine::Debug::LogWarning("Please, assign reference!     Object name: " + gameObject()->name());
        return;
    }
    if (ID.empty()) {
        engine::Debug::LogWarning("Please, assign ID! " + gameObject()->name());
        return;
    }
    // Reached with both target and id present; until then every OnLocalize call checks, and warns,
    // again.
    mStarted = true;
}

void BaseLocalization::OnLocalize() {
    if (!mStarted) InitComponentAndID();
    // A missing target stops the pass, but an empty id does not: the overload still runs with it.
    if (!Target) return;
    OnLocalize(Target.Get());
}

void BaseLocalization::Start() {
    InitComponentAndID();
    OnLocalize();
}

// ---- GUILocalization

void GUILocalization::OnEnable() {
    // Does nothing before the first successful check, as Start makes the first pass. Later enables
    // pick up a locale that changed while the object was disabled.
    if (mStarted) OnLocalize();
}

void GUILocalization::OnLocalize(engine::Component* component) {
    // An input is localised through its label. A target of some other kind falls through to the
    // label, then the sprite, on this script's own object.
    if (auto* input = dynamic_cast<engine::ui::UIInput*>(component)) {
        if (auto* label = input->label.Get(input)) LocalizeLabel(label);
    } else if (auto* label = dynamic_cast<engine::ui::UILabel*>(component)) {
        LocalizeLabel(label);
    } else if (auto* sprite = dynamic_cast<engine::ui::UISprite*>(component)) {
        LocalizeSprite(sprite);
    } else if (auto* l = gameObject()->GetComponent<engine::ui::UILabel>()) {
        LocalizeLabel(l);
    } else if (auto* s = gameObject()->GetComponent<engine::ui::UISprite>()) {
        LocalizeSprite(s);
    }
}

void GUILocalization::LocalizeLabel(engine::ui::UILabel* label) {
    auto data = Current();
    auto item = data ? data->GetItem<LocalizedString>(ID) : nullptr;
    if (!item) {
        // Showing the id makes a missing item visible on screen; font and size stay.
        label->SetText(ID);
    } else if (auto style = std::dynamic_pointer_cast<LocalizedStyle>(item->style); !style) {
        engine::Debug::LogWarning("LocalizedString without style: " + ID + " (" + label->gameObject()->name() + ")");
    } else if (auto font = style->LocFont(); !font) {
        engine::Debug::LogWarning("LocalizedString without font: " + ID + " (" + label->gameObject()->name() + ")");
    } else {
        auto asset = font->UseFont(label->gameObject());
        // Without a font asset the name is empty, but text, size and style are still applied.
        label->SetFont(asset ? asset->name : std::string());
        label->SetText(item->text());
        label->SetFontSize(style->size);
        label->fontStyle = static_cast<int>(style->fontStyle);
    }
    // Destroyed widgets leave the list first, because the loop below dereferences every entry.
    // This part runs after each outcome above, since the text may have changed its extent and the
    // anchored widgets and the table depend on it.
    std::erase_if(UpdateAnchors, [](const engine::Ref<engine::ui::UIWidget>& w) { return !w; });
    for (auto& w : UpdateAnchors) w->ResetAndUpdateAnchors();
    if (UpdateTable) UpdateTable->Reposition();
}

void GUILocalization::LocalizeSprite(engine::ui::UISprite* sprite) {
    auto data = Current();
    auto item = data ? data->GetItem<LocalizedAtlasSprite>(ID) : nullptr;
    auto collection = item ? item->SpriteCollection() : nullptr;
    auto* atlas = collection ? LocalizedAtlasSprite::WidgetAtlas(collection) : nullptr;
    // Everything is looked up before the sprite is touched, so a failure keeps the old picture
    // whole. A non-null atlas also implies a non-null item, which the lines below rely on.
    if (!atlas) return;
    item->UseSprite(sprite->gameObject());
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(item->SpriteName);
    sprite->MakePixelPerfect();
}

// ---- GUIStyleTextMounter

void GUIStyleTextMounter::OnEnable() {
    if (mStarted) BaseLocalization::OnLocalize();
}

void GUIStyleTextMounter::OnLocalize(engine::Component* component) {
    auto* label = dynamic_cast<engine::ui::UILabel*>(component);
    // The target may be another component of the label's object.
    if (!label && component) label = component->gameObject()->GetComponent<engine::ui::UILabel>();
    if (label) OnLocalize(label, ID, preloadDigits);
}

void GUIStyleTextMounter::OnLocalize(engine::ui::UILabel* label, const std::string& StyleID, bool preloadDigits) {
    auto [style, font] = TrueTypeStyle(StyleID);
    // A null font covers a missing locale, style or font alike.
    if (!label || !font) return;
    auto asset = font->UseFont(label->gameObject());
    label->SetFont(asset ? asset->name : std::string());
    label->SetFontSize(style->size);
    label->fontStyle = static_cast<int>(style->fontStyle);
    if (preloadDigits) {
        // Lays the digits and signs out once so that their glyphs exist before a counter first shows them.
        const auto overflow = label->overflowMethod();
        // Text, size and overflow mode are saved because the trial layout replaces the text and,
        // under ResizeFreely, may resize the label.
        const std::string text = label->text();
        const int w = label->width(), h = label->height();
        label->SetOverflowMethod(engine::ui::UILabel::Overflow::ResizeFreely);
        label->SetText("0123456789+-/");
        (void)label->printedSize();
        // The mode goes back before the text, so that the real text is laid out under the label's
        // own rule.
        label->SetOverflowMethod(overflow);
        label->SetText(text);
        // Comes last, to undo any resizing by the steps above.
        label->SetDimensions(w, h);
    }
}

// ---- SceneLocalization

void SceneLocalization::Start() {
    // Must precede the base Start, which localises at once and needs the camera to set a mesh's
    // character size.
    KeepSceneCamera(SceneCamera, gameObject());
    BaseLocalization::Start();
}

void SceneLocalization::OnLocalize(engine::Component* component) {
    auto* sprite = dynamic_cast<engine::AtlasSprite*>(component);
    auto* mesh = dynamic_cast<engine::PlainTextMesh*>(component);
    // A target of another kind is replaced by a sprite on this object, or by a text mesh if there
    // is no sprite.
    if (!sprite && !mesh) {
        sprite = gameObject()->GetComponent<engine::AtlasSprite>();
        if (!sprite) mesh = gameObject()->GetComponent<engine::PlainTextMesh>();
    }
    auto data = Current();
    if (!data) return;
    if (sprite) {
        auto item = data->GetItem<LocalizedAtlasSprite>(ID);
        // Without a collection the sprite keeps its present picture.
        if (!item || !item->SpriteCollection()) return;
        item->UseSprite(sprite->gameObject());
        item->SwitchCollectionAndSprite(sprite);
        sprite->MakePixelPerfect();
    } else if (mesh) {
        auto item = data->GetItem<LocalizedString>(ID);
        auto style = item ? std::dynamic_pointer_cast<LocalizedStyle>(item->style) : nullptr;
        auto font = style ? style->LocFont() : nullptr;
        // Null when the item, its style or the font is missing; the mesh then keeps its old text
        // too, and the id is not shown.
        if (!font) return;
        StyleTextMesh(mesh, *style, *font, SceneCamera.Get());
        mesh->text = item->text();
    }
}

// ---- SceneStyleTextMounter

void SceneStyleTextMounter::Start() {
    // This camera is separate from the one of SceneLocalization, and curCamera uses it when no
    // observeCamera is set.
    KeepSceneCamera(SceneCamera, gameObject());
    BaseLocalization::Start();
}

// Narrower than the base search: a widget on the same object is passed over.
engine::Component* SceneStyleTextMounter::FindTarget() { return gameObject()->GetComponent<engine::PlainTextMesh>(); }

void SceneStyleTextMounter::OnLocalize(engine::Component* component) {
    auto* mesh = dynamic_cast<engine::PlainTextMesh*>(component);
    if (!mesh) return;
    auto [style, font] = TrueTypeStyle(ID);
    if (!font) return;
    StyleTextMesh(mesh, *style, *font, curCamera());
    // Each pass makes a new material, so meshes styled here do not share one.
    auto material = std::make_shared<engine::Material>();
    material->name = font->fontName;
    mesh->material = std::move(material);
    // Not raised when the mesh or the font was missing.
    OnLocalized.Raise(this);
}

void SceneStyleTextMounter::OnDestroyed() {
    BaseLocalization::OnDestroyed();
    OnLocalized.Clear();
}

QM_COMPONENT(GUILocalization, "GUILocalization");
QM_COMPONENT(GUIStyleTextMounter, "GUIStyleTextMounter");
QM_COMPONENT(SceneLocalization, "SceneLocalization");
QM_COMPONENT(SceneStyleTextMounter, "SceneStyleTextMounter");

void BaseLocalization::Describe(engine::Schema<BaseLocalization>& s) { s.Field("ID", &BaseLocalization::ID); }

// UpdateAnchors and UpdateTable are not template fields here; code has to fill them.
void GUILocalization::Describe(engine::Schema<GUILocalization>& s) { s.Base<BaseLocalization>(); }

void GUIStyleTextMounter::Describe(engine::Schema<GUIStyleTextMounter>& s) {
    s.Base<BaseLocalization>().Field("preloadDigits", &GUIStyleTextMounter::preloadDigits);
}

void SceneLocalization::Describe(engine::Schema<SceneLocalization>& s) { s.Base<BaseLocalization>(); }

void SceneStyleTextMounter::Describe(engine::Schema<SceneStyleTextMounter>& s) { s.Base<BaseLocalization>(); }
