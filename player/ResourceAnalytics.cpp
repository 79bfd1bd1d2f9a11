#include "ResourceAnalytics.h"

std::string ResourceAnalytics::Name(ItemSpentType t) {
    switch (t) {
        case ItemSpentType::Unknown:
            return "Unknown";
        case ItemSpentType::Craft:
            return "Craft";
        case ItemSpentType::Miracle:
            return "Miracle";
        case ItemSpentType::Unlock:
            return "Unlock";
        case ItemSpentType::Npc:
            return "Npc";
        case ItemSpentType::Use:
            return "Use";
        case ItemSpentType::Collection:
            return "Collection";
        case ItemSpentType::Quest:
            return "Quest";
        case ItemSpentType::Other:
            return "Other";
    }
    return std::to_string(static_cast<int>(t));
}

std::string ResourceAnalytics::Name(ItemType t) {
    static const char* const names[] = {"Unknown",
                                        "NewExpLevel",
                                        "Achieve",
                                        "NPC",
                                        "Quest",
                                        "FB",
                                        "UseItem",
                                        "DailyBonus",
                                        "Buy",
                                        "Tutorial",
                                        "Ads",
                                        "Timer",
                                        "PromoCode",
                                        "MiracleReward",
                                        "SmartOffer",
                                        "SpecialOfferQuest",
                                        "Subscription",
                                        "Craft",
                                        "Collection",
                                        "ScratchCard",
                                        "GuildTaskRewards",
                                        "TournamentRewards",
                                        "DailyTasksRewards",
                                        "DailyTasksMainRewards"};
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}
