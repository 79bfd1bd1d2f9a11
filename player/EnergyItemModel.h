/*
 * Both constructors make the item usable and set its type, so neither depends on loaded data;
 * loading sets the sprite collection name before the base class's own step runs.
 */
#pragma once
// An item that restores Energy points when used.
#include "ItemModel.h"

class EnergyItemModel : public ItemModel {
public:
    EnergyItemModel() { MakeEnergetic(); }
    explicit EnergyItemModel(std::string itemName) : ItemModel(std::move(itemName)) { MakeEnergetic(); }

    int Energy = 0;

    bool Use() override;
    void Deserialized() override {
        SpriteCollectionName = "GUI_Items_Energetics";
        ItemModel::Deserialized();
    }

    static void Describe(engine::Schema<EnergyItemModel>& s);

private:
    void MakeEnergetic() {
        Usable = true;
        Type = ItemType::Energetic;
    }
};
