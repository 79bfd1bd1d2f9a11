#pragma once
// The summon window, "MonsterSummon"/"MonsterSummonWindow": a row per monster kind of the quest monster
// history, in its order. Opened for one kind it scrolls that row to the top and points at it; opened without
// one it scrolls to the row whose summon runs.
#include <memory>
#include <vector>

#include "content/bundles/AddressableAssets.h"
#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/base/Ref.h"
#include "platform/ui/UIFields.h"

class MonsterItem;
class NPCModel;
namespace engine::ui {
class UIGrid;
class UIScrollView;
}  // namespace engine::ui

class MonsterSummonViewController : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UIScrollView> monstersScroll;
    engine::ui::ObjectRef<engine::ui::UIGrid> monstersGrid;
    engine::ui::ObjectRef<MonsterItem> itemTemplate;
    std::shared_ptr<NPCModel> focusedNPC;
    engine::ui::ObjectRef<engine::GameObject> indigoRoot;  // where the character picture stands
    // The character picture's template, loaded from the shipped bundles; a failed load leaves the root empty.
    std::string characterAsset = "MonsterSummonCharacter";

    void Init() override;
    const std::vector<engine::Ref<MonsterItem>>& Items() const { return items_; }
    MonsterItem* FocusRow() const { return focus_.Get(); }
    // Scrolls the row to the top; nothing for none.
    void FocusOn(MonsterItem* item);
    // Points at the focus row unless its summon runs; a drag of the list hides that arrow.
    void Focus();
    void ShowSummoningItem();
    void OnDragStarted();

    static void Describe(engine::Schema<MonsterSummonViewController>& s);

protected:
    void OnDestroyed() override;

private:
    MonsterItem* RunningRow() const;
    void LoadCharacter();
    engine::AsyncOperationHandle indigoOp_;
    std::vector<engine::Ref<MonsterItem>> items_;
    engine::Ref<MonsterItem> focus_;
    engine::Connection drag_{}, sized_{};
    bool dragHooked_ = false;
};

class MonsterSummonWindowStarter : public IWindowStarter {
public:
    MonsterSummonWindowStarter() = default;
    explicit MonsterSummonWindowStarter(std::shared_ptr<NPCModel> target) : target_(std::move(target)) {}
    std::string GetGroup() const override { return "MonsterSummon"; }
    std::string GetName() const override { return "MonsterSummonWindow"; }
    void SetupModels(ViewController* window) override;
    // Makes and shows the window over `parent`; null when it could not be made (logged).
    static MonsterSummonViewController* ShowSummonWindow(ViewController* parent, std::shared_ptr<NPCModel> target);

private:
    std::shared_ptr<NPCModel> target_;
};
