/*
 * Static passes over object hierarchies that reach objects inactive ones included, through
 * GetComponentsInChildren. Depth changes go in two steps: AdjustDepth shifts a whole window and
 * returns what kind it moved, and that code picks which renumbering follows. The other passes walk
 * down from the given object and leave the work to the widgets and rectangles they find.
 */
#include "platform/ui/UITools.h"

#include <algorithm>
#include <climits>

#include "platform/ui/panels/UIPanel.h"
#include "platform/ui/widgets/UIWidget.h"

namespace engine::ui {

GameObject* UITools::AddChild(GameObject* parent, std::string name) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
    if (parent) go->SetLayer(parent->layer());
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalScale(Vector3::One());
    return go;
}

// Searches from the root of the hierarchy, so widgets beside or above the object count too.
// Starting at -1 makes a hierarchy without widgets give 0.
int UITools::CalculateNextDepth(const GameObject* go) {
    if (!go) return 0;
    int depth = -1;
    for (UIWidget* w : go->transform()->root()->gameObject()->GetComponentsInChildren<UIWidget>(true))
        depth = std::max(depth, w->depth());
    return depth + 1;
}

// Panels take precedence: once one is found, widget depths stay untouched and the result is 1.
int UITools::AdjustDepth(GameObject* go, int adjustment) {
    if (!go) return 0;
    auto panels = go->GetComponentsInChildren<UIPanel>(true);
    if (!panels.empty()) {
        for (UIPanel* p : panels) p->SetDepth(p->depth() + adjustment);
        return 1;
    }
    auto widgets = go->GetComponentsInChildren<UIWidget>(true);
    if (widgets.empty()) return 0;
    for (UIWidget* w : widgets) w->SetDepth(w->depth() + adjustment);
    return 2;
}

void UITools::BringForward(GameObject* go) {
    // The shift of 1000 passes the others while depths lie less than 1000 apart; the renumbering
    // then brings the numbers back down for the next call.
    const int r = AdjustDepth(go, 1000);
    if (r == 1) NormalizePanelDepths();
    else if (r == 2) NormalizeWidgetDepths();
}

void UITools::PushBack(GameObject* go) {
    const int r = AdjustDepth(go, -1000);
    if (r == 1) NormalizePanelDepths();
    else if (r == 2) NormalizeWidgetDepths();
}

void UITools::NormalizeDepths() {
    NormalizePanelDepths();
    NormalizeWidgetDepths();
}

void UITools::NormalizePanelDepths() { UIPanel::NormalizeDepths(); }

void UITools::NormalizeWidgetDepths() {
    // Every widget in every panel: their relative order is kept, gaps are closed.
    std::vector<UIWidget*> all;
    // A widget below nested panels is found from several of them; matching its own panel keeps it
    // from entering the list twice.
    for (UIPanel* p : UIPanel::allPanels())
        for (UIWidget* w : p->gameObject()->GetComponentsInChildren<UIWidget>(true))
            if (w->panel() == p) all.push_back(w);
    if (all.empty()) return;
    std::stable_sort(all.begin(), all.end(), [](const UIWidget* a, const UIWidget* b) { return a->depth() < b->depth(); });
    // Equal depths share a rank: 3, 3, 7, 1003 become 0, 0, 1, 2. The old depth is compared before
    // SetDepth overwrites it.
    int rank = 0, previous = all.front()->depth();
    for (UIWidget* w : all) {
        if (w->depth() != previous) {
            previous = w->depth();
            ++rank;
        }
        w->SetDepth(rank);
    }
}

void UITools::MakePixelPerfect(Transform* t) {
    if (!t) return;
    if (auto* w = t->gameObject()->GetComponent<UIWidget>()) {
        w->MakePixelPerfect();
    } else {
        // Objects without a widget get x and y rounded, while z is kept.
        Vector3 p = t->localPosition();
        t->SetLocalPosition({static_cast<float>(mathf::RoundToInt(p.x)), static_cast<float>(mathf::RoundToInt(p.y)), p.z});
    }
    for (int i = 0; i < t->childCount(); ++i) MakePixelPerfect(t->GetChild(i));
}

void UITools::MarkParentAsChanged(GameObject* go) {
    if (!go) return;
    for (UIRect* r : go->GetComponentsInChildren<UIRect>(true)) r->ParentHasChanged();
}

void UITools::ResetAndUpdateAnchors(GameObject* go) {
    if (!go) return;
    for (UIRect* r : go->GetComponentsInChildren<UIRect>(true)) r->ResetAndUpdateAnchors();
}

}  // namespace engine::ui
