#pragma once
// The shipped list of items offered before a scene, the static node "Settings.ItemOfferSettingsModel": each
// offer names an item and the conditions under which it is shown; the list's order is the strip's order.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "store/offers/ItemOfferConditions.h"

class ItemModel;

class ItemOfferSettingsModel : public DataNode {
public:
    static inline const std::string Path = "Settings.ItemOfferSettingsModel";

    class ItemOffer {
    public:
        std::string ItemPath;
        // Read by their class names; a class the game does not know is kept as a condition that fails.
        std::vector<std::shared_ptr<ItemOfferCondition>> Conditions;

        // True when there are conditions and every one holds, checked in order up to the first that fails;
        // a faulty condition is logged under `owner` and fails.
        bool CheckConditions(const std::string& owner = Path) const;

        static void Describe(engine::Schema<ItemOffer>& s);
    };

    ItemOfferSettingsModel() : DataNode("ItemOfferSettingsModel") {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    std::vector<std::shared_ptr<ItemOffer>> ItemOffers;

    // The offers whose item exists, can be used, has no buy limit running and whose conditions hold, in
    // list order, each with its item. An offer naming no item is logged and skipped.
    std::vector<std::pair<std::shared_ptr<ItemOffer>, std::shared_ptr<ItemModel>>> OffersToShow() const;

    static void Describe(engine::Schema<ItemOfferSettingsModel>& s);
};
