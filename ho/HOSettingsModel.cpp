/*
 * Turns mastery points into levels, and stars plus weights into the mode of a play. A new mode is
 * built as an HOConstructor game by a run of random draws; a saved one is parsed into such a game,
 * trimmed and turned back into modifiers. The star gates are reached through a weak back reference
 * that OnClonedModelCreated sets; without it anomalies need 0 stars and differences 1. Lookups by
 * points go through ReachedIndex and need SkillLevels in ascending order.
 */
#include "HOSettingsModel.h"

#include <algorithm>

#include "LocationHooks.h"
#include "core/text/Randomizer.h"
#include "platform/base/Log.h"
#include "player/PlayerInfoModifiers.h"

using A = HOConstructor::Anomaly;
using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;
using Settings = HOSettingsModel::HOModeConstructionSettings;

// ---- records

std::optional<HOSettingsModel::LocationLevel> HOSettingsModel::LocationLevelsSettings::GetCurrentLocationLevel(
    int stars) const {
    // The star count has to match exactly, with no fallback to the nearest entry: given entries
    // for 1, 2 and 3 stars, a call with 4 gives nullopt.
    for (const auto& level : LocLevels)
        if (level.Level == stars) return level;
    return std::nullopt;
}

void HOSettingsModel::LocationLevelsSettings::Checked() {
    for (auto& level : LocLevels) {
        if (level.SlotsCount <= LocationLevel::MaxSlotsCount) continue;
        engine::Debug::LogError("Location level " + std::to_string(level.Level) + " asks " +
                                std::to_string(level.SlotsCount) + " reward slots; a location has " +
                                std::to_string(LocationLevel::MaxSlotsCount) + ", so all of them are used");
        level.SlotsCount = LocationLevel::MaxSlotsCount;
    }
}

// ---- mode weights

namespace {

float DefaultDraw(float begin, float end) { return Randomizer::GetRandValue(begin, end); }

}  // namespace

// Each weight is replaced by the running total up to it, so a candidate owns a stretch as long as
// its weight. Weights 0.5, 0.2 and 0.3 become 0.5, 0.7 and 1.0, and a draw of 0.6 picks the
// second. This uses the list up: a second call would add totals instead of weights. The result
// points into the list and must not outlive it.
const Settings::AnomalyRandomItem* Settings::WeightedPick(std::vector<AnomalyRandomItem>& items, const Draw& draw) {
    if (items.empty()) return nullptr;
    float total = 0.f;
    for (auto& item : items) {
        total += item.Value;
        item.Value = total;
    }
    const float t = draw(0.f, total);
    // The draw may land on its upper bound, and when all weights are zero it can only be 0, which
    // is the total too. Either way the caller adds no anomaly.
    if (t == total) return nullptr;
    for (const auto& item : items)
        if (item.Value > t) return &item;
    return nullptr;
}

int Settings::Gate(A a) const {
    const auto settings = settingsModel.lock();
    return settings ? settings->AnomalyRestriction(a) : 0;
}

int Settings::DiffGate() const {
    const auto settings = settingsModel.lock();
    return settings ? settings->DiffModeRestriction : 1;  // the node's default
}

// The draws come in a fixed order: game kind, picture or text, whether a text anomaly applies,
// which one, whether a scene anomaly applies, which one. Steps that are skipped take no draw, nor
// does a pick from an empty list, so a scripted `draw` has to follow the branches taken.
std::shared_ptr<SceneAndGUIModifier> Settings::GenerateHO(const HOSkillLevel& level, const Draw& drawArg) const {
    const Draw& draw = drawArg ? drawArg : Draw(DefaultDraw);
    const int S = level.Stars;
    const auto passes = [&](A a) { return S >= Gate(a); };

    std::shared_ptr<HOConstructor::Game> game;
    const float r = draw(0.f, 1.f);
    // With Classic 0.5 and Diff 0.1, a draw of 0.55 gives differences, while 0.3 and 0.7 both give
    // a classic game: what lies beyond the two weights falls to classic, as does a differences
    // draw with too few stars.
    if (r >= Classic && r < Classic + Diff && S >= DiffGate())
        game = HOConstructor::CreateDiffGame();
    else
        game = HOConstructor::CreateClassicGame();
    const bool classic = dynamic_cast<HOConstructor::ClassicGame*>(game.get()) != nullptr;

    if (classic) {
        if (draw(0.f, 1.f) < Picture) {
            game->SetPictureMode();
        } else {
            game->SetTextMode();
            if (draw(0.f, 1.f) < TextAnomaly) {
                std::vector<AnomalyRandomItem> items;
                // Anomalies the player lacks the stars for stay out of the list, so the others
                // share the whole draw. If only TextMix and TextCrazy pass, at 0.5 each, the total
                // is 1.0 and their chances are even.
                for (const auto& [a, weight] :
                     {std::pair{A::TextMix, TextMix}, std::pair{A::TextCrazy, TextCrazy},
                      std::pair{A::TextRightLeft, TextRightLeft}, std::pair{A::TextUpDown, TextUpDown},
                      std::pair{A::TextOneWord, TextOneWord}})
                    if (passes(a)) items.push_back({{a}, weight});
                if (const auto* pick = WeightedPick(items, draw))
                    for (const A a : pick->anomalies) game->AddAnomaly(a);
            }
        }
    }

    if (draw(0.f, 1.f) < Anomalies) {
        std::vector<AnomalyRandomItem> items;
        if (passes(A::Night)) items.push_back({{A::Night}, Night});
        if (passes(A::Mirror)) items.push_back({{A::Mirror}, Mirror});
        // A pair is a candidate with its own weight and needs both gates met. With default weights
        // the totals are now 0.5, 1.0 and 1.5, so night, mirror and both together get a third each
        // in a differences game.
        if (passes(A::Night) && passes(A::Mirror)) items.push_back({{A::Night, A::Mirror}, NightMirror});
        // The fog would hide the differences themselves.
        if (classic && passes(A::WanderingFog)) items.push_back({{A::WanderingFog}, Fog});
        if (classic && passes(A::Mirror) && passes(A::WanderingFog))
            items.push_back({{A::Mirror, A::WanderingFog}, MirrorFog});
        if (const auto* pick = WeightedPick(items, draw))
            for (const A a : pick->anomalies) game->AddAnomaly(a);
    }
    return game->SceneAndGUIModifiers();
}

std::shared_ptr<SceneAndGUIModifier> Settings::ModifyHO(const std::shared_ptr<SceneAndGUIModifier>& mode,
                                                        const PlayerInfoModifiers& modifiers,
                                                        const HOSettingsModel& settings,
                                                        const HOSkillLevel& level) const {
    if (!mode) return nullptr;
    // Silhouettes win when both flags are set. These two exits build a fresh game and skip the
    // star gates, so the forced mode is played at any star count and the saved one stays as it
    // was.
    if (modifiers.AllHOIsInSilhuettesMode) {
        auto game = HOConstructor::CreateClassicGame();
        game->SetPictureMode();
        return game->SceneAndGUIModifiers();
    }
    if (modifiers.AllHOIsInDifferenceMode) return HOConstructor::CreateDiffGame()->SceneAndGUIModifiers();

    // This writes into the caller's mode before it is parsed. The check for RedReward keeps
    // repeated calls from adding it twice.
    if (LocationHooks::squirrelQuestActive() && mode->Contains(SM::HOClassicGame) && !mode->Contains(GM::RedReward))
        mode->Add(GM::RedReward);

    const int S = level.Stars;
    auto game = HOConstructor::Parse(mode);
    if (!game) game = HOConstructor::CreateClassicGame();
    if (modifiers.AllHOWithoutTextAnomalies || modifiers.AllHOWithoutAnomalies) {
        for (const A a : HOConstructor::TextAnomalies) game->RemoveAnomaly(a);
        if (modifiers.AllHOWithoutAnomalies)
            for (const A a : {A::Mirror, A::Night, A::WanderingFog}) game->RemoveAnomaly(a);
    } else {
        const bool diff = dynamic_cast<HOConstructor::DiffGame*>(game.get()) != nullptr;
        if (!diff) {
            // Stars equal to the restriction are enough: with a restriction of 3, the pictures
            // turn into text at 2 stars and stay at 3.
            if (game->IsPictureModeHere() && S < settings.PictureModeRestriction) game->SetTextMode();
        } else if (S < settings.DiffModeRestriction) {
            // Too few stars for differences: the same anomalies over a plain classic list.
            auto classic = HOConstructor::CreateClassicGame();
            // The anomalies are carried over before the gate loop below, so they are still checked
            // against the player's stars.
            for (const A a : game->GetAllAnomalies()) classic->AddAnomaly(a);
            classic->Validate();
            game = classic;
        }
        for (const A a : HOConstructor::AllAnomalies)
            if (game->IsHereAnomaly(a) && S < Gate(a)) game->RemoveAnomaly(a);
    }
    game->Validate();
    return game->SceneAndGUIModifiers();
}

// ---- the node

HOSettingsModel::HOSettingsModel() : DataNode("HOSettingsModel") { CompleteRestrictions(); }

// Called by the constructor and again after a read. try_emplace leaves existing keys alone, so
// gates given by the data are kept and only absent ones become 0.
void HOSettingsModel::CompleteRestrictions() {
    // Data that leaves an anomaly out lets it appear from the first star on.
    for (const A a : HOConstructor::AllAnomalies) AnomaliesRestrictions.try_emplace(a, 0);
}

int HOSettingsModel::AnomalyRestriction(A a) const {
    const int* gate = AnomaliesRestrictions.Find(a);
    return gate ? *gate : 0;
}

// The reference back is weak because this node already owns the weights object; a shared pointer
// would form a cycle that is never freed. shared_from_this needs the node to be held by a
// shared_ptr at this point.
void HOSettingsModel::OnClonedModelCreated() {
    DataNode::OnClonedModelCreated();
    if (ModeConstructorSettings)
        ModeConstructorSettings->settingsModel = std::static_pointer_cast<HOSettingsModel>(shared_from_this());
}

// Finds the first level that starts above `points` and steps one back. With levels at 0, 100 and
// 250, 99 points give index 0, 100 give 1, and 250 or more give 2.
int HOSettingsModel::ReachedIndex(int points) const {
    if (SkillLevels.empty()) {
        if (!emptyLogged_) engine::Debug::LogError("HOSettingsModel has no SkillLevels; the first level is used");
        emptyLogged_ = true;
        return -1;
    }
    if (points < SkillLevels.front().Points) {
        if (!belowLogged_)
            engine::Debug::LogError("Mastery points " + std::to_string(points) + " lie below the first skill level (" +
                                    std::to_string(SkillLevels.front().Points) + "); the first level is used");
        belowLogged_ = true;
        return 0;
    }
    for (std::size_t i = 1; i < SkillLevels.size(); ++i)
        if (SkillLevels[i].Points > points) return static_cast<int>(i) - 1;
    return static_cast<int>(SkillLevels.size()) - 1;
}

HOSettingsModel::HOSkillLevel HOSettingsModel::GetCurrentSkillLevel(int points) const {
    const int i = ReachedIndex(points);
    // The -1 of an empty list has to be caught before the cast, which would turn it into a huge
    // index.
    return i < 0 ? HOSkillLevel(0, 1, 1) : SkillLevels[static_cast<std::size_t>(i)];
}

// Several levels can share a star count, and the first of them marks where the star began. With
// levels at 0 and 50 for one star and 100 for two, 70 points give 0 here and 100 from
// GetHighSkillPoints.
int HOSettingsModel::GetLowSkillPoints(int points) const {
    const auto reached = GetCurrentSkillLevel(points);
    for (const auto& level : SkillLevels)
        if (level.Stars == reached.Stars) return level.Points;
    return reached.Points;
}

// At the top star the result equals GetLowSkillPoints when the reached level is the first of its
// star, so a caller dividing by the difference has to allow for zero.
int HOSettingsModel::GetHighSkillPoints(int points) const {
    const auto reached = GetCurrentSkillLevel(points);
    for (const auto& level : SkillLevels)
        if (level.Stars > reached.Stars) return level.Points;
    return reached.Points;
}

// Goes by list order: with item counts 5, 8 and 12, asking for 6 gives the level with 8, and
// asking for 13 gives nullopt.
std::optional<HOSettingsModel::HOSkillLevel> HOSettingsModel::GetApproxSkillLevel(int objectsCount) const {
    for (const auto& level : SkillLevels)
        if (level.ItemsCount >= objectsCount) return level;
    return std::nullopt;
}

void HOSettingsModel::Describe(engine::Schema<HOSettingsModel>& s) {
    using H = HOSettingsModel;
    s.Base<DataNode>()
        .Field("HowMuchPointsAreGivenFromEachHO", &H::HowMuchPointsAreGivenFromEachHO)
        .Field("HowMuchTimeBonusPointsAreActive", &H::HowMuchTimeBonusPointsAreActive)
        .Field("HowMuchShuffleCost", &H::HowMuchShuffleCost)
        .Field("SkillLevels", &H::SkillLevels)
        .Field("LocLevels", &H::LocLevels)
        .Field("HowMuchObjectsUsedFromPrevGames", &H::HowMuchObjectsUsedFromPrevGames)
        .Field("HowMuchUnActiveObjectsAreUsedInGame", &H::HowMuchUnActiveObjectsAreUsedInGame)
        .Field("FailureTapCounterValue", &H::FailureTapCounterValue)
        .Field("FailureTapCounterPauseSec", &H::FailureTapCounterPauseSec)
        .Field("MakeScreenshotMinPlayerLevel", &H::MakeScreenshotMinPlayerLevel)
        .Field("TimeRemainingAlertSeconds", &H::TimeRemainingAlertSeconds)
        .Field("ModeConstructorSettings", &H::ModeConstructorSettings)
        .Field("PictureModeMaxLevelInfo", &H::PictureModeMaxLevelInfo)
        .Field("TextMixModeMaxLevelInfo", &H::TextMixModeMaxLevelInfo)
        .Field("CrazyLettersModeMaxLevelInfo", &H::CrazyLettersModeMaxLevelInfo)
        .Field("DiffModeMaxLevelInfo", &H::DiffModeMaxLevelInfo)
        .Field("AnomaliesRestrictions", &H::AnomaliesRestrictions)
        .Field("DiffModeRestriction", &H::DiffModeRestriction)
        .Field("PictureModeRestriction", &H::PictureModeRestriction)
        .Field("MorphModeRestriction", &H::MorphModeRestriction)
        .Field("InactivityTimeBeforeHintArrow", &H::InactivityTimeBeforeHintArrow)
        .Field("PenaltyTime", &H::PenaltyTime)
        .Field("MorphShowTime", &H::MorphShowTime)
        .Field("MorphCrossfadeTime", &H::MorphCrossfadeTime)
        .Field("ItemIntersectGUIPercentToDestroy", &H::ItemIntersectGUIPercentToDestroy)
        .AfterRead(&H::CompleteRestrictions);
}

float TextOneWordSettings::GetTimeForLevel(int level) const {
    const float* seconds = timeModeValues.Find(level);
    return seconds ? *seconds : 0.f;
}

QM_SERIALIZABLE(HOSettingsModel::HOSkillLevel, "HOSettingsModel+HOSkillLevel, Quillmere");
QM_SERIALIZABLE(HOSettingsModel::LocationLevel, "HOSettingsModel+LocationLevel, Quillmere");
QM_SERIALIZABLE(HOSettingsModel::LocationLevelsSettings, "HOSettingsModel+LocationLevelsSettings, Quillmere");
QM_SERIALIZABLE(HOSettingsModel::HOModeConstructionSettings, "HOSettingsModel+HOModeConstructionSettings, Quillmere");
QM_SERIALIZABLE(HOSettingsModel, "HOSettingsModel, Quillmere");
QM_SERIALIZABLE(TextOneWordSettings, "TextOneWordSettings, Quillmere");
QM_SERIALIZABLE(HOWanderingFogSettings, "HOWanderingFogSettings, Quillmere");

void HOSettingsModel::HOSkillLevel::Describe(engine::Schema<HOSkillLevel>& s) {
    s.Field("Points", &HOSkillLevel::Points)
        .Field("ItemsCount", &HOSkillLevel::ItemsCount)
        .Field("Stars", &HOSkillLevel::Stars);
}

void HOSettingsModel::LocationLevel::Describe(engine::Schema<LocationLevel>& s) {
    s.Field("Level", &LocationLevel::Level)
        .Field("SlotsCount", &LocationLevel::SlotsCount)
        .Field("Experience", &LocationLevel::Experience)
        .Field("Coins", &LocationLevel::Coins)
        .Field("LevelNameID", &LocationLevel::LevelNameID)
        .Field("LevelDescriptionID", &LocationLevel::LevelDescriptionID);
}

// Levels put in by code instead of being read do not pass through Checked and keep the slot count
// they were given.
void HOSettingsModel::LocationLevelsSettings::Describe(engine::Schema<LocationLevelsSettings>& s) {
    s.Field("LocLevels", &LocationLevelsSettings::LocLevels).AfterRead(&LocationLevelsSettings::Checked);
}

// settingsModel is not among the fields, so a read does not set it; OnClonedModelCreated does.
void HOSettingsModel::HOModeConstructionSettings::Describe(engine::Schema<HOModeConstructionSettings>& s) {
    using M = HOModeConstructionSettings;
    s.Field("Classic", &M::Classic)
        .Field("Diff", &M::Diff)
        .Field("Picture", &M::Picture)
        .Field("Anomalies", &M::Anomalies)
        .Field("Night", &M::Night)
        .Field("Mirror", &M::Mirror)
        .Field("NightMirror", &M::NightMirror)
        .Field("Fog", &M::Fog)
        .Field("MirrorFog", &M::MirrorFog)
        .Field("Morph", &M::Morph)
        .Field("TextAnomaly", &M::TextAnomaly)
        .Field("TextMix", &M::TextMix)
        .Field("TextCrazy", &M::TextCrazy)
        .Field("TextRightLeft", &M::TextRightLeft)
        .Field("TextUpDown", &M::TextUpDown)
        .Field("TextOneWord", &M::TextOneWord);
}

void TextOneWordSettings::Describe(engine::Schema<TextOneWordSettings>& s) {
    s.Base<DataNode>()
        .Field("ItemsCountForOneWordPerStarsNum", &TextOneWordSettings::ItemsCountForOneWordPerStarsNum)
        .Field("timeModeValues", &TextOneWordSettings::timeModeValues);
}

void HOWanderingFogSettings::Describe(engine::Schema<HOWanderingFogSettings>& s) {
    using F = HOWanderingFogSettings;
    s.Base<DataNode>()
        .Field("count", &F::count)
        .Field("minSpeed", &F::minSpeed)
        .Field("maxSpeed", &F::maxSpeed)
        .Field("minDistance", &F::minDistance)
        .Field("maxDistance", &F::maxDistance)
        .Field("deltaAngle", &F::deltaAngle);
}
