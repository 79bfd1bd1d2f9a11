#include "HOHintDisabler.h"

#include <memory>
#include <set>
#include <string>

#include "HOHintVisualElement.h"
#include "HOMainPanelViewController.h"
#include "core/text/ListHelper.h"
#include "gui/common/MessageBox.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/render/Textures.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/widgets/UIAtlas.h"
#include "platform/ui/widgets/UISprite.h"

QM_COMPONENT(HOHintDisabler, "HOHintDisabler");

namespace {

// In the sprite's atlas, else in the sheet the renderer draws that atlas from.
bool HasSprite(const engine::ui::UISprite& icon, const std::string& sprite) {
    if (auto* atlas = icon.atlas()) return atlas->GetSprite(sprite) != nullptr;
    const auto* sheet = engine::render::Textures::Sheet(icon.atlasName(), true);
    return sheet && sheet->Find(sprite);
}

}  // namespace

void HOHintDisabler::Describe(engine::Schema<HOHintDisabler>& s) {
    s.Field("disableInThoseSceneModifiers", &HOHintDisabler::disableInThoseSceneModifiers)
        .Field("disableInThoseGUIModifiers", &HOHintDisabler::disableInThoseGUIModifiers)
        .Field("MustInclude", &HOHintDisabler::MustInclude);
}

bool HOHintDisabler::IsIntersect() const {
    const auto mode =
        UniversalController::IsExists() ? UniversalController::Instance()->HOSceneAndGUIModifier() : nullptr;
    if (!mode) return false;
    return ListHelper::IsIntersect(mode->SceneModifiers(), disableInThoseSceneModifiers) ||
           ListHelper::IsIntersect(mode->GUIModifiers(), disableInThoseGUIModifiers);
}

void HOHintDisabler::Start() {
    SceneBehaviourEx::Start();
    const bool meets = IsIntersect();
    if (meets == MustInclude) return;
    disabled_ = true;
    auto* element = gameObject()->GetComponent<HOHintVisualElement>();
    if (auto* icon = element ? element->Sprite.Get(element) : nullptr) {
        const std::string disabledName = icon->spriteName() + DisabledSuffix;
        if (HasSprite(*icon, disabledName)) {
            icon->SetSpriteName(disabledName);
        } else {
            // The press is still refused: only the look is missing.
            static std::set<std::string> named;
            if (named.insert(disabledName).second)
                engine::Debug::LogWarning("HOHintDisabler: no sprite " + disabledName + " for " + name() +
                                          "; the button keeps its look");
        }
    }
    auto* listener = engine::ui::UIEventListener::Get(gameObject());
    listener->onClick.Clear();
    engine::Ref<HOHintDisabler> self(this);
    listener->onClick.Add([self](engine::GameObject*) {
        if (auto* d = self.Get()) d->OnDisabledHintClick();
    });
}

void HOHintDisabler::OnDisabledHintClick() {
    auto* element = gameObject()->GetComponent<HOHintVisualElement>();
    auto* game = element ? element->Game() : nullptr;
    if (!game && UniversalController::IsExists()) game = UniversalController::Instance()->Game.get();
    if (game) game->PauseTimer();
    BaseGame::Link link = game;
    auto info = std::make_shared<MessageBox::Info>(
        MessageId,
        [link](MessageBoxViewController::MessageBoxBag& bag) {
            if (auto* box = bag.MessageBox.Get()) box->Close();
            if (auto* g = link.Get()) g->ResumeTimer();
        },
        ButtonId);
    info->ignoreTimeScale = true;
    if (!MessageBox::ShowMessageBox(element ? element->MainPanel() : nullptr, info)) {
        engine::Debug::LogError("HOHintDisabler: the message could not be opened");
        if (game) game->ResumeTimer();
    }
}
