/*
 * Decides whether conditions on the player's money, energy and level, and on the modes of the
 * mounted hidden-object play, are met. Each Check reads the live state anew through the helpers
 * below and answers false when that state is missing. Conditions with enum fields first pass them
 * through Fault, which describes a value outside the known range and is empty for a valid one. The
 * registrations and Describe methods at the end make the condition types and their fields known to
 * the serialiser.
 */
#include "store/offers/ItemOfferConditions.h"

#include <algorithm>
#include <initializer_list>

#include "ho/LocationModel.h"
#include "ho/SceneAndGUIModifier.h"
#include "ho/launch/UniversalController.h"
#include "player/PlayerController.h"

namespace {
using Scene = SceneAndGUIModifier::SceneModifier;
using Gui = SceneAndGUIModifier::GUIModifier;

// The chosen modes of a hidden-object play now mounted; null before a mini-game or with nothing mounted.
const SceneAndGUIModifier* OfferConditionHOModes() {
    if (!UniversalController::IsExists()) return nullptr;
    auto* uc = UniversalController::Instance();
    if (uc->GameType != GameType::HO) return nullptr;
    // Stands for a play without a modifier: it has no modes, yet differs from null, so
    // HOGameMode::All and withAnomalies = false can still be met. It is static because its address
    // is returned.
    static const SceneAndGUIModifier none;
    return uc->HOSceneAndGUIModifier() ? uc->HOSceneAndGUIModifier().get() : &none;
}

// The bare pointer takes no share in the model's lifetime; callers use it within one Check and do
// not store it.
PlayerInfoModel* OfferConditionPlayer() {
    return PlayerController::IsExists() ? PlayerController::Instance()->PlayerInfo().get() : nullptr;
}

template <class M>
bool OfferConditionAnyOf(const SceneAndGUIModifier& modes, std::initializer_list<M> list) {
    return std::any_of(list.begin(), list.end(), [&](M m) { return modes.Contains(m); });
}
}  // namespace

// Both comparisons include the limit: with value 100, a balance of 100 meets either. Without the
// Fault test a comparison of 2 would act as LessOrEqual and an unknown currency as crystals.
bool MoneyCondition::Check() const {
    auto* player = OfferConditionPlayer();
    if (!player || !Fault().empty()) return false;
    const int balance = moneyCondition == MoneyConditionEnum::Coins ? player->Coins() : player->Crystals();
    return comparison == ComparisonEnum::MoreOrEqual ? balance >= value : balance <= value;
}

// When both fields are out of range, only the comparison is named.
std::string MoneyCondition::Fault() const {
    const int c = static_cast<int>(comparison), m = static_cast<int>(moneyCondition);
    if (c < 0 || c > 1) return "comparison " + std::to_string(c) + " is none of MoreOrEqual 0, LessOrEqual 1";
    if (m < 0 || m > 1) return "moneyCondition " + std::to_string(m) + " is none of Crystals 0, Coins 1";
    return {};
}

// Met while the player has less than coef times the location's cost. For a cost of 20 and a coef
// of 1.5 the limit is 30: 29 energy meets it, 30 does not. The comparison is made in float so that
// a fractional coef is not cut off.
bool EnergyCondition::Check() const {
    auto* player = OfferConditionPlayer();
    if (!player || !UniversalController::IsExists()) return false;
    const int cost =
        UniversalController::GetLocationEnergyCost(UniversalController::Instance()->CurrentLocationModel());
    return coef * static_cast<float>(cost) > static_cast<float>(player->Energy());
}

bool LevelCondition::Check() const {
    auto* player = OfferConditionPlayer();
    // The limit itself counts, so minLevel 5 is met from level 5 on.
    return player && player->Level() >= minLevel;
}

bool HOModeCondition::Check() const {
    const auto* modes = OfferConditionHOModes();
    if (!modes || !Fault().empty()) return false;
    switch (hoGameMode) {
        case HOGameMode::All:
            // Even All needs a hidden-object play, as a mini-game has already returned false
            // above.
            return true;
        case HOGameMode::Text:
            return modes->Contains(Gui::TextMode);
        case HOGameMode::Picture:
            return modes->Contains(Gui::PictureMode);
        case HOGameMode::Diff:
            return modes->Contains(Scene::HODiffGame);
    }
    // The four cases cover each value that Fault lets through, so this is only the closing return.
    return false;
}

std::string HOModeCondition::Fault() const {
    const int m = static_cast<int>(hoGameMode);
    if (m < 0 || m > 3) return "hoGameMode " + std::to_string(m) + " is none of All 0, Text 1, Picture 2, Diff 3";
    return {};
}

// withAnomalies = false asks for a play with none of the four modes; one of them is enough to fail
// it. A mini-game meets neither setting.
bool SceneAnomaliesCondition::Check() const {
    const auto* modes = OfferConditionHOModes();
    if (!modes) return false;
    const bool present = OfferConditionAnyOf(
        *modes, {Scene::HOMirrorGame, Scene::HOMorphGame, Scene::HONightGame, Scene::HOWanderingFogGame});
    return present == withAnomalies;
}

// Follows the same rule as the scene check, but over GUI modes, so one play can have text
// anomalies and no scene anomalies.
bool TextAnomaliesCondition::Check() const {
    const auto* modes = OfferConditionHOModes();
    if (!modes) return false;
    const bool present = OfferConditionAnyOf(
        *modes, {Gui::TextMixMode, Gui::TextMorphMode, Gui::TextOneWord, Gui::TextUpDown, Gui::TextCrazyLetterMode});
    return present == withAnomalies;
}

QM_SERIALIZABLE(ItemOfferCondition, "ItemOfferCondition, Quillmere");
QM_SERIALIZABLE(MoneyCondition, "MoneyCondition, Quillmere");
QM_SERIALIZABLE(EnergyCondition, "EnergyCondition, Quillmere");
QM_SERIALIZABLE(LevelCondition, "LevelCondition, Quillmere");
QM_SERIALIZABLE(HOModeCondition, "HOModeCondition, Quillmere");
QM_SERIALIZABLE(SceneAnomaliesCondition, "SceneAnomaliesCondition, Quillmere");
QM_SERIALIZABLE(TextAnomaliesCondition, "TextAnomaliesCondition, Quillmere");

// The base has no fields, but the derived descriptions name it through Base.
void ItemOfferCondition::Describe(engine::Schema<ItemOfferCondition>&) {}

// No range is set for the two enums here, which is why Check relies on Fault.
void MoneyCondition::Describe(engine::Schema<MoneyCondition>& s) {
    s.Base<ItemOfferCondition>()
        .Field("comparison", &MoneyCondition::comparison)
        .Field("moneyCondition", &MoneyCondition::moneyCondition)
        .Field("value", &MoneyCondition::value);
}

void EnergyCondition::Describe(engine::Schema<EnergyCondition>& s) {
    s.Base<ItemOfferCondition>().Field("coef", &EnergyCondition::coef);
}

void LevelCondition::Describe(engine::Schema<LevelCondition>& s) {
    s.Base<ItemOfferCondition>().Field("minLevel", &LevelCondition::minLevel);
}

void HOModeCondition::Describe(engine::Schema<HOModeCondition>& s) {
    s.Base<ItemOfferCondition>().Field("hoGameMode", &HOModeCondition::hoGameMode);
}

void SceneAnomaliesCondition::Describe(engine::Schema<SceneAnomaliesCondition>& s) {
    s.Base<ItemOfferCondition>().Field("withAnomalies", &SceneAnomaliesCondition::withAnomalies);
}

void TextAnomaliesCondition::Describe(engine::Schema<TextAnomaliesCondition>& s) {
    s.Base<ItemOfferCondition>().Field("withAnomalies", &TextAnomaliesCondition::withAnomalies);
}
