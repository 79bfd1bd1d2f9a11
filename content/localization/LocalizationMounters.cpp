/*
 * Puts localized sprites and fonts on the objects these components sit on, and toggles a default
 * label for an input field. Each mounter's Init looks up the id set on the component, in the
 * current locale and then in English, and applies the result to the sprite or text mesh. The
 * locale is read at that moment, so a later switch shows only after Init runs again.
 */
#include "content/localization/LocalizationMounters.h"

#include "content/localization/LocalizationData.h"
#include "content/localization/LocalizationManager.h"
#include "content/localization/LocalizedAtlasSprite.h"
#include "content/localization/LocalizedAtlasStyle.h"
#include "core/text/Extensions.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/atlas/TextMesh.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIInput.h"
#include "platform/ui/text/UILabel.h"

namespace {
// Returns an owning copy, so the tables stay alive for the caller even if the manager drops them.
std::shared_ptr<LocalizationData> CurrentLocalizationData() {
    auto* m = LocalizationManager::Current();
    return m ? m->CurLocalization() : nullptr;
}

// The atlas text mesh takes the font's name and the resource it is read from.
void ApplyAtlasFont(engine::TextMesh* mesh, const AtlasFontData& font) {
    mesh->font = font.resourcePath;
    mesh->MakePixelPerfect();
    mesh->Commit();
}
}  // namespace

void LocalizationSpriteMounter::Init() {
    sprite = gameObject()->GetComponent<engine::AtlasSprite>();
    auto data = CurrentLocalizationData();
    if (!data) return;
    // The item as stored, without its platform variant.
    auto item = std::dynamic_pointer_cast<LocalizedAtlasSprite>(data->GetItem(LocalizationSpriteName));
    if (!item) return;
    if (!sprite) {
        auto* added = item->AddSpriteToObject(gameObject());
        // A sprite that ended up on another object is not adopted, so the pixel-perfect step below
        // does not touch it.
        if (!added || added->gameObject() != gameObject()) return;
        sprite = added;
        (void)Extensions::GetCameraThatContainsObject(gameObject());
    } else {
        item->SwitchCollectionAndSprite(sprite.Get());
    }
    if (makePixelPerfect) sprite->MakePixelPerfect();
}

// A missing style ends quietly, while a font that cannot be found or loaded is logged, even when
// the object has no text mesh.
void LocalizationStyleStringMounter::Init() {
    textMesh = gameObject()->GetComponent<engine::TextMesh>();
    auto data = CurrentLocalizationData();
    auto style = data ? data->GetItem<LocalizedAtlasStyle>(Style) : nullptr;
    if (!style) return;
    auto font = style->LocFont();
    auto loaded = font ? font->LoadFont() : nullptr;
    if (!loaded) {
        engine::Debug::LogError("Cant load font " + style->fontName);
        return;
    }
    if (textMesh) ApplyAtlasFont(textMesh.Get(), *loaded);
}

// The font is loaded before anything is created, so a failure returns null and leaves no empty
// object behind.
engine::GameObject* LocalizedAtlasStyle::InstanciateFont(const std::string& name, const std::string& text) {
    auto font = LocFont();
    auto loaded = font ? font->LoadFont() : nullptr;
    if (!loaded) return nullptr;
    std::string free = name;
    // Numbers are added to the original name, not to the last try: with "Title" and "Title0"
    // taken, the result is "Title1".
    for (int i = 0; engine::GameObject::Find(free); ++i) free = name + std::to_string(i);
    auto* go = engine::GameObject::Create(free);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->text = text;
    // size() counts bytes, so UTF-8 text with accents gets a limit above its number of characters,
    // not below it.
    mesh->maxChars = static_cast<int>(text.size());
    mesh->font = loaded->resourcePath;
    mesh->Commit();
    return go;
}

void LocalizedUIInputDefaultValue::Execute() {
    if (!Input) {
        auto* parent = gameObject()->parentObject();
        Input = parent ? parent->GetComponent<engine::ui::UIInput>() : nullptr;
    }
    if (!Input) return;
    Input->onSubmit.Add(this, &LocalizedUIInputDefaultValue::OnSubmit);
    if (!Label) Label = gameObject()->GetComponent<engine::ui::UILabel>();
    // The listener goes on the input's object, not this one, so a click on the field hides the
    // label.
    if (!EventTrigger) EventTrigger = engine::ui::UIEventListener::Get(Input->gameObject());
    EventTrigger->onClick.Add([this](engine::GameObject*) { OnClick(); });
}

void LocalizedUIInputDefaultValue::OnClick() {
    if (Label) Label->SetEnabled(false);
}

// The label returns only when the submitted field is empty; otherwise it stays as OnClick left it.
void LocalizedUIInputDefaultValue::OnSubmit() {
    auto* own = Input ? Input->label.Get(Input.Get()) : nullptr;
    if (own && own->text().empty() && Label) Label->SetEnabled(true);
}

QM_COMPONENT(LocalizationSpriteMounter, "LocalizationSpriteMounter");
QM_COMPONENT(LocalizationStyleStringMounter, "LocalizationStyleStringMounter");
QM_COMPONENT(LocalizedUIInputDefaultValue, "LocalizedUIInputDefaultValue");

void LocalizationSpriteMounter::Describe(engine::Schema<LocalizationSpriteMounter>& s) {
    s.Field("LocalizationSpriteName", &LocalizationSpriteMounter::LocalizationSpriteName);
    s.Field("makePixelPerfect", &LocalizationSpriteMounter::makePixelPerfect);
}

void LocalizationStyleStringMounter::Describe(engine::Schema<LocalizationStyleStringMounter>& s) {
    s.Field("Style", &LocalizationStyleStringMounter::Style);
}
