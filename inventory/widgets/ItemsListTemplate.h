#pragma once
// One item icon cell: the item's sprite, an "x<count>" label and, when asked, a tap that opens the item's
// information window. With a loading mark the cell asks for its atlas in the background only once it is
// visible (or at once with loadNow), and never twice until DeInit.
#include <memory>
#include <string>

#include "content/bundles/DynamicResourcesManager.h"
#include "core/scripts/SceneBehaviourEx.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/InventoryModel.h"

class ViewController;

class ItemsListTemplate : public SceneBehaviourEx, public DynamicResourcesManager::IAtlasLoadedCallback {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> sprite;
    engine::ui::ObjectRef<engine::ui::UILabel> countLabel, debugInfo;
    engine::ui::ObjectRef<engine::GameObject> loading;  // optional loading mark

    std::shared_ptr<InventoryModel::Item> Item;
    engine::Ref<ViewController> owner;

    // Shows the item (its definition resolved) with itemsCount; the label is dropped at 1 unless
    // showCountNecessarily. `parentScroll` (may be null) gets the sprite's drags.
    void Init(engine::GameObject* parentScroll, const InventoryModel::Item& item, int itemsCount,
              bool createInfoLauncher, ViewController* vc, std::shared_ptr<void> containerModel, bool loadNow,
              bool showCountNecessarily);
    void Init(engine::GameObject* parentScroll, const InventoryModel::Item& item, int itemsCount,
              bool createInfoLauncher, ViewController* vc, bool loadNow, bool showCountNecessarily) {
        Init(parentScroll, item, itemsCount, createInfoLauncher, vc, nullptr, loadNow, showCountNecessarily);
    }
    // Asks for the atlas (at most once until DeInit).
    void Load();
    // Loads at the end of the current frame.
    void DelayedLoad();
    // Stops waiting, withdraws from a pending load and counts the cell as not loaded.
    void DeInit();
    bool IsLoaded() const { return isLoaded_; }
    bool WaitingForVisibility() const { return waiting_; }
    void OnAtlasLoaded(const DynamicResourcesManager::Collection& collection) override;

    static void Describe(engine::Schema<ItemsListTemplate>& s);

protected:
    void Update() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<ItemModel> model_;
    DynamicResourcesManager::Collection collection_;  // held while shown
    bool isLoaded_ = false;
    bool waiting_ = false;
    bool pendingLoad_ = false;
};
