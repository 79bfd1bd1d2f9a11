#pragma once
// When an item is offered before a scene: each condition reads the player's balances or the mounted location
// and its chosen modes from the location controller. The shipped data names each condition by its class.
// A value outside its enumeration, or a class the game does not know, makes the condition fail; the offer
// logs why (Fault).
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/serial/Serial.h"

class ItemOfferCondition {
public:
    // The kinds, as the data lists them.
    enum class AmuletConditionType {
        EnergyCondition = 0,
        HOModeCondition = 1,
        LevelCondition = 2,
        SceneAnomaliesCondition = 3,
        TextAnomaliesCondition = 4,
        MoneyCondition = 5
    };

    virtual ~ItemOfferCondition() = default;
    // False in the base.
    virtual bool Check() const { return false; }
    // Why the condition cannot hold whatever the game's state ("" when its data is sound).
    virtual std::string Fault() const { return {}; }

    static void Describe(engine::Schema<ItemOfferCondition>& s);
};

// The player's coin or crystal balance against a bound.
class MoneyCondition : public ItemOfferCondition {
public:
    enum class ComparisonEnum { MoreOrEqual = 0, LessOrEqual = 1 };
    enum class MoneyConditionEnum { Crystals = 0, Coins = 1 };
    ComparisonEnum comparison = ComparisonEnum::MoreOrEqual;
    MoneyConditionEnum moneyCondition = MoneyConditionEnum::Crystals;
    int value = 0;

    bool Check() const override;
    std::string Fault() const override;
    static void Describe(engine::Schema<MoneyCondition>& s);
};

// Holds while the player's energy is below `coef` times the mounted location's energy cost.
class EnergyCondition : public ItemOfferCondition {
public:
    float coef = 2;

    bool Check() const override;
    static void Describe(engine::Schema<EnergyCondition>& s);
};

class LevelCondition : public ItemOfferCondition {
public:
    int minLevel = 0;

    bool Check() const override;
    static void Describe(engine::Schema<LevelCondition>& s);
};

// A hidden-object play of the given mode (All: any); never a mini-game.
class HOModeCondition : public ItemOfferCondition {
public:
    enum class HOGameMode { All = 0, Text = 1, Picture = 2, Diff = 3 };
    HOGameMode hoGameMode = HOGameMode::All;

    bool Check() const override;
    std::string Fault() const override;
    static void Describe(engine::Schema<HOModeCondition>& s);
};

// A hidden-object play whose scene has (or has not) a mirror, morph, night or wandering fog.
class SceneAnomaliesCondition : public ItemOfferCondition {
public:
    bool withAnomalies = true;

    bool Check() const override;
    static void Describe(engine::Schema<SceneAnomaliesCondition>& s);
};

// A hidden-object play whose list of objects is (or is not) mixed, morphed, one-word, upside down or crazy.
class TextAnomaliesCondition : public ItemOfferCondition {
public:
    bool withAnomalies = true;

    bool Check() const override;
    static void Describe(engine::Schema<TextAnomaliesCondition>& s);
};

// What stands in for a condition the data gives but the game cannot read: it never holds and keeps the
// data as given, so that writing the settings back loses nothing.
class UnreadItemOfferCondition : public ItemOfferCondition {
public:
    UnreadItemOfferCondition() = default;
    UnreadItemOfferCondition(nlohmann::ordered_json data, std::string reason)
        : data_(std::move(data)), reason_(std::move(reason)) {}

    std::string Fault() const override { return reason_; }
    const nlohmann::ordered_json& Data() const { return data_; }

private:
    nlohmann::ordered_json data_;
    std::string reason_;
};
