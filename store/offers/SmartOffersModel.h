#pragma once
// The chain of timed real-money offers: a static container of offers, each selling one item pack for a
// while and naming the offer that follows a purchase (its positive way) or the end of its time unbought
// (its negative way), each after a delay. The container is never saved itself: the progress record
// "SmartOffersData", each offer's show counter and the offers' life and delay timers are attached to it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/state/DataNode.h"
#include "core/state/GenericData.h"
#include "player/InventoryModel.h"

// The saved progress of the chain, attached to the container.
class SmartOffersData {
public:
    static inline const std::string DataTypeName = "SmartOffersData";
    std::string CurrentOffer;  // "" while there is none
    std::string NextOffer;     // "" when the chain ends after the current offer
    std::string LastExpensivePurchase;
    float LastExpensivePurchasePrice = 0;
    // Offer name -> local time its life timer was made, ms since 0001-01-01.
    engine::OrderedMap<std::string, std::int64_t> StartTimes;

    static void Describe(engine::Schema<SmartOffersData>& s);
};

class SmartOffersModel : public DataNode {
public:
    static inline const std::string Path = "Shop.ChinaSmartOffersContainer";

    class SmartOffer : public std::enable_shared_from_this<SmartOffer> {
    public:
        std::string Name = "NewOffer";
        std::string SpriteCollectionName, SpriteName;
        std::shared_ptr<InventoryModel::Item> Pack = std::make_shared<InventoryModel::Item>();
        float LifeTime = 0;  // hours visible
        std::string PositiveWay;
        float PositiveWayDelay = 0;  // hours
        std::string NegativeWay;
        float NegativeWayDelay = 0;  // hours
        float SaleAmount = 0;        // fraction: below 1 a sale, from 1 up a profit
        std::string ViewName = "SmartOfferWindow";
        bool ShowCustomMessage = false;
        int MaxShowCount = 0;  // closes before a way skips it; 0: never skipped
        bool AutoPositiveWay = true;

        // ---- run-time, never saved
        SmartOffersModel* Parent = nullptr;  // the container, which owns the offer
        bool WasShownAtStart = false;
        int QuestsCompletes = 0;

        std::string LifeTimeTimerName() const { return "SmartOffer_" + Name; }
        std::string DelayTimerName() const { return "SmartOffer_" + Name + "_Delay"; }
        const std::shared_ptr<Timer>& LifeTimer() const { return lifeTimer; }
        const std::shared_ptr<Timer>& DelayTimer() const { return delayTimer; }
        bool IsVisible() const { return lifeTimer != nullptr; }
        // "ID_Text_" + the container's path + "." + Name.
        std::string NameID() const;
        // The atlas name of the icon (its sprite collection).
        const std::string& Atlas() const { return SpriteCollectionName; }
        // The saved show count; made 0 when missing. Without an attachment storage 0, and a set is lost.
        int Counter() const;
        void SetCounter(int value);
        std::string CounterName() const;
        std::shared_ptr<IModelLink> GetLink() const { return Pack; }

        // Finds or makes the offer's timers; true when a life or delay timer now runs for it.
        bool InitTimers();
        // Ends the offer's visibility, counts the show, picks the next offer and starts the delay; true when
        // a delay timer was started.
        bool CloseOffer(bool positive);

        static void Describe(engine::Schema<SmartOffer>& s);

    private:
        friend class SmartOffersModel;
        void HoldLifeTimer(std::shared_ptr<Timer> timer);
        const std::string& CachedCounterName() const;
        // The counter's datum, made when missing; kept weakly with the data it lives in, so that a datum or a
        // container of attached data replaced since is looked up again.
        std::shared_ptr<GenericData<int>> CounterDatum() const;
        mutable std::weak_ptr<DataNode::AttachedData> counterHome_;
        mutable const DataNode::AttachedData* counterHomeAt_ = nullptr;
        mutable std::weak_ptr<GenericData<int>> counterDatum_;
        mutable std::string counterName_, counterNameOf_;  // the datum's name and the Name it was made for
        mutable std::uint64_t walkMark_ = 0;               // the last skip walk that passed this offer
        void HoldDelayTimer(std::shared_ptr<Timer> timer);
        std::shared_ptr<Timer> lifeTimer, delayTimer;
    };
    using OfferPtr = std::shared_ptr<SmartOffer>;

    std::vector<OfferPtr> SmartOffers;  // in chain order: the first is where a chain starts
    int StartLevel = 4;
    int QuestsCompleteCount = 5;

    SmartOffersModel() : DataNode("SmartOffersContainer") {}

    // The first offer of that name; null when none.
    OfferPtr GetOffer(const std::string& name) const;
    // The first offer whose pack is the item at that full path; null when none.
    OfferPtr GetOfferByItemPack(const std::string& itemPath) const;
    // The progress record, made when missing; null without an attachment storage.
    std::shared_ptr<SmartOffersData> Data();
    // The offer the way leads to past exhausted offers, each visited at most once: null when the way names
    // no offer or only exhausted ones (a circle of them included).
    OfferPtr FollowWay(const std::string& way) const;

    NodeStorageType StorageType() const override { return NodeStorageType::AlwaysStatic; }
    ModelLinks GetLinks() override;
    void Deserialized() override;
    void InitClone(DataNode& clone) override;

    static void Describe(engine::Schema<SmartOffersModel>& s);

    // Sets each offer's container and the name index; called after loading, and after the list is changed.
    void AdoptOffers();

private:
    const OfferPtr* FindOffer(const std::string& name) const;
    // Offers by name (the first of a name), so that a walk of many ways looks each up once.
    std::unordered_map<std::string, OfferPtr> byName_;
    std::size_t indexedCount_ = 0;
    mutable std::uint64_t walks_ = 0;
};
