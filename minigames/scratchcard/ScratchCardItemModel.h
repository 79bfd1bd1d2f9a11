#pragma once
// A scratch card: an inventory item whose use spends one card and opens the scratch-card window over the
// current scene. The card holds its prizes; which one a play grants and whether it wins is drawn when the
// window opens.
#include <memory>
#include <string>
#include <vector>

#include "player/InventoryModel.h"
#include "player/ItemModel.h"

class ScratchCardItemModel : public ItemModel {
public:
    enum class SkinType : std::int32_t {
        Crystals = 0,
        Coins = 1,
        Energy = 2,
        Items = 3,
        Emerald = 4,
        Ruby = 5,
        Silver = 6
    };

    ScratchCardItemModel() { MakeCard(); }
    explicit ScratchCardItemModel(std::string itemName) : ItemModel(std::move(itemName)) { MakeCard(); }

    SkinType Skin = SkinType::Coins;
    std::vector<std::shared_ptr<InventoryModel::Item>> Items;  // the prizes, three or more
    bool InstantlyLaunch = false;                              // wait for an open received-items window to close first

    // Spends one card and opens the window; false (nothing spent) when the card cannot be played or the
    // window cannot be made. While waiting for the received-items window it answers true.
    bool Use() override;
    // Why the card cannot be played, or empty: a play needs three prizes that name items.
    std::string Unplayable() const;

    // The window background and the cell cap of a skin; empty for a value outside the list.
    static std::string BackgroundSprite(SkinType skin);
    static std::string CapSprite(SkinType skin);

    ModelLinks GetLinks() override;
    void InitClone(DataNode& clone) override;

    static void Describe(engine::Schema<ScratchCardItemModel>& s);

private:
    void MakeCard() {
        Usable = true;
        Type = ItemType::ScratchCard;
    }
    bool Launch();
};

QM_ENUM_NAMES(ScratchCardItemModel::SkinType, {ScratchCardItemModel::SkinType::Crystals, "Crystals"},
              {ScratchCardItemModel::SkinType::Coins, "Coins"}, {ScratchCardItemModel::SkinType::Energy, "Energy"},
              {ScratchCardItemModel::SkinType::Items, "Items"}, {ScratchCardItemModel::SkinType::Emerald, "Emerald"},
              {ScratchCardItemModel::SkinType::Ruby, "Ruby"}, {ScratchCardItemModel::SkinType::Silver, "Silver"});
