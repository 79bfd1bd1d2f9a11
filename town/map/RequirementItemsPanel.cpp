/*
 * Builds and refreshes a row of cells that compare the player's holdings with a list of needed
 * items, and keeps a label in step with a location's lock timer. The panel's Init copies the
 * template once per entry and tells each cell how much the earlier ones claim; after that the
 * cells read the live holdings whenever they are asked. UpdatePanels must be called after the
 * holdings change, since nothing here listens for that. LockTimerLabel is separate: it hooks the
 * timer's two events and has to be unhooked before it goes away.
 */
#include "town/map/RequirementItemsPanel.h"

#include "core/state/CurrentGameState.h"
#include "core/text/QMHelper.h"
#include "core/timers/Timer.h"
#include "ho/LocationModel.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"
#include "player/PlayerController.h"
#include "player/PlayerInfoModifiers.h"
#include "town/npc/NPCModel.h"

namespace {
std::shared_ptr<InventoryModel> Inventory() {
    return PlayerController::IsExists() ? PlayerController::Instance()->Inventory() : nullptr;
}
// A monster's needs are capped at the player's monster item cap (none without an amulet that sets one).
std::shared_ptr<InventoryModel::Item> CappedForTarget(const std::shared_ptr<InventoryModel::Item>& needed,
                                                      const std::shared_ptr<DataNode>& target) {
    // A null target also fails the cast, so entries of a panel without a target pass through
    // unchanged.
    if (!needed || !std::dynamic_pointer_cast<NPCModel>(target) || !PlayerController::IsExists()) return needed;
    const auto& modifiers = PlayerController::Instance()->Modifiers();
    if (!modifiers || needed->Count <= modifiers->MonsterMaxItemsAmount) return needed;
    // The entry is shared with the record, so the lower count goes into a copy. With 5 needed and
    // a cap of 3 the cell asks for 3 and the record still says 5.
    auto capped = std::make_shared<InventoryModel::Item>(*needed);
    capped->Count = modifiers->MonsterMaxItemsAmount;
    return capped;
}
}  // namespace

// ---- one cell

void NPCNeededItemPanel::Init(std::shared_ptr<InventoryModel::Item> needed, int before) {
    item = std::move(needed);
    takenBefore = before;
    const auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto model = item && state ? state->GetModel<ItemModel>(item->ItemName) : nullptr;
    if (!model && item) engine::Debug::LogError("Requirement panel: no item node " + item->ItemName);
    // Without an item node the sprite keeps the template's picture, and the counts are still drawn
    // below.
    if (auto* sprite = ItemSprite.Get(this); sprite && model) {
        sprite->SetAtlasName(model->SpriteCollectionName);
        sprite->SetSpriteName(model->SpriteName);
    }
    UpdateGUI();
}

int NPCNeededItemPanel::Held() const {
    // Coins, crystals and coupons live in the profile, not in the inventory.
    if (item && PlayerController::IsItemResource(item->ItemName))
        return PlayerController::IsExists() ? PlayerController::Instance()->GetResourceValueByItem(item->ItemName) : 0;
    const auto inventory = Inventory();
    const auto entry = inventory && item ? inventory->GetInventoryItem(item->ItemName) : nullptr;
    return entry ? entry->Count : 0;
}

// Two entries of one key with count 1 and a single key held: the first cell has 1 - 0 >= 1 and is
// enough, the second has 1 - 1 = 0 and is short. A cell without an item is enough.
bool NPCNeededItemPanel::IsEnough() const { return !item || Held() - takenBefore >= item->Count; }

void NPCNeededItemPanel::UpdateGUI() {
    const bool enough = IsEnough();
    // The earlier cells may claim more than is held: with 0 held and 1 claimed the difference is
    // -1, shown as 0.
    const int held = std::max(0, Held() - takenBefore);
    const std::string text = std::to_string(held) + "/" + std::to_string(item ? item->Count : 0);
    if (auto* full = FullCount.Get(this)) {
        full->SetText(text);
        full->gameObject()->SetActive(enough);
    }
    if (auto* short_ = NotFullCount.Get(this)) {
        short_->SetText(text);
        short_->gameObject()->SetActive(!enough);
    }
    if (auto* on = EnableSubstrate.Get(this)) on->SetActive(enough);
    if (auto* off = DisableSubstrate.Get(this)) off->SetActive(!enough);
}

// Compares with the full holding and leaves takenBefore out, because cells are used up in panel
// order and the earlier ones have already removed their share. With 2 keys and two cells of 1, the
// first leaves 1 and the second still finds its 1.
bool NPCNeededItemPanel::UseItem(ResourceAnalytics::ItemSpentType origin) {
    const auto inventory = Inventory();
    if (!item || !inventory || Held() < item->Count) return false;
    inventory->RemoveInventoryItem(item->ItemName, item->Count, origin);
    return true;
}

void NPCNeededItemPanel::AnimateRequirementItem() {
    ++attentions;
    auto* obj = gameObject();
    // A pulse cut short can leave the cell enlarged, so the scale is reset before the next one
    // starts; otherwise repeated presses would pulse from a wrong size.
    engine::TweenEngine::cancel(obj);
    obj->transform()->SetLocalScale({1, 1, 1});
    engine::TweenEngine::scale(obj, {1.2f, 1.2f, 1}, 0.15f).setEase(engine::EaseType::easeOutSine).setLoopPingPong(2);
}

// ---- the panel

void RequirementNPCWindowItemsPanel::Init(const NPCRequirementItemsPanelProxy& record) {
    proxy = record;
    for (const auto& cell : ItemPanels)
        if (auto* c = cell.Get()) engine::GameObject::Destroy(c->gameObject());
    ItemPanels.clear();
    auto* tpl = cellTemplate.Get(this);
    if (!tpl) {
        engine::Debug::LogError("Requirement panel " + gameObject()->name() + ": no cell template");
        return;
    }
    // The template only serves as a source and must not show as a cell itself; each copy is
    // switched on after it is made.
    tpl->SetActive(false);
    // Converted to float before the subtraction below, as an unsigned size of 0 minus 1 would wrap
    // round.
    const auto count = static_cast<float>(record.Items.size());
    // Centres the row on the panel's origin. Three cells of width 120 start at -(3 - 1) * 120 / 2
    // = -120 and stand at -120, 0 and 120.
    float x = -(count - 1) * cellWidth / 2;
    for (std::size_t i = 0; i < record.Items.size(); ++i, x += cellWidth) {
        const auto& needed = record.Items[i];
        // Sums what earlier entries of the same item need. For key x1, lamp x1, key x2 the third
        // cell gets 1.
        int before = 0;
        for (std::size_t j = 0; j < i; ++j)
            if (record.Items[j] && needed && record.Items[j]->ItemName == needed->ItemName)
                before += record.Items[j]->Count;
        auto* obj = engine::GameObject::Instantiate(tpl, transform());
        obj->SetName("Cell" + std::to_string(i));
        obj->SetActive(true);
        obj->transform()->SetLocalPosition({x, 0, 0});
        auto* cell = obj->GetComponent<NPCNeededItemPanel>();
        // A copy without the cell component is not listed, so ItemPanels can be shorter than
        // Items.
        if (!cell) continue;
        cell->Init(CappedForTarget(needed, record.TargetModel), before);
        ItemPanels.emplace_back(cell);
    }
}

// Only redraws: the needed counts and the shares of earlier cells stay as Init set them.
void RequirementNPCWindowItemsPanel::UpdatePanels() {
    for (const auto& cell : ItemPanels)
        if (auto* c = cell.Get()) c->UpdateGUI();
}

bool RequirementNPCWindowItemsPanel::IsAllItemsFound() const { return FirstMissing() == nullptr; }

NPCNeededItemPanel* RequirementNPCWindowItemsPanel::FirstMissing() const {
    for (const auto& cell : ItemPanels)
        if (auto* c = cell.Get(); c && !c->IsEnough()) return c;
    return nullptr;
}

QM_COMPONENT(NPCNeededItemPanel, "NPCNeededItemPanel");
QM_COMPONENT(RequirementNPCWindowItemsPanel, "RequirementNPCWindowItemsPanel");

void NPCNeededItemPanel::Describe(engine::Schema<NPCNeededItemPanel>& s) {
    s.Field("ItemSprite", &NPCNeededItemPanel::ItemSprite)
        .Field("FullCount", &NPCNeededItemPanel::FullCount)
        .Field("NotFullCount", &NPCNeededItemPanel::NotFullCount)
        .Field("EnableSubstrate", &NPCNeededItemPanel::EnableSubstrate)
        .Field("DisableSubstrate", &NPCNeededItemPanel::DisableSubstrate);
}

void RequirementNPCWindowItemsPanel::Describe(engine::Schema<RequirementNPCWindowItemsPanel>& s) {
    s.Field("cellTemplate", &RequirementNPCWindowItemsPanel::cellTemplate)
        .Field("cellWidth", &RequirementNPCWindowItemsPanel::cellWidth);
}

// ---- lock timer

void LockTimerLabel::Watch(const std::shared_ptr<LocationModel>& model, engine::ui::UILabel* label,
                           std::function<void()> onFinished) {
    // Must come before timer_ is replaced, since the stored connections belong to the old timer.
    Unhook();
    label_ = label;
    onFinished_ = std::move(onFinished);
    timer_ = model ? model->GetLinkedTimer(model->LockTimerName()) : nullptr;
    if (!timer_) {
        if (auto* parent = label ? label->transform()->parent() : nullptr) parent->gameObject()->SetActive(false);
        return;
    }
    // Both handlers hold a bare this, which is why the destructor unhooks them and the class
    // cannot be copied.
    tick_ = timer_->OnTick.Add([this](Timer*) { ShowTime(); });
    finished_ = timer_->OnTimerFinished.Add([this](Timer*) {
        // Unhook reaches the events through timer_, so it has to run before the reset.
        Unhook();
        timer_.reset();
        // Copied: the window may watch another timer from here.
        if (auto done = onFinished_) done();
    });
    // Fills the label at once instead of leaving its old text until the first tick.
    ShowTime();
}

void LockTimerLabel::ShowTime() {
    if (auto* label = label_.Get(); label && timer_) label->SetText(QMHelper::GetRemainigTimeStringDays(*timer_));
}

void LockTimerLabel::Unhook() {
    if (timer_) {
        timer_->OnTick.Remove(tick_);
        timer_->OnTimerFinished.Remove(finished_);
    }
    // The timer pointer is kept here; the finish handler or the next Watch replaces it.
    tick_ = finished_ = {};
}
