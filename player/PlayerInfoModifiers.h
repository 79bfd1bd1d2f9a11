#pragma once
// The rule changes in force: one entry per active amulet, each with its life timer, and the factors and
// flags that all active amulets and the worn clothing give together. Features read the results, never
// which amulet is active. Hangs on the profile node as "PlayerInfoModifiers"; only the amulet names are
// saved (the life timers are saved by the timer registry under the amulets' paths).
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "AmuletItemModel.h"
#include "core/state/IModelLink.h"
#include "core/timers/Timer.h"
#include "platform/base/Event.h"

class PlayerInfoModel;

class PlayerInfoModifiers : public IModelLinksProvider {
public:
    static inline const std::string DataTypeName = "PlayerInfoModifiers";

    class Modifier : public IModelLink, public std::enable_shared_from_this<Modifier> {
    public:
        std::string AmuletName;
        std::shared_ptr<AmuletItemModel> Model;
        std::shared_ptr<Timer> LifeTimer;
        engine::Event<Modifier*> OnTimerTick;
        engine::Event<Modifier*> OnTimerFinished;

        Modifier() = default;
        explicit Modifier(std::string path) : AmuletName(std::move(path)) {}
        explicit Modifier(const std::shared_ptr<AmuletItemModel>& amulet);
        ~Modifier() override;
        Modifier(const Modifier&) = delete;
        Modifier& operator=(const Modifier&) = delete;

        bool ShouldBeRemoved() const { return !Model || !LifeTimer; }
        // After loading: the amulet node and its linked life timer, when both exist.
        void Init();
        // Makes, starts and links the life timer unless it has one; false when the registry refused it.
        bool StartTimer();
        // Ends the amulet as if its time ran out.
        void Stop();
        void Use(PlayerInfoModifiers& mods) {
            if (Model) Model->UseAmulet(mods);
        }
        void ClearEvents() {
            OnTimerTick.Clear();
            OnTimerFinished.Clear();
        }

        std::string GetLinkPath() const override { return AmuletName; }
        void SetLinkedModel(const std::shared_ptr<DataNode>& node) override {
            Model = std::dynamic_pointer_cast<AmuletItemModel>(node);
        }

        static void Describe(engine::Schema<Modifier>& s);

    private:
        void Subscribe();
        void Unsubscribe();
        engine::Connection tick_{}, finished_{};
    };

    std::vector<std::shared_ptr<Modifier>> modifiers;

    float HOCoinsReward = 1.f;
    float HOXPReward = 1.f;
    float EnergyPrice = 1.f;
    float EnergyRecoverTime = 1.f;
    float QuestCoinsReward = 1.f;
    float QuestXPReward = 1.f;
    float MonsterCoinsReward = 1.f;
    float MonsterXPReward = 1.f;
    int MonsterMaxItemsAmount = INT_MAX;
    float ClothesExpInc = 0.f;
    float ClothesMoneyInc = 0.f;
    float ClothesEnergyDec = 0.f;
    bool AllHOIsInDifferenceMode = false;
    bool AllHOIsInSilhuettesMode = false;
    bool AllHOWithoutAnomalies = false;
    bool AllHOWithoutTextAnomalies = false;
    bool OracleMode = false;
    bool HOInvisibleItemsHidingMode = false;
    bool GuarantiedHORewardFromQuestMode = false;
    bool MonsterKill = false;
    bool EndlessTime = false;
    // A kind without an entry costs 1.0 times its price.
    engine::OrderedMap<ItemModel::ItemType, float> ShopItemsPrices;

    engine::Event<> OnCoefficientsChanged;
    engine::Event<Modifier*> OnAmuletAdded;
    engine::Event<Modifier*> OnAmuletTimerTick;
    engine::Event<Modifier*> OnAmuletTimerFinished;

    static const PlayerInfoModifiers& empty();

    PlayerInfoModifiers() = default;
    ~PlayerInfoModifiers() override;
    PlayerInfoModifiers(const PlayerInfoModifiers&) = delete;
    PlayerInfoModifiers& operator=(const PlayerInfoModifiers&) = delete;

    void Init(const std::shared_ptr<PlayerInfoModel>& playerInfo);
    // False when the amulet is already active (or its life timer cannot start).
    bool UseAmulet(const std::shared_ptr<AmuletItemModel>& amulet);
    bool Contains(const AmuletItemModel* amulet) const;
    std::shared_ptr<Modifier> GetModifier(const AmuletItemModel* amulet) const;
    void CancelAmulet(const std::string& amuletName);
    void CalcCoefficients();
    void Reset() { CopyFrom(empty()); }
    PlayerInfoModifiers& CopyFrom(const PlayerInfoModifiers& src);
    void ClearEvents();

    ModelLinks GetLinks() override {
        ModelLinks links;
        for (const auto& m : modifiers)
            if (m) links.push_back(m);
        return links;
    }
    void OnLinked() override {}

    static void Describe(engine::Schema<PlayerInfoModifiers>& s);

private:
    void Watch(Modifier& m);
    void OnTick(Modifier* m) { OnAmuletTimerTick.Raise(m); }
    void OnFinished(Modifier* m);

    std::weak_ptr<PlayerInfoModel> playerInfo_;
    engine::Connection dressed_{};
    struct Watched {
        Modifier* modifier;
        engine::Connection tick, finished;
    };
    std::vector<Watched> watched_;
};
