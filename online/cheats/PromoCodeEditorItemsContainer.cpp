/*
 * Turns data nodes into editor rows and keeps track of the rows that are alive. AddItem picks a
 * template by the node's name, clones it, lets the row fill itself through the virtual Init and
 * wires the clone's "Remove" child back to RemoveItem. The items list is the shared state: its
 * order is the order Rows reports, and its references can outlive their rows, so they are tested
 * before use. Changes to the list end by asking for a deferred layout.
 */
#include "online/cheats/PromoCodeEditorItemsContainer.h"

#include "content/localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/input/UIEventListener.h"
#include "player/ItemModel.h"

// The label an entry shows for a node: a leaf's localised name when it has one, else the node's name.
std::string PromoEditorRowName(const DataNode& node) {
    // Only a leaf is looked up; a node with children goes straight to its own name. A leaf without
    // a localisation id skips the lookup, and a translation that is missing or empty also falls
    // back to the name, so the result is blank only when the node's name is.
    if (node.NestedData().empty()) {
        bool exists = false;
        const std::string id = node.GetDefaultLocalizationID();
        const std::string text =
            id.empty() ? std::string() : LocalizationManager::TryGetLocalizedString(id, exists, false);
        if (exists && !text.empty()) return text;
    }
    return node.Name();
}

// ---- rows

std::string PromoCodeEditorItem::InputText() const {
    auto* input = ItemCountInputLabel.Get(this);
    return input ? input->value() : std::string();
}

void PromoCodeEditorItem::Init(const std::shared_ptr<DataNode>& node) {
    if (!node) return;
    Path = node->GetFullPath();
    if (auto* label = ItemName.Get(this)) label->SetText(PromoEditorRowName(*node));
    if (auto* input = ItemCountInputLabel.Get(this)) input->SetValue("1");
    if (auto* icon = ItemIcon.Get(this)) {
        const auto item = std::dynamic_pointer_cast<ItemModel>(node);
        // rfind with start 0 can match only at the very beginning, so this is a prefix test:
        // "NPC.Baker" passes and "Town.NPC.Baker" does not. The node must also be a leaf and no
        // ItemModel; a node that is neither kind has its icon hidden.
        const bool npc = !item && Path.rfind("NPC.", 0) == 0 && node->NestedData().empty();
        icon->gameObject()->SetActive(item != nullptr || npc);
        if (item) {
            icon->SetAtlasName(item->SpriteCollectionName);
            icon->SetSpriteName(item->SpriteName);
        } else if (npc) {
            icon->SetAtlasName(npcModelAtlas);
            icon->SetSpriteName(node->Name());
        }
    }
}

// The node is ignored, since the container has already used its name to choose this row. Path
// starts empty and stays so until the input is submitted.
void PromoCodeEditorItemSave::Init(const std::shared_ptr<DataNode>&) {
    Path.clear();
    if (auto* label = ItemName.Get(this)) label->SetText(SaveMarker);
    if (auto* icon = ItemIcon.Get(this)) icon->gameObject()->SetActive(false);
    if (auto* input = ItemCountInputLabel.Get(this)) {
        input->SetValue("");
        engine::Ref<PromoCodeEditorItemSave> self(this);
        input->onSubmit.Add([self] {
            if (auto* row = self.Get()) row->OnSubmit();
        });
    }
}

void PromoCodeEditorItemSave::OnSubmit() { Path = InputText(); }

void PromoCodeEditorItem::Describe(engine::Schema<PromoCodeEditorItem>& s) {
    s.Field("ItemIcon", &PromoCodeEditorItem::ItemIcon)
        .Field("ItemName", &PromoCodeEditorItem::ItemName)
        .Field("ItemCountInputLabel", &PromoCodeEditorItem::ItemCountInputLabel)
        .Field("npcModelAtlas", &PromoCodeEditorItem::npcModelAtlas);
}

void PromoCodeEditorItemSave::Describe(engine::Schema<PromoCodeEditorItemSave>& s) { s.Base<PromoCodeEditorItem>(); }

// ---- the container

void PromoCodeEditorItemsContainer::Start() {
    // The templates serve only as originals to clone, so they are hidden; AddItem therefore has to
    // activate each clone.
    for (auto* t : {ListWidgetTemplate.Get(this), ListSaveWidgetTemplate.Get(this)})
        if (t) t->SetActive(false);
}

PromoCodeEditorItem* PromoCodeEditorItemsContainer::AddItem(const std::shared_ptr<DataNode>& node) {
    const bool save = node && node->Name() == PromoCodeEditorItem::SaveMarker;
    engine::GameObject* tpl = save ? ListSaveWidgetTemplate.Get(this) : ListWidgetTemplate.Get(this);
    if (!tpl) {
        engine::Debug::LogError("PromoCodeEditor: the rows' template is missing");
        return nullptr;
    }
    auto* grid = Grid.Get(this);
    engine::GameObject* go =
        engine::GameObject::Instantiate(tpl, grid ? grid->transform() : tpl->transform()->parent());
    go->SetActive(true);
    auto* row = go->GetComponent<PromoCodeEditorItem>();
    if (!row) {
        engine::Debug::LogError("PromoCodeEditor: the row template has no row script");
        engine::GameObject::Destroy(go);
        return nullptr;
    }
    row->Init(node);
    // The row's own "Remove" button takes it out again.
    if (auto* remove = go->transform()->Find("Remove")) {
        // Both ends may be gone by the time of a click: a dead container skips the call, and a
        // dead row reaches RemoveItem as null, which it ignores.
        engine::Ref<PromoCodeEditorItemsContainer> self(this);
        engine::Ref<PromoCodeEditorItem> shown(row);
        engine::ui::UIEventListener::Get(remove->gameObject())->onClick.Add([self, shown](engine::GameObject*) {
            if (auto* c = self.Get()) c->RemoveItem(shown.Get());
        });
    }
    items.emplace_back(row);
    LayOutNextFrame();
    return row;
}

void PromoCodeEditorItemsContainer::RemoveItem(PromoCodeEditorItem* row) {
    if (!row) return;
    // This also sweeps out references whose rows are already gone.
    std::erase_if(items, [row](const engine::Ref<PromoCodeEditorItem>& r) { return !r || r.Get() == row; });
    engine::GameObject::Destroy(row->gameObject());
    LayOutNextFrame();
}

void PromoCodeEditorItemsContainer::Clear() {
    for (auto& r : items)
        if (auto* row = r.Get()) engine::GameObject::Destroy(row->gameObject());
    items.clear();
    LayOutNextFrame();
}

std::vector<PromoCodeEditorItem*> PromoCodeEditorItemsContainer::Rows() const {
    std::vector<PromoCodeEditorItem*> out;
    for (const auto& r : items)
        if (auto* row = r.Get()) out.push_back(row);
    return out;
}

void PromoCodeEditorItemsContainer::LayOutNextFrame() {
    engine::Ref<PromoCodeEditorItemsContainer> self(this);
    // Each change queues a call of its own, so three rows added one after another ask for three
    // layouts. The container and its grid are looked up again when the call runs, as either may
    // have gone by then.
    engine::TweenEngine::delayedCall(
        [self] {
            auto* c = self.Get();
            if (auto* grid = c ? c->Grid.Get(c) : nullptr) grid->Reposition();
        },
        1);
}

void PromoCodeEditorItemsContainer::Describe(engine::Schema<PromoCodeEditorItemsContainer>& s) {
    s.Field("Grid", &PromoCodeEditorItemsContainer::Grid)
        .Field("ScrollView", &PromoCodeEditorItemsContainer::ScrollView)
        .Field("ListWidgetTemplate", &PromoCodeEditorItemsContainer::ListWidgetTemplate)
        .Field("ListSaveWidgetTemplate", &PromoCodeEditorItemsContainer::ListSaveWidgetTemplate);
}

QM_COMPONENT(PromoCodeEditorItem, "PromoCodeEditorItem");
QM_COMPONENT(PromoCodeEditorItemSave, "PromoCodeEditorItemSave");
QM_COMPONENT(PromoCodeEditorItemsContainer, "PromoCodeEditorItemsContainer");
