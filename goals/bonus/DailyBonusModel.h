#pragma once
// The daily login bonus's settings node "Settings.DailyBonus": the possible day rewards and the saved order
// that gives each calendar day its reward. The order is attached to the node as "OrderData" (a list of
// description indices, entry k for day k + 1) and grows by one shuffled batch whenever a page past it is shown,
// so every drawn day keeps its reward for good.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "player/InventoryModel.h"

class DailyBonusModel : public DataNode {
public:
    static inline const std::string Path = "Settings.DailyBonus";
    static inline const std::string OrderDataPath = "OrderData";

    // One possible day reward. `Day` from static data is ignored: the calendar numbers the days itself.
    struct BonusDescription {
        int Day = 1;
        std::shared_ptr<InventoryModel::Item> Item;  // null: an empty day (its order entry named no description)

        static std::shared_ptr<BonusDescription> CreateBonusDescription();
        // Copies the day and shares the entry.
        std::shared_ptr<BonusDescription> Clone() const;
        static void Describe(engine::Schema<BonusDescription>& s);
    };

    std::vector<std::shared_ptr<BonusDescription>> Descriptions;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    ModelLinks GetLinks() override;
    void OnClonedModelCreated() override;

    // The shipped node, or null.
    static std::shared_ptr<DailyBonusModel> Get();
    // False (logged) when there is nothing a calendar could show.
    bool IsUsable() const;

    // Reads the attached order, attaching 0 .. n - 1 when there is none. Without an attachment storage the
    // order is kept here only.
    void MakeOrderData();
    // The order as saved (read first when not yet read).
    const std::vector<int>& OrderData();
    // The s days of page p (from 0), numbered from p * s + 1; the order grows when it is shorter than the page.
    // Empty (logged) without descriptions or for a negative page or size.
    std::vector<std::shared_ptr<BonusDescription>> GetDaysList(int page, int size);

    static void Describe(engine::Schema<DailyBonusModel>& s);

private:
    std::shared_ptr<std::vector<int>> orderData;
};
