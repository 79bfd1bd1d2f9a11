/*
 * Checks the rules by which a game composition keeps its scene and interface modifiers in
 * agreement. A game holds one shared mode object; adding or removing anomalies and calling
 * Validate change that object in place, so the tests read results from the mode itself. Parse goes
 * the other way and picks the composition that fits an existing mode. The order of additions
 * matters, as a later modifier can replace or drop an earlier one.
 */
#include <gtest/gtest.h>

#include "ho/HOConstructor.h"

namespace {

using A = HOConstructor::Anomaly;
using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;
using Scene = std::vector<SM>;
using Gui = std::vector<GM>;

// Adds the modifiers in the given order without a game in between, so lists that contradict each
// other can be built for Validate to sort out.
std::shared_ptr<SceneAndGUIModifier> ModeOf(const Scene& scene, const Gui& gui) {
    auto mode = std::make_shared<SceneAndGUIModifier>();
    for (const SM m : scene) mode->Add(m);
    for (const GM m : gui) mode->Add(m);
    return mode;
}

}  // namespace

TEST(PlayModeComposition, ClassicAnomaliesReplaceOrJoinTheList) {
    auto game = HOConstructor::CreateClassicGame();
    // A reference to the game's own mode, so every later check sees what the calls have changed
    // since. It is good only while the game lives.
    const auto& mode = *game->SceneAndGUIModifiers();
    EXPECT_EQ(mode.SceneModifiers(), Scene{SM::HOClassicGame});
    EXPECT_EQ(mode.GUIModifiers(), Gui{GM::TextMode});

    // A text anomaly takes the place of the plain list and does not stand beside it, while the red
    // reward below is appended to whatever list is there.
    game->AddAnomaly(A::TextMix);
    EXPECT_EQ(mode.GUIModifiers(), Gui{GM::TextMixMode});
    game->AddAnomaly(A::RedReward);
    EXPECT_EQ(mode.GUIModifiers(), (Gui{GM::TextMixMode, GM::RedReward}));
    game->AddAnomaly(A::TextCrazy);
    EXPECT_EQ(mode.GUIModifiers(), Gui{GM::TextCrazyLetterMode}) << "a text anomaly drops the red reward";

    // Of the two anomalies added here only Night gets through, as it belongs to the scene. Setting
    // the picture mode also removes the crazy letters.
    game->SetPictureMode().AddAnomaly(A::TextMix).AddAnomaly(A::Night);
    EXPECT_EQ(mode.GUIModifiers(), Gui{GM::PictureMode}) << "pictures take no text anomaly";
    EXPECT_EQ(mode.SceneModifiers(), (Scene{SM::HOClassicGame, SM::HONightGame}));
}

TEST(PlayModeComposition, Validate) {
    struct Case {
        const char* label;
        std::shared_ptr<HOConstructor::Game> game;
        Scene scene;
        Gui gui;
        Scene wantScene;
        Gui wantGui;
        // The expected result of Validate, which does not say whether the mode was left alone. A
        // lone red reward gains TextMode and still gives true, while an empty list gains the same
        // TextMode and gives false.
        bool consistent;
    };
    // These hold the factory functions, so each row below makes a game of its own and no row sees
    // another's changes.
    const auto classic = HOConstructor::CreateClassicGame;
    const auto diff = HOConstructor::CreateDiffGame;
    const auto morph = HOConstructor::CreateMorphGame;
    const Case cases[] = {
        {"red reward alone gets the plain list",
         classic(),
         {SM::HOClassicGame},
         {GM::RedReward},
         {SM::HOClassicGame},
         {GM::TextMode, GM::RedReward},
         true},
        {"red reward first moves to the end",
         classic(),
         {SM::HOClassicGame},
         {GM::RedReward, GM::TextMixMode},
         {SM::HOClassicGame},
         {GM::TextMixMode, GM::RedReward},
         false},
        {"night under fog goes",
         classic(),
         {SM::HOClassicGame, SM::HONightGame, SM::HOWanderingFogGame},
         {GM::TextMode},
         {SM::HOClassicGame, SM::HOWanderingFogGame},
         {GM::TextMode},
         true},
        {"a text anomaly beside the plain list",
         classic(),
         {SM::HOClassicGame},
         {GM::TextMode, GM::TextUpDown},
         {SM::HOClassicGame},
         {GM::TextMode},
         false},
        {"pictures with text",
         classic(),
         {SM::HOClassicGame},
         {GM::PictureMode, GM::TextMixMode},
         {SM::HOClassicGame},
         {GM::PictureMode},
         false},
        {"empty list", classic(), {SM::HOClassicGame}, {}, {SM::HOClassicGame}, {GM::TextMode}, false},
        {"three list anomalies with red",
         classic(),
         {SM::HOClassicGame},
         {GM::TextMode, GM::TextMixMode, GM::TextUpDown, GM::RedReward},
         {SM::HOClassicGame},
         {GM::TextMode, GM::RedReward},
         false},
        {"not classic at all", classic(), {SM::HODiffGame}, {GM::RedReward}, {SM::HODiffGame}, {GM::RedReward}, false},
        {"differences drop fog and red, keep night and mirror",
         diff(),
         {SM::HODiffGame, SM::HONightGame, SM::HOMirrorGame, SM::HOWanderingFogGame},
         {GM::TextDiffMode, GM::RedReward, GM::TextMixMode},
         {SM::HODiffGame, SM::HONightGame, SM::HOMirrorGame},
         {GM::TextDiffMode},
         true},
        {"differences without their list", diff(), {SM::HODiffGame}, {GM::TextMode}, {SM::HODiffGame}, {}, false},
        {"morph drops night",
         morph(),
         {SM::HOMorphGame, SM::HONightGame, SM::HOMirrorGame},
         {GM::TextMorphMode, GM::PictureMode},
         {SM::HOMorphGame, SM::HOMirrorGame},
         {GM::TextMorphMode},
         true},
    };
    for (const Case& c : cases) {
        auto mode = ModeOf(c.scene, c.gui);
        // The game now works on this mode and no longer on the one it was created with, so the
        // repaired lists are read from here after Validate.
        c.game->SetSceneAndGUIModifiers(mode);
        EXPECT_EQ(c.game->Validate(), c.consistent) << c.label;
        EXPECT_EQ(mode->SceneModifiers(), c.wantScene) << c.label;
        EXPECT_EQ(mode->GUIModifiers(), c.wantGui) << c.label;
    }
}

TEST(PlayModeComposition, ParseWrapsTheModeItself) {
    auto both = ModeOf({SM::HODiffGame, SM::HOClassicGame}, {GM::TextMode});
    auto game = HOConstructor::Parse(both);
    ASSERT_TRUE(game);
    EXPECT_TRUE(dynamic_cast<HOConstructor::ClassicGame*>(game.get())) << "classic wins over differences";
    // The game must hold the same object and not an equal copy; the mirror added below is
    // therefore visible through the caller's pointer.
    EXPECT_EQ(game->SceneAndGUIModifiers(), both);
    EXPECT_EQ(both->GUIModifiers(), Gui{GM::TextMode}) << "the composition's own fresh mode is dropped";
    game->AddAnomaly(A::Mirror);
    EXPECT_TRUE(both->Contains(SM::HOMirrorGame));

    // The scene modifier alone decides the type, so an empty interface list is enough for a morph
    // game.
    EXPECT_TRUE(dynamic_cast<HOConstructor::MorphGame*>(HOConstructor::Parse(ModeOf({SM::HOMorphGame}, {})).get()));
    // Night only modifies a game. Without a classic, differences or morph modifier there is
    // nothing to wrap, and the result is null.
    EXPECT_FALSE(HOConstructor::Parse(ModeOf({SM::HONightGame}, {GM::TextMode})));
    EXPECT_FALSE(HOConstructor::Parse(nullptr));
}

TEST(PlayModeComposition, SupportedAndPresentAnomalies) {
    auto game = HOConstructor::CreateClassicGame();
    EXPECT_EQ(game->GetSupportedAnomaly(),
              (std::vector<A>{A::Night, A::WanderingFog, A::Mirror, A::TextCrazy, A::TextMix, A::TextUpDown,
                              A::TextRightLeft, A::TextOneWord, A::RedReward}));
    game->AddAnomaly(A::Mirror).AddAnomaly(A::TextOneWord);
    // Mirror leaves the list because it is present. The one text anomaly takes all the other text
    // anomalies and the red reward with it, so two of the nine remain.
    EXPECT_EQ(game->GetSupportedAnomaly(), (std::vector<A>{A::Night, A::WanderingFog}));
    EXPECT_EQ(game->GetAllAnomalies(), (std::vector<A>{A::Mirror, A::TextOneWord}));
    EXPECT_TRUE(game->IsTextModeHere());
    game->RemoveAnomaly(A::TextOneWord);
    // Adding the anomaly had replaced TextMode, and removing it does not bring that back, so the
    // list stays empty until Validate runs.
    EXPECT_TRUE(game->SceneAndGUIModifiers()->GUIModifiers().empty()) << "Validate puts the list back";

    auto morph = HOConstructor::CreateMorphGame();
    morph->AddAnomaly(A::Mirror);
    // Night is not offered even though it is absent, which agrees with Validate dropping it from a
    // morph game.
    EXPECT_EQ(morph->GetSupportedAnomaly(), std::vector<A>{A::WanderingFog});
}
