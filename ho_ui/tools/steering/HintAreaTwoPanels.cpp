/*
 * On creation two panels are fitted side by side into the HUD's screen area, and the level-ending
 * subscription made there is dropped on destruction.
 */
#include "HintAreaTwoPanels.h"

#include <cmath>

#include "HintAreaOnePanel.h"
#include "core/startup/LevelsManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/widgets/UIWidget.h"

QM_COMPONENT(HintAreaTwoPanels, "HintAreaTwoPanels");

void HintAreaTwoPanels::OnCreate() {
    SceneBehaviourEx::OnCreate();
    levelEnding_ = LevelsManager::OnLevelEnding.Add([this] { engine::GameObject::Destroy(gameObject()); });
    auto* l = left.Get(this);
    auto* r = right.Get(this);
    auto* area = HintAreaOnePanel::HUDScreenArea();
    if (l && r && area) {
        // The centre line is rounded to a whole unit: at 10.4, x is 10, the left panel ends at 9
        // and the right one starts at 10.
        const int x = static_cast<int>(std::nearbyint(area->transform()->localPosition().x));
        l->rightAnchor.absolute = x - 1;
        l->leftAnchor.absolute = area->leftAnchor.absolute;
        r->leftAnchor.absolute = x;
        r->rightAnchor.absolute = area->rightAnchor.absolute;
    }
    if (l) l->ResetAndUpdateAnchors();
    if (r) r->ResetAndUpdateAnchors();
}

void HintAreaTwoPanels::OnDestroyed() {
    SceneBehaviourEx::OnDestroyed();
    LevelsManager::OnLevelEnding.Remove(levelEnding_);
}
