/*
 * Shows one needed item per cell and sums up a row of cells for the window that owns them.
 * InitMiracleCells pairs items with cells and calls Init on each, which compares the inventory
 * with the needed count and looks for a location holding the item. ReadMiracleCells then folds the
 * cells into one state, and PlaceMiracleGrid acts on it, so the three are called in that order. A
 * tweened cell first shows one item less and reaches the real count through Grow and
 * ShowRealCount.
 */
#include "town/miracles/MiracleRequiredItem.h"

#include "gui/town/TownInterfaceHooks.h"
#include "gui/windows/ViewController.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "town/map/MapController.h"

QM_COMPONENT(MiracleRequiredItem, "MiracleRequiredItem");

// May be called again to refresh the cell. A null item returns early and leaves the picture, count
// and buttons as they were.
void MiracleRequiredItem::Init(ViewController* parentView, std::shared_ptr<InventoryModel::Item> item, bool withTween) {
    parent_ = engine::Ref<ViewController>(parentView);
    model_ = std::move(item);
    if (!model_) return;
    if (auto* l = loading.Get(this)) l->SetActive(false);
    if (auto* i = icon.Get(this)) {
        i->gameObject()->SetActive(true);
        // An item whose node is not resolved gets empty names instead of a stale picture from an
        // earlier item.
        i->SetAtlasName(model_->Model ? model_->Model->SpriteCollectionName : std::string());
        i->SetSpriteName(model_->Model ? model_->Model->SpriteName : std::string());
        // A click on the picture opens the item's information over the window.
        if (TownInterfaceHooks::initItemInfoLauncher && !model_->ItemName.empty())
            TownInterfaceHooks::initItemInfoLauncher(i->gameObject(), model_->ItemName, parentView);
    }
    const auto& inventory = PlayerController::Instance()->Inventory();
    const auto entry = inventory ? inventory->GetInventoryItem(model_->ItemName) : nullptr;
    owned_ = entry ? entry->Count : 0;
    // With a tween the count starts one short: owning 3 of 5 reads "2/5" until ShowRealCount
    // writes "3/5".
    CountText(withTween && entry ? owned_ - 1 : owned_);
    container_ = MapController::FindLocationContainingItem(model_->ItemName, false, true);
    // A cell once marked stays marked when a refresh finds fewer (the window decided on opening).
    isCompleted_ = isCompleted_ || (entry && entry->Count >= model_->Count);
    if (auto* mark = completed.Get(this)) mark->SetActive(isCompleted_);
    if (auto* find = findButton.Get(this)) {
        find->SetActive(!isCompleted_ && CanBeFound());
        // Refreshes come through here again, so the click is hooked once; a second hook would run
        // OnFindClicked twice.
        if (!findHooked_) {
            findHooked_ = true;
            engine::Ref<MiracleRequiredItem> self(this);
            engine::ui::UIEventListener::Get(find)->onClick.Add([self](engine::GameObject*) {
                if (auto* cell = self.Get()) cell->OnFindClicked();
            });
        }
    }
    // Comes last because ShowRealCount, at the end of the growth, uses the owned_ value set above.
    if (withTween) Grow();
}

// The cut at zero covers a tweened cell whose inventory entry holds 0: it passes -1 and still
// reads "0/5".
void MiracleRequiredItem::CountText(int owned) const {
    if (auto* label = count.Get(const_cast<MiracleRequiredItem*>(this)))
        label->SetText(std::to_string(owned < 0 ? 0 : owned) + "/" + std::to_string(model_ ? model_->Count : 0));
}

void MiracleRequiredItem::Grow() {
    auto* label = count.Get(this);
    // Leaves before the icon is touched: the label's completion is what leads to shrinking, so
    // without a label the icon would stay enlarged.
    if (!label) return;
    if (auto* i = icon.Get(this)) {
        engine::TweenEngine::scale(i->gameObject(), {IconTweenScale, IconTweenScale, IconTweenScale}, TweenSeconds);
    }
    engine::Ref<MiracleRequiredItem> self(this);
    engine::TweenEngine::scale(label->gameObject(), {LabelTweenScale, LabelTweenScale, LabelTweenScale}, TweenSeconds)
        .setOnComplete([self] {
            if (auto* cell = self.Get()) cell->ShowRealCount();
        });
}

// Writes the real count at full size, holds it for TweenSeconds and then shrinks the icon and
// label back to scale 1. Growing, holding and shrinking each take TweenSeconds.
void MiracleRequiredItem::ShowRealCount() {
    auto* label = count.Get(this);
    if (!label) return;
    CountText(owned_);
    engine::Ref<MiracleRequiredItem> self(this);
    engine::TweenEngine::delayedCall(gameObject(), TweenSeconds, [self] {
        auto* cell = self.Get();
        if (!cell) return;
        if (auto* i = cell->icon.Get(cell)) engine::TweenEngine::scale(i->gameObject(), {1, 1, 1}, TweenSeconds);
        if (auto* l = cell->count.Get(cell)) engine::TweenEngine::scale(l->gameObject(), {1, 1, 1}, TweenSeconds);
    });
}

void MiracleRequiredItem::OnFindClicked() {
    if (!container_ || !MapController::IsExists()) return;
    // The chain of windows closes only when the map agreed to show the location; otherwise the
    // player stays where they were.
    if (!MapController::Instance()->ShowLocation(container_)) return;
    if (auto* window = parent_.Get()) window->CloseAllChain();
}

void InitMiracleCells(ViewController* window, const std::vector<std::shared_ptr<InventoryModel::Item>>& items,
                      const std::vector<engine::ui::ObjectRef<MiracleRequiredItem>>& cells,
                      const std::shared_ptr<ItemModel>& tweened) {
    if (items.size() > cells.size() && window)
        engine::Debug::LogError(window->gameObject()->name() + " has " + std::to_string(cells.size()) +
                                " item cells for " + std::to_string(items.size()) +
                                " needed items; the rest go unshown");
    // Items and cells pair up by index. A null item leaves its cell untouched and does not shift
    // the later ones, and cells beyond the last item are not initialized here.
    for (std::size_t i = 0; i < items.size() && i < cells.size(); ++i) {
        auto* cell = cells[i].Get(window);
        if (!cell || !items[i]) continue;
        // An item matches by its resolved node or, failing that, by its name against the node's
        // full path. A null tweened, as the build window passes, animates nothing.
        const bool tween = tweened && ((items[i]->Model && items[i]->Model == tweened) ||
                                       items[i]->ItemName == tweened->GetFullPath());
        cell->Init(window, items[i], tween);
    }
}

// Take one completed cell, one missing but findable and one missing that no location holds:
// allCompleted is false, anyFindable true and everyMissingFindable false. That last false is what
// makes the build window look for another miracle.
MiracleCellsState ReadMiracleCells(ViewController* window,
                                   const std::vector<engine::ui::ObjectRef<MiracleRequiredItem>>& cells) {
    MiracleCellsState state;
    for (const auto& ref : cells) {
        auto* cell = ref.Get(window);
        // A cell missing from the template counts as short: it cannot vouch for an item.
        const bool done = cell && cell->IsCompleted();
        const bool findable = cell && cell->CanBeFound();
        state.allCompleted = state.allCompleted && done;
        state.anyFindable = state.anyFindable || findable;
        if (!done && !findable) state.everyMissingFindable = false;
    }
    return state;
}

void PlaceMiracleGrid(engine::GameObject* grid, const MiracleCellsState& cells) {
    // The grid moves only when all cells are completed or none is findable; in both cases no cell
    // shows its find button. Only y is set to 0, while x and z keep the template's values.
    if (!grid || !(cells.allCompleted || !cells.anyFindable)) return;
    auto p = grid->transform()->localPosition();
    grid->transform()->SetLocalPosition({p.x, 0, p.z});
}

// Only the references from the template are listed; the owned count, the mark and the location are
// worked out by Init.
void MiracleRequiredItem::Describe(engine::Schema<MiracleRequiredItem>& s) {
    s.Field("icon", &MiracleRequiredItem::icon)
        .Field("count", &MiracleRequiredItem::count)
        .Field("completed", &MiracleRequiredItem::completed)
        .Field("findButton", &MiracleRequiredItem::findButton)
        .Field("loading", &MiracleRequiredItem::loading);
}
