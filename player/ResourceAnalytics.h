#pragma once
// The game's design and custom analytics events and the two enumerations that say where a granted item
// came from and why items were spent. Kept with the player code: the item and inventory operations take
// these kinds in their signatures.
#include <map>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

class ResourceAnalytics {
public:
    enum class ItemType {
        Unknown = 0,
        NewExpLevel = 1,
        Achieve = 2,
        NPC = 3,
        Quest = 4,
        FB = 5,
        UseItem = 6,
        DailyBonus = 7,
        Buy = 8,
        Tutorial = 9,
        Ads = 10,
        Timer = 11,
        PromoCode = 12,
        MiracleReward = 13,
        SmartOffer = 14,
        SpecialOfferQuest = 15,
        Subscription = 16,
        Craft = 17,
        Collection = 18,
        ScratchCard = 19,
        GuildTaskRewards = 20,
        TournamentRewards = 21,
        DailyTasksRewards = 22,
        DailyTasksMainRewards = 23,
    };
    enum class ItemSpentType {
        Unknown = 0,
        Craft = 1,
        Miracle = 2,
        Unlock = 3,
        Npc = 4,
        Use = 5,
        Collection = 6,
        Quest = 7,
        Other = 8
    };

    static std::string Name(ItemSpentType t);
    // The origin's enumerator name ("Buy"); the number for values past the list.
    static std::string Name(ItemType t);

    // The custom-event service's event with the number parameters, then the text parameters.
    static void NewDesignEvent(const std::string& name, engine::OrderedMap<std::string, float> numberParams,
                               engine::OrderedMap<std::string, std::string> textParams = {}) {
        engine::services::Analytics::NewDesignEvent(name, std::move(numberParams), std::move(textParams));
    }
    // "Area:Action:Key" sends "Area:Action" with the one number parameter "Key" = value. A name without ":"
    // is logged and dropped.
    static void NewDesignEvent(const std::string& nameAndKey, float value);
    static void NewDesignEvent(const std::string& name) { engine::services::Analytics::NewDesignEvent(name); }

    using GAProgressionStatus = engine::services::ProgressionStatus;
    // A progression step to both services: the game-analytics step as given, then the custom-event service's
    // progression progression01 + ":" + progression02, started on Start and ended on Complete (successful) or
    // Fail; Undefined reaches the custom-event service not at all. With a score, the step carries it and the
    // progression earns {"Score": score}.
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, int score);
    // Parameters of both kinds in the given order.
    static void NewCustomEvent(const std::string& name, std::vector<engine::services::AnalyticsParameter> params) {
        engine::services::Analytics::NewCustomEvent(name, std::move(params));
    }
};
