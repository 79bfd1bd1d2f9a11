/*
 * Turns mastery points or a plain star count into lit, empty and hidden star objects.
 * ShowStarsForPoints works out a count and hands it to ShowStars, which passes single stars to
 * SetStarValue; that in turn drives the star's fill and its glow. The stars come from a flat row
 * or from groups, of which ShowStars leaves one visible at a time. OnCreate must have run first,
 * because ShowStars ignores any count above the total taken there.
 */
#include "StarsWidget.h"

#include "HOPreviewWindowController.h"
#include "ho/launch/UniversalController.h"
#include "platform/atlas/AtlasClippedSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/UITable.h"
#include "platform/ui/widgets/UIBasicSprite.h"
#include "scene/SceneLayer.h"

QM_COMPONENT(StarsWidget, "StarsWidget");

void StarsWidget::OnCreate() {
    SceneBehaviourEx::OnCreate();
    table.Get(this);
    // This total is the upper limit for ShowStars. Until it is set it is 0, so a call with a
    // positive count returns early.
    overallStarsCount = static_cast<int>(Stars.size());
    for (const auto& group : StarsCollections) overallStarsCount += static_cast<int>(group.List.size());
}

// Walks the groups, keeping in `before` how many stars precede the current one. With groups of 3
// and 4, star 5 fails 5 <= 3, then passes 5 <= 7 and gives index 5 - 3 - 1 = 1, the second star of
// the second group. The number must be at least 1; one past the last star gives null.
engine::GameObject* StarsWidget::GroupStar(int star) const {
    int before = 0;
    for (const auto& group : StarsCollections) {
        const int size = static_cast<int>(group.List.size());
        if (star <= before + size) return group.List[std::size_t(star - before - 1)].Get(this);
        before += size;
    }
    return nullptr;
}

engine::GameObject* StarsWidget::Star(int star) const {
    if (star < 1) return nullptr;
    // A flat row takes precedence: the groups are searched only when it is empty.
    if (!Stars.empty())
        return star <= static_cast<int>(Stars.size()) ? Stars[std::size_t(star - 1)].Get(this) : nullptr;
    return GroupStar(star);
}

float StarsWidget::StarFill(int star) const {
    auto* go = Star(star);
    if (!go) return 0;
    if (auto* clipped = go->GetComponent<engine::AtlasClippedSprite>()) return clipped->clipRect.height;
    auto* sprite = go->GetComponent<engine::ui::UIBasicSprite>();
    return sprite ? sprite->fillAmount() : 0;
}

void StarsWidget::SetFill(engine::GameObject* star, float value) const {
    if (!star) return;
    auto* layer = const_cast<StarsWidget*>(this)->GetSceneLayer();
    // A widget without a scene layer is treated as UI.
    if (!layer || layer->IsUI()) {
        if (auto* sprite = star->GetComponent<engine::ui::UIBasicSprite>()) sprite->SetFillAmount(value);
    } else if (auto* clipped = star->GetComponent<engine::AtlasClippedSprite>()) {
        // Full width, with the height as the fill: 0.4 reveals the lowest 40% of the star.
        clipped->clipRect = {0, 0, 1, value};
    }
}

// A glow is on or off, so a fill of 0.9 leaves it dark. The star number must be at least 1, since
// it is turned into an index; SetStarValue returns on 0 before coming here.
void StarsWidget::SetGlow(int star, float value) const {
    if (static_cast<int>(Glows.size()) < star) return;
    if (auto* glow = Glows[std::size_t(star - 1)].Get(this)) glow->SetActive(value >= 1);
}

void StarsWidget::Relayout() const {
    if (auto* t = table.Get(this)) t->Reposition();
}

void StarsWidget::SetMaxStars(int count) {
    // Runs from the end so that erasing an entry does not shift the ones still to be visited.
    for (int i = static_cast<int>(Stars.size()) - 1; i > count && i >= 0; --i) {
        if (auto* go = Stars[std::size_t(i)].Get(this); go && go->transform()->parent())
            go->transform()->parent()->gameObject()->SetActive(false);
        Stars.erase(Stars.begin() + i);
    }
    int position = 0;
    for (auto& group : StarsCollections)
        for (auto& star : group.List) {
            // The position counts on across group borders. Stars past the limit are hidden but
            // stay in their lists, so the numbering of the groups does not change.
            if (position++ <= count) continue;
            if (auto* go = star.Get(this); go && go->transform()->parent())
                go->transform()->parent()->gameObject()->SetActive(false);
        }
    maxStars = count;
    Relayout();
}

void StarsWidget::ShowStarsForPoints(int points) {
    auto* launcher = UniversalController::Instance();
    ShowStars(launcher->GetSkillLevel(points).Stars, HOPreviewWindowController::StarFilling(points));
}

void StarsWidget::SetStarValue(int star, float value, bool animation) {
    if (star == 0) return;
    // Any progress lights the whole star here: 0.4 becomes 1, and 0 stays 0.
    if (!animation) value = value > 0 ? 1.f : 0.f;
    if (!Stars.empty()) {
        if (static_cast<int>(Stars.size()) >= star) SetFill(Stars[std::size_t(star - 1)].Get(this), value);
        SetGlow(star, value);
    }
    if (auto* go = GroupStar(star)) {
        // The parent may have been switched off by SetMaxStars or by an earlier ShowStars, so it
        // is switched on again before the fill is set.
        if (auto* parent = go->transform()->parent()) parent->gameObject()->SetActive(true);
        SetFill(go, value);
        SetGlow(star, value);
    }
}

void StarsWidget::ShowStars(int starsCount, float lastStarValue) {
    if (starsCount > overallStarsCount) return;
    if (!Stars.empty()) {
        // Star `starsCount` itself is emptied here and gets its value on the next line. For 3 of 5
        // stars, 1 and 2 become full, 3 to 5 empty, then 3 takes lastStarValue. A count of 0
        // leaves the row empty.
        for (int n = 1; n <= static_cast<int>(Stars.size()); ++n) SetStarValue(n, n < starsCount ? 1.f : 0.f, false);
        if (starsCount != 0) SetStarValue(starsCount, lastStarValue, false);
    }
    int before = 0;
    bool shown = false;
    for (auto& group : StarsCollections) {
        const int size = static_cast<int>(group.List.size());
        // A group is passed over when the count goes beyond its end. With two groups of 5 and a
        // count of 7, the first is hidden (5 < 7) and the second shows 6 and 7 full, 8 to 10
        // empty. A count of 5 still shows the first group, full.
        const bool below = before + size < starsCount;
        for (int j = 0; j < size; ++j) {
            const int n = before + j + 1;
            auto* go = group.List[std::size_t(j)].Get(this);
            auto* parent = go ? go->transform()->parent() : nullptr;
            if (below || shown) {
                if (parent) parent->gameObject()->SetActive(false);
            } else {
                SetStarValue(n, n <= starsCount ? 1.f : 0.f, false);
            }
        }
        if (!below) shown = true;
        before += size;
    }
    Relayout();
}

void StarsWidget::AnimateComplete(int star) {
    if (star == 0) return;
    engine::GameObject* go = nullptr;
    if (!Stars.empty()) {
        if (star >= 1 && star <= static_cast<int>(Stars.size())) go = Stars[std::size_t(star - 1)].Get(this);
    } else {
        go = GroupStar(star);
    }
    if (!go) return;
    // The star may be destroyed while it grows, so the second tween looks it up again through this
    // reference.
    engine::Ref<engine::GameObject> target(go);
    const engine::Vector3 unit{1, 1, 1};
    // The scales are absolute: the star ends at 1, whatever scale it had before.
    engine::TweenEngine::scale(go, unit * BounceScale, BounceUpSeconds).setOnComplete([target, unit] {
        if (auto* g = target.Get())
            engine::TweenEngine::scale(g, unit, BounceDownSeconds).setEase(engine::EaseType::easeOutBounce);
    });
}

void StarsWidget::SceneObjectList::Describe(engine::Schema<SceneObjectList>& s) {
    s.Field("List", &SceneObjectList::List);
}

void StarsWidget::Describe(engine::Schema<StarsWidget>& s) {
    s.Field("Stars", &StarsWidget::Stars)
        .Field("Glows", &StarsWidget::Glows)
        .Field("StarsCollections", &StarsWidget::StarsCollections)
        .Field("table", &StarsWidget::table);
}
