/*
 * Fills the summon window's list and steers its scroll position, arrow and character picture. The
 * starter puts the target into focusedNPC, and Init reads it to choose the focus row, so the
 * target has to be there before Init runs. Init scrolls at once but leaves the arrow to a later
 * size callback, which works on the same focus row. Rows, focus row and window are held through
 * checked references, so a callback that comes after one of them has gone does nothing.
 * OnDestroyed takes back the drag listener and the character asset.
 */
#include "town/npc/summon/MonsterSummonViewController.h"

#include "content/bundles/AssetBundlesManager.h"
#include "core/startup/InstancesManager.h"
#include "core/state/CurrentGameState.h"
#include "gui/windows/WindowsManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/GameController.h"
#include "town/npc/NPCModel.h"
#include "town/npc/summon/MonsterItem.h"

QM_COMPONENT(MonsterSummonViewController, "MonsterSummonViewController");

void MonsterSummonWindowStarter::SetupModels(ViewController* window) {
    if (auto* w = dynamic_cast<MonsterSummonViewController*>(window))
        w->focusedNPC = target_;
    else
        engine::Debug::LogError("MonsterSummon/MonsterSummonWindow: the window is of another kind");
}

// A null target is valid and means that no kind is focused. The null checks chain, so a missing
// window manager, a failed creation and a view of another class end in the same logged null
// result.
MonsterSummonViewController* MonsterSummonWindowStarter::ShowSummonWindow(ViewController* parent,
                                                                          std::shared_ptr<NPCModel> target) {
    auto* windows = InstancesManager::WindowsManager();
    auto ref = windows ? windows->CreateWindow(parent, std::make_shared<MonsterSummonWindowStarter>(std::move(target)))
                       : nullptr;
    auto* view = ref ? dynamic_cast<MonsterSummonViewController*>(ref->View()) : nullptr;
    if (!view) {
        engine::Debug::LogError("MonsterSummon/MonsterSummonWindow could not be opened");
        return nullptr;
    }
    view->Show();
    return view;
}

void MonsterSummonViewController::Init() {
    QMViewController::Init();
    auto* grid = monstersGrid.Get(this);
    auto* tpl = itemTemplate.Get(this);
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    // This return comes before LoadCharacter and the size callback, so a window without grid,
    // template or game state gets neither rows nor a picture nor an arrow.
    if (!grid || !tpl || !state) {
        engine::Debug::LogError("MonsterSummon/MonsterSummonWindow has no grid or row template; it lists nothing");
        return;
    }
    LoadCharacter();
    items_.clear();
    MonsterItem* focus = nullptr;
    for (const auto& path : GameController::Instance()->QuestMonstersHistory()) {
        const auto node = state->GetModel<NPCModel>(path);
        if (!node) {
            // A history path without a model is skipped, and the kinds after it still get their
            // rows.
            engine::Debug::LogWarning("The quest monster history names no monster kind " + path + "; no row");
            continue;
        }
        // The template reference points at a MonsterItem, so the copy of its object carries that
        // component too and GetComponent below finds it.
        auto* go = engine::GameObject::Instantiate(tpl->gameObject(), grid->transform());
        go->transform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        auto* row = go->GetComponent<MonsterItem>();
        row->Init(node, this);
        items_.emplace_back(row);
        // Kinds are matched by full path, so the target may be another object for the same node.
        // If the history names the kind twice, the later row wins.
        if (focusedNPC && node->GetFullPath() == focusedNPC->GetFullPath()) focus = row;
    }
    // The running row is a fallback for a window opened without a target. A target that has no row
    // leaves the focus empty, and the list then stays at its top.
    focus_ = engine::Ref<MonsterItem>(focusedNPC ? focus : RunningRow());
    // The grid is laid out and the scroll reset before FocusOn, which works out its offset from
    // the grid's child order and cell height.
    grid->Reposition();
    if (auto* scroll = monstersScroll.Get(this)) scroll->ResetPosition();
    FocusOn(focus_.Get());
    engine::Ref<MonsterSummonViewController> self(this);
    // FocusOn can move one of the last rows so far up that empty space shows below the list; once
    // the window has its actual size, the list is pulled back within its bounds. The arrow follows
    // that correction, so it points at a row in its final place.
    sized_ = OnActualSizeInit.Add([self](ViewController*) {
        auto* w = self.Get();
        if (!w) return;
        if (auto* scroll = w->monstersScroll.Get(w)) scroll->RestrictWithinBounds(true);
        if (w->focus_) w->Focus();
    });
}

void MonsterSummonViewController::LoadCharacter() {
    // An existing handle means the load has already been started. A window without a root or an
    // asset name has no place or no picture and skips the load silently.
    if (indigoOp_ || !indigoRoot.Get(this) || characterAsset.empty()) return;  // one load per window
    indigoOp_ = AssetBundlesManager::Instance().LoadAsset(characterAsset);
    if (!indigoOp_) {
        engine::Debug::LogError("The summon window's character " + characterAsset + " could not be loaded");
        return;
    }
    engine::Ref<MonsterSummonViewController> self(this);
    // The load can finish after the window has closed; the reference is then empty and no picture
    // is made.
    indigoOp_->OnCompleted([self](engine::AssetOperation& op) {
        auto* w = self.Get();
        if (!w) return;
        auto* root = w->indigoRoot.Get(w);
        const auto tpl = op.IsValid() ? op.TemplateResult() : nullptr;
        if (!tpl || !root) {
            const auto& error = op.OperationException();
            engine::Debug::LogError("The summon window's character " + w->characterAsset + " did not load" +
                                    (error ? ": " + error->message : ""));
            return;
        }
        auto* picture = engine::Resources::Instantiate(*tpl, root->transform());
        if (picture) picture->transform()->SetLocalPosition({0, 0, 0});
    });
}

MonsterItem* MonsterSummonViewController::RunningRow() const {
    for (const auto& r : items_)
        if (auto* row = r.Get(); row && row->IsSummonInProgress()) return row;
    return nullptr;
}

// Scrolls by whole cells, taking the row's position among the grid's children as its index. An
// item that is not among them keeps index 0, which shows the top of the list.
void MonsterSummonViewController::FocusOn(MonsterItem* item) {
    if (!item) return;
    auto* grid = monstersGrid.Get(this);
    auto* scroll = monstersScroll.Get(this);
    if (!grid || !scroll) return;
    int index = 0;
    const auto children = grid->GetChildList();
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i] == item->transform()) index = static_cast<int>(i);
    // MoveRelative adds to the current position, so the reset gives it a known start. With a cell
    // height of 120, the row at index 3 moves the content by 360.
    scroll->ResetPosition();
    scroll->MoveRelative({0, grid->cellHeight * static_cast<float>(index), 0});
}

void MonsterSummonViewController::Focus() {
    auto* row = focus_.Get();
    if (!row) return;
    row->Focus(true);
    auto* scroll = monstersScroll.Get(this);
    // Focus can run more than once, and this flag keeps the drag listener single. The arrow
    // request above is still repeated on such a call.
    if (!scroll || dragHooked_) return;
    dragHooked_ = true;
    engine::Ref<MonsterSummonViewController> self(this);
    drag_ = scroll->onDragStarted.Add([self] {
        if (auto* w = self.Get()) w->OnDragStarted();
    });
}

void MonsterSummonViewController::ShowSummoningItem() { FocusOn(RunningRow()); }

void MonsterSummonViewController::OnDragStarted() {
    if (auto* row = focus_.Get()) row->Focus(false);
}

void MonsterSummonViewController::OnDestroyed() {
    // The flag tells whether drag_ holds a real connection; without it there is nothing to remove
    // from the scroll view.
    if (dragHooked_)
        if (auto* scroll = monstersScroll.Get(this)) scroll->onDragStarted.Remove(drag_);
    dragHooked_ = false;
    // The handle is given back to the bundle manager and then dropped, so a second pass through
    // here would not release it again.
    if (engine::IsValid(indigoOp_)) AssetBundlesManager::Instance().Release(indigoOp_);
    indigoOp_.reset();
    QMViewController::OnDestroyed();
}

void MonsterSummonViewController::Describe(engine::Schema<MonsterSummonViewController>& s) {
    s.Base<QMViewController>()
        .Field("monstersScroll", &MonsterSummonViewController::monstersScroll)
        .Field("monstersGrid", &MonsterSummonViewController::monstersGrid)
        .Field("itemTemplate", &MonsterSummonViewController::itemTemplate)
        .Field("indigoRoot", &MonsterSummonViewController::indigoRoot)
        .Field("characterAsset", &MonsterSummonViewController::characterAsset);
}
