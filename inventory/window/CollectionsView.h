#pragma once
// The collections window in its least form, "Collections"/"CollectionsWindow": opened on an item, it names the
// collection that needs or gives the item and lists the collection's needed items with the player's counts;
// asked for the hint arrow, it points at the item's cell.
#include <memory>
#include <string>

#include "gui/windows/IWindowStarter.h"
#include "gui/windows/QMViewController.h"
#include "platform/ui/UIFields.h"
#include "player/InventoryModel.h"

class CollectionModel;
class ItemsList;
namespace engine::ui {
class UILabel;
}

class CollectionsView : public QMViewController {
public:
    engine::ui::ObjectRef<engine::ui::UILabel> caption;
    engine::ui::ObjectRef<ItemsList> itemsList;
    engine::ui::ObjectRef<engine::GameObject> hintArrow;  // placed over the item's cell

    std::shared_ptr<InventoryModel::Item> itemToShow;
    bool showHintArrow = false;

    void Init() override;
    const std::shared_ptr<CollectionModel>& Collection() const { return collection_; }
    bool ArrowShown() const;

    static void Describe(engine::Schema<CollectionsView>& s);

private:
    void PointAtItem();
    std::shared_ptr<CollectionModel> collection_;
};

class CollectionsStarter : public IWindowStarter {
public:
    CollectionsStarter(std::shared_ptr<InventoryModel::Item> itemToShow, bool showHintArrow)
        : item_(std::move(itemToShow)), arrow_(showHintArrow) {}
    std::string GetGroup() const override { return "Collections"; }
    std::string GetName() const override { return "CollectionsWindow"; }
    void SetupModels(ViewController* window) override;
    // Opens and shows the window; null when it could not be made.
    static CollectionsView* Show(std::shared_ptr<InventoryModel::Item> itemToShow, bool showHintArrow);

private:
    std::shared_ptr<InventoryModel::Item> item_;
    bool arrow_;
};
