#pragma once
// The wish list: rows of items the player marked as wanted, each with its icon and a delete button, kept in
// the saved record "WishListData" of the generic data storage. Rows are fixed by the template; paths beyond
// the rows stay saved and move into view as shown ones are deleted.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/scripts/SceneBehaviourEx.h"
#include "platform/serial/Schema.h"
#include "platform/ui/UIFields.h"
#include "platform/ui/widgets/UISprite.h"
#include "player/ItemModel.h"

class WishListData {
public:
    static inline const std::string DataTypeName = "WishListData";
    std::vector<std::string> ItemIDs;  // full paths of item definitions

    static void Describe(engine::Schema<WishListData>& s);
};

class WishItem : public SceneBehaviourEx {
public:
    engine::ui::ObjectRef<engine::ui::UISprite> ItemSprite;
    engine::ui::ObjectRef<engine::GameObject> DeleteButton;

    const std::shared_ptr<ItemModel>& Item() const { return item_; }
    // Shows the item's icon and the delete button; null clears the row.
    void SetItem(std::shared_ptr<ItemModel> item);
    void OnDeleteButtonPressed();

    static void Describe(engine::Schema<WishItem>& s);

private:
    std::shared_ptr<ItemModel> item_;
    bool bound_ = false;
};

class WishList : public SceneBehaviourEx {
public:
    static inline engine::Ref<WishList> Inst;  // the wish list alive, if any

    std::vector<engine::ui::ObjectRef<WishItem>> Items;  // rows in display order

    // Appends the item's path unless listed.
    void AddItem(const std::shared_ptr<ItemModel>& item);
    // Removes the first occurrence of the item's path.
    void RemoveItem(const std::shared_ptr<ItemModel>& item);
    void UpdateList();
    const std::shared_ptr<WishListData>& Data() const { return data_; }

    static void Describe(engine::Schema<WishList>& s);

protected:
    void Start() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<WishListData> data_;
    std::set<std::string> warned_;  // unknown paths, logged once
};
