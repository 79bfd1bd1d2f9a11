/*
 * On creation the left and right anchor offsets of the HUD's screen area are copied onto the panel
 * and its anchors resolved again; the level-ending subscription made there ends with the object.
 */
#include "HintAreaOnePanel.h"

#include "core/startup/LevelsManager.h"
#include "ho/game/BaseGame.h"
#include "ho/launch/UniversalController.h"
#include "ho_ui/hud/HOMainPanelViewController.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(HintAreaOnePanel, "HintAreaOnePanel");

engine::ui::UIWidget* HintAreaOnePanel::HUDScreenArea() {
    if (!UniversalController::IsExists()) return nullptr;
    auto game = UniversalController::Instance()->Game;
    auto* hud = game ? game->MainPanelViewController.Get() : nullptr;
    return hud ? hud->screenArea.Get(hud) : nullptr;
}

void HintAreaOnePanel::OnCreate() {
    SceneBehaviourEx::OnCreate();
    levelEnding_ = LevelsManager::OnLevelEnding.Add([this] { engine::GameObject::Destroy(gameObject()); });
    auto* p = panel.Get(this);
    if (!p) return;
    // Without a HUD the panel keeps the offsets it came with.
    if (auto* area = HUDScreenArea()) {
        p->leftAnchor.absolute = area->leftAnchor.absolute;
        p->rightAnchor.absolute = area->rightAnchor.absolute;
    }
    p->ResetAndUpdateAnchors();
}

void HintAreaOnePanel::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    // The handler captures this, so it has to go together with the object.
    LevelsManager::OnLevelEnding.Remove(levelEnding_);
}
