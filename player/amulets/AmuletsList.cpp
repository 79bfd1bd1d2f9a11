/*
 * Fills the amulet column with pads and keeps its list of them in step with the player's
 * modifiers. InitAmulets makes pads for the modifiers already running and subscribes to later
 * additions; both ways lead to AddAmulet. A pad reports its own end through OnAmuletPadDestroyed,
 * upon which its entry is erased and the grid is told to close the gap.
 */
#include "player/amulets/AmuletsList.h"

#include "core/startup/InstancesManager.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "player/amulets/AmuletPadItem.h"

void AmuletsList::Init() { amuletsAliases.clear(); }

// Can be called again: amulets that already have a pad are skipped, and the former subscription is
// removed before the new one is made, so one activation does not add two pads.
void AmuletsList::InitAmulets() {
    if (!PlayerController::IsExists()) return;
    const auto mods = PlayerController::Instance()->Modifiers();
    for (const auto& m : mods->modifiers)
        if (m && !GetAmuletPadItem(m->AmuletName)) AddAmulet(m, true);
    if (auto old = modifiers_.lock()) old->OnAmuletAdded.Remove(added_);
    modifiers_ = mods;
    engine::Ref<AmuletsList> self(this);
    // The handler is stored inside the modifiers object, so it holds that object weakly; a shared
    // pointer here would keep it alive through its own event.
    added_ = mods->OnAmuletAdded.Add([self, weak = std::weak_ptr(mods)](PlayerInfoModifiers::Modifier* m) {
        auto* list = self.Get();
        const auto owner = weak.lock();
        if (!list || !owner || !m) return;
        // The event passes a raw pointer, while a pad needs shared ownership, so the owning entry
        // is looked up. Its pad is added with the icon still hidden, to be revealed by a later
        // Show.
        for (const auto& entry : owner->modifiers)
            if (entry.get() == m) list->AddAmulet(entry, false);
    });
}

void AmuletsList::AddAmulet(const std::shared_ptr<PlayerInfoModifiers::Modifier>& mod, bool show) {
    auto* tpl = amuletTemplate.Get(this);
    auto* parent = grid.Get(this);
    if (!tpl || !parent) {
        engine::Debug::LogError("The amulet column has no pad template or grid; no pad for " + mod->AmuletName);
        return;
    }
    auto* go = engine::GameObject::Instantiate(tpl, parent->transform());
    go->SetActive(true);
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 0, 0});
    std::shared_ptr<AmuletItemModel> subscription;
    if (PlayerController::Instance()->IsSubscriptionAmuletActive(subscription) && subscription &&
        subscription->GetFullPath() == mod->AmuletName) {
        // The active subscription's pad is placed at y = 1 while the others start at 0, and this
        // has to be done before the grid is laid out below.
        auto p = go->transform()->localPosition();
        p.y += 1;
        go->transform()->SetLocalPosition(p);
    }
    auto* pad = go->GetComponent<AmuletPadItem>();
    if (!pad) {
        engine::Debug::LogError("The amulet pad template has no AmuletPadItem");
        // The copy is already in the grid, so it is destroyed to leave no pad that nothing tracks.
        engine::GameObject::Destroy(go);
        return;
    }
    pad->Init(mod);
    engine::Ref<AmuletsList> self(this);
    pad->OnAmuletPadDestroyed.Add([self](engine::GameObject* object) {
        auto* list = self.Get();
        if (!list) return;
        // Also clears entries whose pad has already gone, not just the one reported.
        std::erase_if(list->amuletsAliases, [&](const Entry& e) { return !e.pad || e.pad->gameObject() == object; });
        if (auto* g = list->grid.Get(list)) g->SetRepositionNow(true);
    });
    if (show) pad->Show(true);
    amuletsAliases.push_back({engine::Ref<AmuletPadItem>(pad), mod});
    if (auto* s = scroll.Get(this)) s->ResetPosition();
    parent->Reposition();
}

// Returns null when no living pad carries that name, which InitAmulets takes as leave to add one.
AmuletPadItem* AmuletsList::GetAmuletPadItem(const std::string& amuletName) const {
    for (const auto& e : amuletsAliases)
        if (e.pad && e.mod && e.mod->AmuletName == amuletName) return e.pad.Get();
    return nullptr;
}

std::vector<AmuletPadItem*> AmuletsList::Pads() const {
    std::vector<AmuletPadItem*> out;
    for (const auto& e : amuletsAliases)
        if (auto* p = e.pad.Get()) out.push_back(p);
    return out;
}

void AmuletsList::OnDestroy() {
    amuletsAliases.clear();
    // While the game is exiting the modifiers are left alone. Otherwise the weak pointer shows
    // whether there is still an event to unsubscribe from.
    if (!InstancesManager::Exited)
        if (auto mods = modifiers_.lock()) mods->OnAmuletAdded.Remove(added_);
    SceneBehaviourEx::OnDestroy();
}

QM_COMPONENT(AmuletsList, "AmuletsList");

void AmuletsList::Describe(engine::Schema<AmuletsList>& s) {
    s.Field("scroll", &AmuletsList::scroll)
        .Field("grid", &AmuletsList::grid)
        .Field("amuletTemplate", &AmuletsList::amuletTemplate);
}
