/*
 * Shows one item in a cell and puts off loading its atlas until the picture is needed. Init fills
 * the cell and, when there is a loading mark, either loads at once or leaves the cell waiting.
 * Update then watches for the sprite to become visible, and an owner may call Load sooner. The
 * atlas arrives through OnAtlasLoaded, which shows the picture or puts the cell back to waiting.
 * The cell is subscribed to the resource manager by collection name, so DeInit and destruction
 * both unsubscribe.
 */
#include "inventory/widgets/ItemsListTemplate.h"

#include "gui/windows/ViewController.h"
#include "inventory/window/InventoryWindowLauncher.h"
#include "platform/base/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/scenes/Routine.h"
#include "platform/ui/input/UIDragScrollView.h"
#include "platform/ui/panels/UIScrollView.h"
#include "player/items/ItemPackModel.h"
#include "player/windows/BoughtWindowViewController.h"

void ItemsListTemplate::Init(engine::GameObject* parentScroll, const InventoryModel::Item& item, int itemsCount,
                             bool createInfoLauncher, ViewController* vc, std::shared_ptr<void> containerModel,
                             bool loadNow, bool showCountNecessarily) {
    gameObject()->SetActive(true);
    // The cell keeps its own entry, so looking up a missing model does not change the caller's.
    Item = std::make_shared<InventoryModel::Item>(item);
    if (!Item->Model) Item->Model = ItemPackModel::EntryModel(*Item);
    owner = vc;
    model_ = Item->Model;
    // Without a model the cell keeps its entry and owner, but its sprite, label and launcher are
    // not set up.
    if (!model_) return;
    gameObject()->SetName(model_->GetFullPath());
    auto* s = sprite.Get(this);
    if (s) s->SetSpriteName(model_->SpriteName);
    // A cell without a loading mark takes its atlas by name right away and counts as loaded, which
    // turns later Load calls into no-ops.
    if (!loading.Get(this)) {
        if (s) s->SetAtlasName(model_->SpriteCollectionName);
        isLoaded_ = true;
    } else if (loadNow) {
        Load();
    } else {
        waiting_ = true;
    }
    if (auto* label = countLabel.Get(this)) {
        // A count of 3 reads "x3"; a count of 1 loses its label unless the caller insists, and
        // then reads "x1".
        if (itemsCount > 1 || showCountNecessarily) {
            label->SetText("x" + std::to_string(itemsCount));
            label->gameObject()->SetActive(true);
        } else {
            engine::GameObject::Destroy(label->gameObject());
            // The label object is being destroyed, so the reference is emptied to keep a later
            // Init from using it.
            countLabel.Set(nullptr);
        }
    }
    auto* target = s ? s->gameObject() : gameObject();
    if (createInfoLauncher) {
        auto* launcher = target->GetComponent<InventoryWindowLauncher>();
        // An existing launcher is reused, so a repeated Init does not stack a second one on the
        // same object.
        if (!launcher) launcher = target->AddComponent<InventoryWindowLauncher>();
        // The container travels untyped; the launcher's source model stays empty.
        launcher->Init(model_, vc, nullptr, false);
    }
    // Lets a drag that starts on the cell move the strip around it; with no scroll view given,
    // nothing is added.
    if (auto* scroll = parentScroll ? parentScroll->GetComponent<engine::ui::UIScrollView>() : nullptr) {
        auto* drag = target->GetComponent<engine::ui::UIDragScrollView>();
        if (!drag) drag = target->AddComponent<engine::ui::UIDragScrollView>();
        drag->scrollView.Set(scroll);
    }
}

void ItemsListTemplate::Update() {
    SceneBehaviourEx::Update();
    if (!waiting_) return;
    auto* s = sprite.Get(this);
    if (s && s->isVisible()) {
        // Cleared before the request, so the following frames do not ask again.
        waiting_ = false;
        DelayedLoad();
    }
}

void ItemsListTemplate::DelayedLoad() {
    // One queued load is enough; the flag drops when the routine resumes, just before it calls
    // Load.
    if (pendingLoad_) return;
    pendingLoad_ = true;
    StartRoutine([](engine::Ref<ItemsListTemplate> self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame{};
        // The cell may have been destroyed before the frame ended, hence the check through the
        // reference.
        if (auto* c = self.Get()) {
            c->pendingLoad_ = false;
            c->Load();
        }
    }(engine::Ref<ItemsListTemplate>(this)));
}

void ItemsListTemplate::Load() {
    // The flag means requested, not arrived, so Center and Update can both call this and still
    // cause a single request.
    if (isLoaded_ || !model_) return;
    waiting_ = false;
    if (auto* mark = loading.Get(this)) mark->SetActive(true);
    // Set before the request: should the manager report a failure within the call, the reset in
    // OnAtlasLoaded must be the last write.
    isLoaded_ = true;
    DynamicResourcesManager::Instance().LoadCollectionByNameAsync(model_->SpriteCollectionName, this, true);
}

void ItemsListTemplate::OnAtlasLoaded(const DynamicResourcesManager::Collection& collection) {
    if (!collection) {
        // The mark stays; the next showing asks again.
        engine::Debug::LogError("The sprite collection " + (model_ ? model_->SpriteCollectionName : std::string()) +
                                " of the item cell " + gameObject()->name() + " could not be loaded");
        // Both flags go back, so Update can ask again on a frame where the sprite is visible.
        isLoaded_ = false;
        waiting_ = true;
        return;
    }
    collection_ = collection;
    if (auto* mark = loading.Get(this)) mark->SetActive(false);
    if (auto* s = sprite.Get(this); s && model_) {
        s->gameObject()->SetActive(true);
        s->SetAtlasName(model_->SpriteCollectionName);
        s->SetSpriteName(model_->SpriteName);
        // The size comes from the sprite's data in the atlas, so the atlas and the name have to be
        // set first.
        s->MakePixelPerfect();
    }
}

// Stops waiting and drops the subscription but keeps the item and its model, so a later Load can
// ask for the atlas again.
void ItemsListTemplate::DeInit() {
    waiting_ = false;
    if (model_) DynamicResourcesManager::Instance().UnsubscribeName(model_->SpriteCollectionName, this);
    isLoaded_ = false;
    if (auto* mark = loading.Get(this)) mark->SetActive(false);
}

void ItemsListTemplate::OnDestroyed() {
    // The manager was handed a bare pointer to this cell, so the subscription must end before the
    // cell does.
    if (model_) DynamicResourcesManager::Instance().UnsubscribeName(model_->SpriteCollectionName, this);
    SceneBehaviourEx::OnDestroyed();
}

namespace {
// The received-items window sets its cells up through these cells when they are on the prototype.
const bool itemsListTemplateInstalled = [] {
    BoughtWindowViewController::initItemCell = [](engine::GameObject* cell, const InventoryModel::Item& entry,
                                                  ViewController* owner) {
        auto* t = cell->GetComponent<ItemsListTemplate>();
        if (!t) {
            // A prototype without this component still gets its picture if it has a sprite and the
            // entry carries a model, but no count or launcher.
            if (auto* s = cell->GetComponent<engine::ui::UISprite>(); s && entry.Model) {
                s->SetAtlasName(entry.Model->SpriteCollectionName);
                s->SetSpriteName(entry.Model->SpriteName);
            }
            return;
        }
        t->Init(nullptr, entry, entry.Count, true, owner, true, true);
    };
    return true;
}();
}  // namespace

QM_COMPONENT(ItemsListTemplate, "ItemsListTemplate");

void ItemsListTemplate::Describe(engine::Schema<ItemsListTemplate>& s) {
    s.Field("sprite", &ItemsListTemplate::sprite)
        .Field("countLabel", &ItemsListTemplate::countLabel)
        .Field("debugInfo", &ItemsListTemplate::debugInfo)
        .Field("loading", &ItemsListTemplate::loading);
}
