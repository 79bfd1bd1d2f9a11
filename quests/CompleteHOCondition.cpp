/*
 * Conditions on one hidden-object location: how often it was completed, how well it is mastered,
 * and whether it is unlocked. Completion progress is not held in the condition but in a counter,
 * named after the host quest, in the location's statistics record. Register creates that counter,
 * Check compares it with Count, and OnQuestCompleted erases it. The mastery and unlocking kinds
 * share the location path and InitClone, but judge by skill stars and by the location's needed
 * items or unlock event.
 */
#include "CompleteHOCondition.h"

#include "QuestModel.h"
#include "core/state/CurrentGameState.h"
#include "ho/HOSettingsModel.h"
#include "ho/HOStatisticsData.h"
#include "ho/LocationModel.h"
#include "ho/launch/UniversalController.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"

namespace {
// Null without a game state or with an empty path.
std::shared_ptr<LocationModel> LocationAt(const std::string& path) {
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    return state && !path.empty() ? state->GetModel<LocationModel>(path) : nullptr;
}

// Compares full paths, so an event from another location, or one whose source is no location, does
// not match.
bool IsLocation(const engine::serial::Any& source, const std::string& path) {
    const auto location = source.As<LocationModel>();
    return location && location->GetFullPath() == path;
}
}  // namespace

// ---- completions

std::string CompleteHOCondition::CounterName() const { return host ? host->Name() : std::string(); }

// Null for an empty path or without statistics; callers then treat the condition as having no
// counter.
std::shared_ptr<KillStat> CompleteHOCondition::Record() const {
    if (LocationPath.empty()) return nullptr;
    const auto& stats = UniversalController::Instance()->HOStatistics();
    return stats ? stats->GetHOCompletionCount(LocationPath) : nullptr;
}

// An empty result means no counter exists yet, which differs from a counter standing at 0: only
// the former makes Check call Register.
std::optional<int> CompleteHOCondition::Counter() const {
    const auto record = Record();
    const int* count = record ? record->CustomCounters.Find(CounterName()) : nullptr;
    return count ? std::optional<int>(*count) : std::nullopt;
}

// A counter already there keeps its value, so registering again loses no progress. The host must
// be linked first, as it supplies the name; conditions of one quest on the same location share one
// counter.
void CompleteHOCondition::Register() {
    BasicQuestCondition::Register();
    const auto record = Record();
    if (record && !record->CustomCounters.Find(CounterName())) record->CustomCounters[CounterName()] = 0;
}

bool CompleteHOCondition::Init() {
    BasicQuestCondition::Init();
    Check();
    return Completed;
}

void CompleteHOCondition::Check() {
    // The counter is read again after Register. If there is still none, the condition is unmet
    // whatever Count is; otherwise a Count of 3 is unmet at 2 and met at 3.
    if (!Counter()) Register();
    const auto counter = Counter();
    Completed = counter && *counter >= Count;
}

bool CompleteHOCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    if (etype == GameEventType::HOCompleted && IsLocation(source, LocationPath)) Check();
    return Completed;
}

void CompleteHOCondition::OnQuestCompleted(bool completed) {
    BasicQuestCondition::OnQuestCompleted(completed);
    // Erased whatever `completed` says, so a later Register starts again from 0.
    if (const auto record = Record()) record->CustomCounters.erase(CounterName());
}

bool CompleteHOCondition::ContainsText(const std::string& text) const {
    return BasicQuestCondition::ContainsText(text) ||
           engine::str::ToLower(LocationPath).find(engine::str::ToLower(text)) != std::string::npos;
}

std::shared_ptr<BasicQuestCondition> CompleteHOCondition::Clone() const {
    return InitClone(std::make_shared<CompleteHOCondition>());
}

std::shared_ptr<BasicQuestCondition> CompleteHOCondition::InitClone(std::shared_ptr<BasicQuestCondition> clone) const {
    clone = BasicQuestCondition::InitClone(std::move(clone));
    // Derived kinds pass their own clones through here and get the location fields too; a null
    // clone fails the cast and is returned as null.
    if (auto* same = dynamic_cast<CompleteHOCondition*>(clone.get())) {
        same->LocationPath = LocationPath;
        same->Count = Count;
    }
    return clone;
}

// ---- mastery

void LocationSkillLevelCondition::Check() {
    // The verdict by Count is overwritten on the next line, so Count does not decide mastery; what
    // remains of this call is the counter it may register.
    CompleteHOCondition::Check();
    Completed = GetCurSkillLevel() >= SkillLevel;
}

int LocationSkillLevelCondition::GetCurSkillPoints() const {
    const auto location = LocationAt(LocationPath);
    if (!location) {
        // Logged once per condition object, as each further check would otherwise repeat the line.
        if (!missingLogged_)
            engine::Debug::LogError("LocationSkillLevelCondition: no location at \"" + LocationPath +
                                    "\"; it counts 0 points");
        missingLogged_ = true;
        return 0;
    }
    const auto data = location->HOData();
    return data ? data->Points : 0;
}

// Turns the location's points into stars through the scene settings. Without settings the level is
// 0, which leaves a SkillLevel of 1 or more unmet but meets a SkillLevel of 0.
int LocationSkillLevelCondition::GetCurSkillLevel() const {
    auto state = CurrentGameState::IsExist() ? CurrentGameState::Instance() : nullptr;
    const auto settings = state ? state->GetModel<HOSettingsModel>(HOSettingsModel::Path) : nullptr;
    return settings ? settings->GetCurrentSkillLevel(GetCurSkillPoints()).Stars : 0;
}

std::shared_ptr<BasicQuestCondition> LocationSkillLevelCondition::Clone() const {
    // Made as its own kind here, because the inherited Clone would build a plain
    // CompleteHOCondition and lose SkillLevel.
    auto clone = std::make_shared<LocationSkillLevelCondition>();
    clone->SkillLevel = SkillLevel;
    return CompleteHOCondition::InitClone(std::move(clone));
}

// ---- unlocking

void UnlockLocationCondition::SetLinkedModel(const std::shared_ptr<DataNode>& model) {
    // A null model or one that is no location clears the data.
    const auto location = std::dynamic_pointer_cast<LocationModel>(model);
    locationData = location ? location->LocationData() : nullptr;
}

bool UnlockLocationCondition::Init() {
    // Without linked data Completed stays as it was, so SetLinkedModel has to come before Init for
    // the check below to count.
    if (!locationData) return Completed;
    // No items left to give means the location is already open, so a quest begun after the
    // unlocking is met without waiting for the event.
    Completed = locationData->ItemsNeeded.empty();
    return Completed;
}

// Relies on the event alone and does not look at ItemsNeeded again.
bool UnlockLocationCondition::OnNotify(const engine::serial::Any& source, GameEventType etype) {
    // Only unmet conditions hear events, so this never undoes a met one.
    Completed = etype == GameEventType::LocationUnlocked && IsLocation(source, LocationPath);
    return Completed;
}

std::shared_ptr<BasicQuestCondition> UnlockLocationCondition::Clone() const {
    auto clone = std::make_shared<UnlockLocationCondition>();
    // Lets Init of the clone judge the same location without being linked again.
    clone->locationData = locationData;
    return CompleteHOCondition::InitClone(std::move(clone));
}

QM_SERIALIZABLE(CompleteHOCondition, "CompleteHOCondition, Quillmere");
QM_SERIALIZABLE(LocationSkillLevelCondition, "LocationSkillLevelCondition, Quillmere");
QM_SERIALIZABLE(UnlockLocationCondition, "UnlockLocationCondition, Quillmere");

void CompleteHOCondition::Describe(engine::Schema<CompleteHOCondition>& s) {
    s.Base<BasicQuestCondition>()
        .Field("LocationPath", &CompleteHOCondition::LocationPath)
        .Field("Count", &CompleteHOCondition::Count);
}

void LocationSkillLevelCondition::Describe(engine::Schema<LocationSkillLevelCondition>& s) {
    s.Base<CompleteHOCondition>().Field("SkillLevel", &LocationSkillLevelCondition::SkillLevel);
}

// Adds no field of its own; locationData is not listed and comes from SetLinkedModel.
void UnlockLocationCondition::Describe(engine::Schema<UnlockLocationCondition>& s) { s.Base<CompleteHOCondition>(); }
