#pragma once
// The red-reward event's static settings node "Settings.HORedRewardSettings": from which player level it
// runs, the event item that red names drop, the event's rewards and purchase lines, and its saved progress
// (the rewards received in the current period), attached to the node as "Settings.HORedRewardSettings" +
// "_RedRewardSettingsData". The event controller reads the rest; the find panels use Item.
#include <memory>
#include <string>
#include <vector>

#include "core/state/DataNode.h"
#include "core/state/ICloneable.h"
#include "core/timers/DateTimeInterval.h"
#include "player/InventoryModel.h"

class HORedRewardSettings : public DataNode {
public:
    static inline const std::string Path = "Settings.HORedRewardSettings";

    class HORedRewardSettingsData : public ICloneable {
    public:
        std::vector<int> RewardReceived;  // indices in Rewards received in the current period
        int LastQuestPeriodNum = 0;       // the period the progress belongs to
        std::shared_ptr<ICloneable> Clone() override { return std::make_shared<HORedRewardSettingsData>(*this); }
        static void Describe(engine::Schema<HORedRewardSettingsData>& s);
    };

    int MinLevel = 3;
    std::shared_ptr<InventoryModel::Item> Item = std::make_shared<InventoryModel::Item>();
    std::vector<std::shared_ptr<InventoryModel::Item>> Rewards;
    std::vector<int> Prices;  // paired by position with Counts
    std::vector<int> Counts;
    std::vector<DateTimeInterval> DateTimeIntervals;  // the event's periods, compared with the UTC clock

    HORedRewardSettings() : DataNode("HORedRewardSettings") {}
    explicit HORedRewardSettings(const std::string& name) : DataNode(name) {}
    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }

    // The saved progress, made empty on first use and then kept; null without an attachment storage.
    std::shared_ptr<HORedRewardSettingsData> RedRewardSettingsData();
    // The event item and every reward, resolved by the data tree.
    ModelLinks GetLinks() override;

    static void Describe(engine::Schema<HORedRewardSettings>& s);

private:
    std::shared_ptr<HORedRewardSettingsData> redRewardSettingsData;
};
