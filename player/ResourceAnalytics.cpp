/*
 * Passes design and progression events on to the analytics service and gives the text names of two
 * item enums. The design event method splits one combined string into a name and a key. Both
 * public progression methods meet in one helper, which sends the event and also opens or closes a
 * progression of the same name.
 */
#include "ResourceAnalytics.h"

#include <optional>

#include "platform/base/Log.h"

using engine::services::Analytics;

// Splits at the last colon, so the name may hold colons itself: "Quest:Step:Coins" with 5 becomes
// the name "Quest:Step" and the pair "Coins", 5. A string that ends in a colon gives an empty key.
void ResourceAnalytics::NewDesignEvent(const std::string& nameAndKey, float value) {
    // A thrown argument error would end the game over one malformed event name: log it and send nothing.
    const auto colon = nameAndKey.rfind(':');
    if (colon == std::string::npos) {
        engine::Debug::LogError("design event without : literal: \"" + nameAndKey + "\"");
        return;
    }
    NewDesignEvent(nameAndKey.substr(0, colon), {{nameAndKey.substr(colon + 1), value}});
}

namespace {
// The optional score keeps "no score" apart from a score of 0: without one the earned map stays
// empty, with 0 it holds "Score" as 0.
void Progression(ResourceAnalytics::GAProgressionStatus status, const std::string& progression01,
                 const std::string& progression02, std::optional<int> score) {
    using Status = ResourceAnalytics::GAProgressionStatus;
    Analytics::NewProgressionEvent(status, progression01, progression02, score);
    engine::OrderedMap<std::string, float> earned;
    // A float holds whole numbers exactly only up to 16777216, so a larger score may be rounded
    // here, while the event above carries the int.
    if (score) earned["Score"] = static_cast<float>(*score);
    // The start and the end of a progression must pass the same two strings, as this joined name
    // is what ties them together. A status other than Start, Complete or Fail sends the event
    // alone.
    const std::string name = progression01 + ":" + progression02;
    if (status == Status::Start)
        Analytics::StartProgression(name, std::move(earned));
    else if (status == Status::Complete || status == Status::Fail)
        Analytics::EndProgression(name, status == Status::Complete, std::move(earned));
}
}  // namespace

void ResourceAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                            const std::string& progression02) {
    // An empty optional, not 0, marks the event as having no score.
    Progression(status, progression01, progression02, std::nullopt);
}

void ResourceAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                            const std::string& progression02, int score) {
    Progression(status, progression01, progression02, score);
}

std::string ResourceAnalytics::Name(ItemSpentType t) {
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // without a name. A value that matches no case falls through to its number as text.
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
    // Indexed by the enum's numeric value, so the order here must follow the enumerators; a name
    // put in the middle shifts all names after it.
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
    // The 24 names cover 0 to 23: 8 gives "Buy", while 24 gives "24" and -1 gives "-1". The lower
    // bound matters because the index is signed, and the cast of the size keeps the comparison
    // signed too.
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}
