/*
 * The first tests look up skill levels and read settings from data, including what is filled in or
 * capped. The others cover the mode of a play: GenerateHO builds a new one from random draws, and
 * ModifyHO adapts a saved one to the player's stars and active modifiers. Draws replaces the
 * random source, so each fraction steers one decision and the order of the fractions must follow
 * the order in which the generator asks. Results are compared as ordered modifier lists, so the
 * order in which modifiers are added matters too.
 */
#include <gtest/gtest.h>

#include <deque>

#include "core/save/Serialization.h"
#include "ho/HOSettingsModel.h"
#include "ho/LocationHooks.h"
#include "player/PlayerInfoModifiers.h"
#include "support/TestSupport.h"

namespace {

using A = HOConstructor::Anomaly;
using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;
using Level = HOSettingsModel::HOSkillLevel;
using Weights = HOSettingsModel::HOModeConstructionSettings;

// Hands out fixed draws as fractions of the asked range, so a test states where each draw falls.
class Draws {
public:
    Draws(std::initializer_list<float> fractions) : fractions_(fractions) {}
    // The returned function holds a pointer to this object, which must outlive it. A fraction is
    // scaled to the asked range: 0.5 over 0 to 2.5 gives 1.25.
    Weights::Draw Fn() {
        return [this](float begin, float end) {
            EXPECT_FALSE(fractions_.empty()) << "more draws than scripted";
            // With the script used up the test fails, but the draw still yields the start of the
            // range, as front() on an empty deque is undefined.
            const float t = fractions_.empty() ? 0.f : fractions_.front();
            if (!fractions_.empty()) fractions_.pop_front();
            return begin + (end - begin) * t;
        };
    }
    // Zero at the end, with no failure on the way, proves the generator drew exactly as often as
    // scripted.
    std::size_t Left() const { return fractions_.size(); }

private:
    std::deque<float> fractions_;
};

std::shared_ptr<HOSettingsModel> Settings() {
    auto settings = std::make_shared<HOSettingsModel>();
    // Each level is points, item count and stars, in rising order of points. The first two share
    // one star, which the low and high lookups depend on.
    settings->SkillLevels = {{0, 6, 1}, {100, 8, 1}, {250, 9, 2}, {500, 10, 3}};
    // The mode weights reach the star restrictions through this link, so the tests can change them
    // on the settings alone.
    settings->ModeConstructorSettings->settingsModel = settings;
    return settings;
}

std::shared_ptr<SceneAndGUIModifier> SettingsModeOf(std::vector<SM> scene, std::vector<GM> gui) {
    auto mode = std::make_shared<SceneAndGUIModifier>();
    for (const SM m : scene) mode->Add(m);
    for (const GM m : gui) mode->Add(m);
    return mode;
}

}  // namespace

TEST(HOSettings, SkillLevelLookups) {
    const auto settings = Settings();
    struct Case {
        int points, reachedPoints, stars, low, high;
    };
    // Low and high bound the star, not the level: 120 points reach the level at 100, but one star
    // runs from 0 to 250. On the top star, at 600 points, both answer 500.
    for (const Case& c : {Case{0, 0, 1, 0, 250}, Case{99, 0, 1, 0, 250}, Case{120, 100, 1, 0, 250},
                          Case{250, 250, 2, 250, 500}, Case{600, 500, 3, 500, 500}}) {
        const auto level = settings->GetCurrentSkillLevel(c.points);
        EXPECT_EQ(level.Points, c.reachedPoints) << c.points;
        EXPECT_EQ(level.Stars, c.stars) << c.points;
        EXPECT_EQ(settings->GetLowSkillPoints(c.points), c.low) << c.points;
        EXPECT_EQ(settings->GetHighSkillPoints(c.points), c.high) << c.points;
    }
    // This lookup goes by item count: 9 items belong to the level at 250 points, and 11 exceed the
    // largest level, so nothing is returned.
    EXPECT_EQ(settings->GetApproxSkillLevel(9)->Points, 250);
    EXPECT_FALSE(settings->GetApproxSkillLevel(11));
}

TEST(HOSettings, EmptyOrUndershotLevelsAnswerTheFirstLevelAndLogOnce) {
    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    HOSettingsModel empty;
    // Repeated calls must give the same fallback level while the log gets a single line.
    for (int i = 0; i < 3; ++i) {
        const auto level = empty.GetCurrentSkillLevel(40);
        EXPECT_EQ(level.Points, 0);
        EXPECT_EQ(level.ItemsCount, 1);
        EXPECT_EQ(level.Stars, 1);
    }
    EXPECT_EQ(empty.GetHighSkillPoints(40), 0);
    EXPECT_EQ(log.Count("has no SkillLevels"), 1);

    const auto settings = Settings();
    // Raising the first level to 50 leaves 10 and 20 points below every level. Both fall back to
    // the first one, and the second call logs nothing more.
    settings->SkillLevels.front().Points = 50;
    EXPECT_EQ(settings->GetCurrentSkillLevel(10).Points, 50);
    EXPECT_EQ(settings->GetLowSkillPoints(10), 50);
    settings->GetCurrentSkillLevel(20);
    EXPECT_EQ(log.Count("below the first skill level"), 1);
}

TEST(HOSettings, ReadFromDataCompletesGatesAndCapsSlots) {
    qmtest::LogCapture log;
    qmtest::QuietLog quiet;
    // Only Night is given, so reading has to add the nine other anomalies with a restriction of 0,
    // meaning open to everyone. Of the slot counts, 7 is cut to 5 and 3 stays.
    const auto read = Serialization::DeSerializeFromData<HOSettingsModel>(R"({
        "AnomaliesRestrictions": {"Night": 3},
        "LocLevels": {"LocLevels": [{"Level": 1, "SlotsCount": 7}, {"Level": 2, "SlotsCount": 3}]}
    })");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AnomaliesRestrictions.size(), 10u);
    for (const A a : HOConstructor::AllAnomalies)
        EXPECT_EQ(read->AnomalyRestriction(a), a == A::Night ? 3 : 0) << HOConstructor::Name(a);
    EXPECT_EQ(read->LocLevels->GetCurrentLocationLevel(1)->SlotsCount, 5);
    EXPECT_EQ(read->LocLevels->GetCurrentLocationLevel(2)->SlotsCount, 3);
    // A location level that isn't listed gives an empty result, not the nearest one.
    EXPECT_FALSE(read->LocLevels->GetCurrentLocationLevel(4));
    EXPECT_TRUE(log.Contains("asks 7 reward slots"));
    EXPECT_EQ(read->HowMuchShuffleCost, 25) << "a missing member keeps its default";
    EXPECT_FLOAT_EQ(read->ModeConstructorSettings->Diff, 0.1f);
}

TEST(ModeGeneration, DifferencesNeedTheirStars) {
    auto settings = Settings();
    settings->DiffModeRestriction = 2;
    const auto& weights = *settings->ModeConstructorSettings;
    for (const int stars : {1, 2}) {
        // 0.55: between Classic 0.5 and Classic + Diff 0.6. Then no picture, no text anomaly, no anomaly.
        Draws draws = stars == 2 ? Draws{0.55f, 0.9f} : Draws{0.55f, 0.9f, 0.9f, 0.9f};
        // With 2 stars, 0.55 picks differences, and only the anomaly draw follows. With 1 star the
        // same draw ends in Classic, which goes on to ask for picture, text anomaly and anomaly,
        // four draws in all.
        const auto mode = weights.GenerateHO(Level(0, 6, stars), draws.Fn());
        EXPECT_EQ(mode->Contains(SM::HODiffGame), stars == 2) << stars;
        EXPECT_EQ(mode->Contains(SM::HOClassicGame), stars == 1) << stars;
        EXPECT_EQ(draws.Left(), 0u) << stars;
    }
}

TEST(ModeGeneration, OfferedCandidates) {
    auto settings = Settings();
    auto& weights = *settings->ModeConstructorSettings;

    // Differences: Night 0.5, Mirror 0.5, NightMirror 0.5 -> a draw at 0.99 of 1.5 picks NightMirror; no fog.
    Draws diff{0.55f, 0.1f, 0.99f};
    // The draws are mode, anomaly yes, and pick. The pick is 0.99 * 1.5 = 1.485, past the first
    // two candidates, which end at 0.5 and 1.0. A combined candidate is added as two separate
    // modifiers.
    auto mode = weights.GenerateHO(Level(0, 6, 5), diff.Fn());
    EXPECT_EQ(mode->SceneModifiers(), (std::vector<SM>{SM::HODiffGame, SM::HONightGame, SM::HOMirrorGame}));

    // Classic: the last of five candidates is MirrorFog.
    Draws classic{0.1f, 0.9f, 0.9f, 0.1f, 0.99f};
    // Classic, no picture, no text anomaly, then an anomaly; the fifth draw makes the pick.
    mode = weights.GenerateHO(Level(0, 6, 5), classic.Fn());
    EXPECT_EQ(mode->SceneModifiers(), (std::vector<SM>{SM::HOClassicGame, SM::HOMirrorGame, SM::HOWanderingFogGame}));

    // Night gated at 3 stars: at 2 stars only Mirror, Fog and MirrorFog are offered; 0.1 of 1.5 is Mirror.
    settings->AnomaliesRestrictions[A::Night] = 3;
    Draws gated{0.1f, 0.9f, 0.9f, 0.1f, 0.1f};
    // The gate on Night also removes the combination that contains it. The pick is 0.1 * 1.5 =
    // 0.15, inside the first candidate's 0.5.
    mode = weights.GenerateHO(Level(0, 6, 2), gated.Fn());
    EXPECT_EQ(mode->SceneModifiers(), (std::vector<SM>{SM::HOClassicGame, SM::HOMirrorGame}));

    // Text anomaly pick: TextMix, TextCrazy, TextRightLeft, TextUpDown, TextOneWord; 0.5 of 2.5 is TextRightLeft.
    Draws text{0.1f, 0.9f, 0.1f, 0.5f, 0.9f};
    // The third draw now accepts a text anomaly and the fourth picks it: 1.25 lies between 1.0 and
    // 1.5, the third candidate's share. The last draw declines a scene anomaly.
    mode = weights.GenerateHO(Level(0, 6, 5), text.Fn());
    EXPECT_EQ(mode->GUIModifiers(), std::vector<GM>{GM::TextRightLeft});

    // Every offered weight 0: the anomaly draw succeeds and adds nothing.
    weights.Mirror = weights.Fog = weights.MirrorFog = 0.f;
    Draws zero{0.1f, 0.1f, 0.1f, 0.5f};
    // Picture mode skips the text anomaly question, so the third draw already accepts the scene
    // anomaly. The fourth is spent on the pick even though the weights sum to 0. Night is still
    // gated here.
    mode = weights.GenerateHO(Level(0, 6, 2), zero.Fn());
    EXPECT_EQ(mode->SceneModifiers(), std::vector<SM>{SM::HOClassicGame});
    EXPECT_EQ(mode->GUIModifiers(), std::vector<GM>{GM::PictureMode});
    EXPECT_EQ(zero.Left(), 0u);
}

TEST(ModeGeneration, ModifyHOBeforeAPlay) {
    auto settings = Settings();
    settings->DiffModeRestriction = 3;
    settings->PictureModeRestriction = 2;
    const auto& weights = *settings->ModeConstructorSettings;
    const auto& none = PlayerInfoModifiers::empty();

    auto saved = SettingsModeOf({SM::HODiffGame, SM::HONightGame}, {GM::TextDiffMode});
    // Two stars are below the 3 that differences need, so the scene falls back to Classic and the
    // list to plain text, while Night, which has no restriction, is kept. This rewrite goes into a
    // new object.
    auto played = weights.ModifyHO(saved, none, *settings, Level(0, 6, 2));
    EXPECT_EQ(played->SceneModifiers(), (std::vector<SM>{SM::HOClassicGame, SM::HONightGame}));
    EXPECT_EQ(played->GUIModifiers(), std::vector<GM>{GM::TextMode});
    EXPECT_EQ(saved->SceneModifiers(), (std::vector<SM>{SM::HODiffGame, SM::HONightGame})) << "saved stays";

    saved = SettingsModeOf({SM::HOClassicGame, SM::HOMirrorGame}, {GM::PictureMode});
    // One star is below the 2 that picture mode needs, so the list turns to plain text. Mirror is
    // not restricted yet and stays.
    played = weights.ModifyHO(saved, none, *settings, Level(0, 6, 1));
    EXPECT_EQ(played, saved) << "a parsed mode is changed in place";
    EXPECT_EQ(saved->GUIModifiers(), std::vector<GM>{GM::TextMode});

    // An anomaly above the player's stars leaves the play.
    settings->AnomaliesRestrictions[A::Mirror] = 4;
    saved = SettingsModeOf({SM::HOClassicGame, SM::HOMirrorGame}, {GM::TextMixMode});
    // The result is ignored because this change lands in saved itself. Mirror needs 4 stars and
    // the level has 3; the mixed text has no such gate and remains.
    weights.ModifyHO(saved, none, *settings, Level(0, 6, 3));
    EXPECT_EQ(saved->SceneModifiers(), std::vector<SM>{SM::HOClassicGame});
    EXPECT_EQ(saved->GUIModifiers(), std::vector<GM>{GM::TextMixMode});

    // No saved mode gives no mode back; nothing is generated in its place.
    EXPECT_FALSE(weights.ModifyHO(nullptr, none, *settings, Level(0, 6, 3)));
}

TEST(ModeGeneration, ModifiersAndTheSquirrelEvent) {
    auto settings = Settings();
    const auto& weights = *settings->ModeConstructorSettings;
    const auto saved = SettingsModeOf({SM::HOClassicGame, SM::HONightGame}, {GM::TextCrazyLetterMode});

    PlayerInfoModifiers silhouettes;
    silhouettes.AllHOIsInSilhuettesMode = true;
    auto played = weights.ModifyHO(saved, silhouettes, *settings, Level(0, 6, 3));
    // The silhouette modifier replaces the text list in a separate object, so the player's saved
    // mode isn't the one that is changed.
    EXPECT_NE(played, saved);
    EXPECT_EQ(played->GUIModifiers(), std::vector<GM>{GM::PictureMode});

    PlayerInfoModifiers plain;
    plain.AllHOWithoutAnomalies = true;
    // The hook is shared by the whole program, so its old value is kept and put back right after
    // the one call that needs it.
    const auto previous = LocationHooks::squirrelQuestActive;
    LocationHooks::squirrelQuestActive = [] { return true; };
    played = weights.ModifyHO(saved, plain, *settings, Level(0, 6, 3));
    LocationHooks::squirrelQuestActive = previous;
    // Here the saved mode is changed in place: it loses Night, and its crazy-letter list becomes
    // plain text.
    EXPECT_EQ(played, saved);
    EXPECT_EQ(saved->SceneModifiers(), std::vector<SM>{SM::HOClassicGame});
    EXPECT_EQ(saved->GUIModifiers(), (std::vector<GM>{GM::TextMode, GM::RedReward}))
        << "the red reward stays over the plain list";
}
