/*
 * Shows the static data tree as columns and keeps track of the picked path. A click travels from
 * an entry through the static OnItemClick event, which carries the column level and the node, to
 * the chooser, which updates the icon, hides deeper columns and fills the next one. Each column
 * keeps its pick in CurrentListItem, and CurrentLevel selects the column that CurrentNode reads.
 * Init has to build the columns before a click can open one, and the chooser hears clicks only
 * while it is enabled.
 */
#include "online/cheats/PromoCodeEditorChooseItemWidget.h"

#include "core/state/CurrentGameState.h"
#include "online/cheats/PromoCodeEditorItemsContainer.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/ItemModel.h"

// ---- entries

void PromoCodeEditorListItem::Init(PromoCodeEditorListWidget* column, std::shared_ptr<DataNode> shown) {
    listWidget = engine::Ref<PromoCodeEditorListWidget>(column);
    node = std::move(shown);
    // The arrow marks entries that have children to open.
    if (auto* arrow = ArrowIcon.Get(this)) arrow->SetActive(node && !node->NestedData().empty());
    if (auto* label = Label.Get(this)) label->SetText(node ? PromoEditorRowName(*node) : std::string());
    if (auto* button = Button.Get(this)) {
        engine::Ref<PromoCodeEditorListItem> self(this);
        // Each call adds one more handler, so Init should run once per entry; Fill calls it on a
        // fresh copy.
        engine::ui::UIEventListener::Get(button)->onClick.Add([self](engine::GameObject*) {
            if (auto* entry = self.Get()) entry->OnClick();
        });
    }
}

void PromoCodeEditorListItem::SetPicked(bool picked) {
    picked_ = picked;
    if (auto* button = Button.Get(this)) button->SetActive(!picked);
}

void PromoCodeEditorListItem::OnClick() {
    auto* column = listWidget.Get();
    if (picked_ || !column) return;
    // The old entry is released before this one is taken, so the column has at most one picked
    // entry and the old one can be clicked again.
    if (auto* previous = column->CurrentListItem.Get()) previous->SetPicked(false);
    SetPicked(true);
    column->CurrentListItem = engine::Ref<PromoCodeEditorListItem>(this);
    // Raised last, so that a listener calling CurrentNode already finds this entry in
    // CurrentListItem.
    OnItemClick.Raise(column->Level, node);
}

void PromoCodeEditorListItem::Describe(engine::Schema<PromoCodeEditorListItem>& s) {
    s.Field("Label", &PromoCodeEditorListItem::Label)
        .Field("Button", &PromoCodeEditorListItem::Button)
        .Field("ArrowIcon", &PromoCodeEditorListItem::ArrowIcon);
}

// ---- columns

void PromoCodeEditorListWidget::Fill(const std::vector<std::shared_ptr<DataNode>>& nodes) {
    for (auto& e : entries_)
        if (auto* entry = e.Get()) engine::GameObject::Destroy(entry->gameObject());
    entries_.clear();
    // The old pick belonged to the entries just destroyed; clearing it makes CurrentNode return
    // null until a new click.
    CurrentListItem = {};
    engine::GameObject* tpl = ListItemTemplate.Get(this);
    if (!tpl) return engine::Debug::LogError("PromoCodeEditor: a column has no entry template");
    // The template is only a source for copies. It is switched off so that it does not show as an
    // entry, and each copy is switched on by itself.
    tpl->SetActive(false);
    auto* grid = Grid.Get(this);
    for (const auto& node : nodes) {
        engine::GameObject* go =
            engine::GameObject::Instantiate(tpl, grid ? grid->transform() : tpl->transform()->parent());
        go->SetActive(true);
        if (auto* entry = go->GetComponent<PromoCodeEditorListItem>()) {
            entry->Init(this, node);
            entries_.emplace_back(entry);
        }
    }
    // The layout runs once, after all the copies are in the grid.
    if (grid) grid->Reposition();
    if (auto* scroll = ScrollView.Get(this)) scroll->ResetPosition();
}

void PromoCodeEditorListWidget::Describe(engine::Schema<PromoCodeEditorListWidget>& s) {
    s.Field("Level", &PromoCodeEditorListWidget::Level)
        .Field("Grid", &PromoCodeEditorListWidget::Grid)
        .Field("ScrollView", &PromoCodeEditorListWidget::ScrollView)
        .Field("ListItemTemplate", &PromoCodeEditorListWidget::ListItemTemplate);
}

// ---- the chooser

std::vector<std::shared_ptr<DataNode>> PromoCodeEditorChooseItemWidget::RootNodes() {
    std::vector<std::shared_ptr<DataNode>> out;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    if (const auto root = state ? state->StaticDataRoot() : nullptr)
        for (const auto& [name, group] : root->NestedData()) {
            if (!group || name == "Achievements") continue;
            bool holdsGroups = false;
            // One child with children of its own is enough. A group A with A.B.C passes, while an
            // A that holds only the leaf A.B is left out.
            for (const auto& [childName, child] : group->NestedData())
                holdsGroups |= child && !child->NestedData().empty();
            if (holdsGroups) out.push_back(group);
        }
    // Added outside the test for a game state, so the root column offers the marker even when no
    // static data is loaded.
    out.push_back(std::make_shared<DataNode>(PromoCodeEditorItem::SaveMarker));
    return out;
}

void PromoCodeEditorChooseItemWidget::Init() {
    for (auto& c : listWidgets)
        if (auto* column = c.Get()) engine::GameObject::Destroy(column->gameObject());
    listWidgets.clear();
    engine::GameObject* tpl = ListWidgetTemplate.Get(this);
    if (!tpl) return engine::Debug::LogError("PromoCodeEditor: the chooser has no column template");
    tpl->SetActive(false);
    auto* grid = Grid.Get(this);
    // Columns are made up front but not switched on here: the first is opened below and the others
    // by OnItemClick. With ListCount 5 the levels run from 0 to 4, and Level must equal the index
    // in listWidgets, since OnItemClick uses it as one.
    for (int i = 0; i < ListCount; ++i) {
        engine::GameObject* go =
            engine::GameObject::Instantiate(tpl, grid ? grid->transform() : tpl->transform()->parent());
        auto* column = go->GetComponent<PromoCodeEditorListWidget>();
        if (!column) {
            // A copy without the column script is removed and the loop ends, since further copies
            // of the same template would fail too.
            engine::GameObject::Destroy(go);
            return engine::Debug::LogError("PromoCodeEditor: the column template has no column script");
        }
        column->Level = i;
        column->chooseItemWidget = engine::Ref<PromoCodeEditorChooseItemWidget>(this);
        listWidgets.emplace_back(column);
    }
    // The root column becomes current with nothing picked in it, so CurrentNode returns null.
    CurrentLevel = 0;
    if (auto* first = listWidgets.empty() ? nullptr : listWidgets[0].Get()) {
        first->gameObject()->SetActive(true);
        first->Fill(RootNodes());
    }
    if (auto* icon = ItemIcon.Get(this)) icon->gameObject()->SetActive(false);
    engine::Ref<PromoCodeEditorChooseItemWidget> self(this);
    // The columns are laid out in a later call, when the chooser may already be gone; hence the
    // handle and the null checks.
    engine::TweenEngine::delayedCall(
        [self] {
            auto* c = self.Get();
            if (auto* g = c ? c->Grid.Get(c) : nullptr) g->Reposition();
        },
        1);
}

std::shared_ptr<DataNode> PromoCodeEditorChooseItemWidget::CurrentNode() const {
    // Before Init the level is -1 and the list is empty, so the index has to be checked.
    if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(listWidgets.size())) return nullptr;
    auto* column = listWidgets[CurrentLevel].Get();
    auto* entry = column ? column->CurrentListItem.Get() : nullptr;
    return entry ? entry->node : nullptr;
}

void PromoCodeEditorChooseItemWidget::ShowIcon(const std::shared_ptr<DataNode>& node) {
    auto* icon = ItemIcon.Get(this);
    if (!icon) return;
    const auto item = std::dynamic_pointer_cast<ItemModel>(node);
    // rfind with position 0 tests only the start of the path: "NPC.Wolf" matches, "Old.NPC.Wolf"
    // does not. An ItemModel is taken first, and an NPC group with children gets no icon.
    const bool npc = !item && node && node->GetFullPath().rfind("NPC.", 0) == 0 && node->NestedData().empty();
    icon->gameObject()->SetActive(item != nullptr || npc);
    if (item) {
        icon->SetAtlasName(item->SpriteCollectionName);
        icon->SetSpriteName(item->SpriteName);
    } else if (npc) {
        icon->SetAtlasName(npcModelAtlas);
        icon->SetSpriteName(node->Name());
    }
}

void PromoCodeEditorChooseItemWidget::OnItemClick(int level, const std::shared_ptr<DataNode>& node) {
    // A click left of the current column discards the path to its right. With five columns, level
    // 2 current and a click in level 0, columns 1 to 4 are hidden and level 0 becomes current.
    if (level < CurrentLevel) {
        for (int i = level + 1; i < static_cast<int>(listWidgets.size()); ++i)
            if (auto* column = listWidgets[i].Get()) column->gameObject()->SetActive(false);
        CurrentLevel = level;
    }
    ShowIcon(node);
    // A leaf, or a node in the last column, opens nothing; the pick stays in its own column, where
    // CurrentNode finds it.
    if (!node || node->NestedData().empty() || level + 1 >= static_cast<int>(listWidgets.size())) {
        CurrentLevel = std::max(CurrentLevel, level);
        return;
    }
    std::vector<std::shared_ptr<DataNode>> children;
    for (const auto& [name, child] : node->NestedData())
        if (child) children.push_back(child);
    auto* next = listWidgets[level + 1].Get();
    if (!next) return;
    // Column level + 1 is about to be refilled, so only the ones beyond it, which would show
    // children of another node, are hidden.
    for (int i = level + 2; i < static_cast<int>(listWidgets.size()); ++i)
        if (auto* column = listWidgets[i].Get()) column->gameObject()->SetActive(false);
    next->gameObject()->SetActive(true);
    // Fill clears the pick of the opened column. As that column becomes current right after,
    // CurrentNode returns null until one of its entries is clicked.
    next->Fill(children);
    // The opened column is current only once one of its entries is picked: until then "add" takes the
    // group itself, which adds nothing.
    CurrentLevel = level + 1;
}

// The event is static and shared by all entries. The listening_ flag keeps this chooser to one
// subscription, since a second would handle each click twice and overwrite the connection that
// OnDisable needs for removal.
void PromoCodeEditorChooseItemWidget::OnEnable() {
    if (listening_) return;
    listening_ = true;
    engine::Ref<PromoCodeEditorChooseItemWidget> self(this);
    click_ = PromoCodeEditorListItem::OnItemClick.Add([self](int level, std::shared_ptr<DataNode> node) {
        if (auto* c = self.Get()) c->OnItemClick(level, node);
    });
}

void PromoCodeEditorChooseItemWidget::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    PromoCodeEditorListItem::OnItemClick.Remove(click_);
}

// CurrentLevel and listWidgets are left out because Init sets them afresh; ListCount is listed, so
// the number of columns can come from the schema.
void PromoCodeEditorChooseItemWidget::Describe(engine::Schema<PromoCodeEditorChooseItemWidget>& s) {
    s.Field("Grid", &PromoCodeEditorChooseItemWidget::Grid)
        .Field("ListWidgetTemplate", &PromoCodeEditorChooseItemWidget::ListWidgetTemplate)
        .Field("ItemIcon", &PromoCodeEditorChooseItemWidget::ItemIcon)
        .Field("npcModelAtlas", &PromoCodeEditorChooseItemWidget::npcModelAtlas)
        .Field("ListCount", &PromoCodeEditorChooseItemWidget::ListCount);
}

QM_COMPONENT(PromoCodeEditorListItem, "PromoCodeEditorListItem");
QM_COMPONENT(PromoCodeEditorListWidget, "PromoCodeEditorListWidget");
QM_COMPONENT(PromoCodeEditorChooseItemWidget, "PromoCodeEditorChooseItemWidget");
