/*
 * Checks how quick finds raise the score: points are multiplied by a factor read from a bonus bar,
 * then the bar rises by 20, up to 100, and drains as frames pass. A find made before the bar is
 * empty adds the time it still had to the new drain time. The same rules are checked for object
 * finds through HOScoreLayer and for direct AddScore calls on a plain ScoreLayer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ho/game/HOScoreLayer.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

namespace {

// Frames of a quarter second keep every bar value exact. Without a mounted location the layer uses the
// settings' defaults: 5 points per object and a 2 s bonus time.
class ScoreLayerTest : public qmtest::AppTest {
protected:
    ScoreLayerTest() {
        layer.InitHolder(engine::GameObject::Create("Activator"));
        layer.OnScoreChanged.Add([this](std::string text) { scores.push_back(std::move(text)); });
    }
    // Turns seconds into frames of 0.25 s, so Run(3.f) is 12 frames; a fraction below a quarter
    // second is cut off.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 4), 0.25f); }
    void Find() { layer.HandleOnScoreChanged(nullptr); }

    HOScoreLayer layer;
    std::vector<std::string> scores;
};

}  // namespace

TEST_F(ScoreLayerTest, QuickFindsRaiseTheMultiplierUpToSix) {
    // The factor is read before the bar rises: at 0, 20, 40, 60 and 80 it is 1 to 5, so the finds
    // add 5, 10, 15, 20 and 25.
    for (int i = 0; i < 5; ++i) Find();
    EXPECT_EQ(scores, (std::vector<std::string>{"5", "15", "30", "50", "75"}));
    EXPECT_EQ(layer.CurrentBonusValue(), 100.f);
    Run(0.25f);  // the bar runs down, still above 80
    EXPECT_GT(layer.CurrentBonusValue(), 80.f);
    Find();
    EXPECT_EQ(scores.back(), "105");
    EXPECT_EQ(layer.CurrentBonusValue(), 100.f);
}

TEST_F(ScoreLayerTest, AFindCarriesTheTimeTheBarStillHad) {
    Find();
    Find();
    ASSERT_EQ(layer.CurrentBonusValue(), 40.f);
    Find();  // at 40: up to 60, down over 2 s + 4 s carried
    EXPECT_EQ(layer.CurrentBonusValue(), 60.f);
    // 60 over 6 s is 10 per second, so 3 s leave 30 and 3 s more empty the bar.
    Run(3.f);
    EXPECT_FLOAT_EQ(layer.CurrentBonusValue(), 30.f);
    Run(3.f);
    EXPECT_EQ(layer.CurrentBonusValue(), 0.f);
    EXPECT_EQ(layer.Bonus(), 1);

    scores.clear();
    // The three finds made 5 + 10 + 15 = 30; this one counts at factor 1 and gives 35.
    Find();  // after the bar ran empty: once
    EXPECT_EQ(scores, (std::vector<std::string>{"35"}));
}

TEST_F(ScoreLayerTest, StopFadingFreezesTheBar) {
    Find();
    Run(1.f);
    EXPECT_FLOAT_EQ(layer.CurrentBonusValue(), 10.f);
    layer.StopFading();
    Run(3.f);
    EXPECT_FLOAT_EQ(layer.CurrentBonusValue(), 10.f);
    EXPECT_EQ(layer.Bonus(), 2);
}

TEST_F(ScoreLayerTest, MultiplierStepsAndScoreText) {
    struct Case {
        float bar;
        int bonus;
    };
    // The values sit on both sides of the steps: a multiple of 20 still belongs to the lower step,
    // so 20 gives 2 and 20.5 gives 3. Only an empty bar gives 1.
    for (const Case& c :
         {Case{0, 1}, Case{0.5f, 2}, Case{20, 2}, Case{20.5f, 3}, Case{80, 5}, Case{81, 6}, Case{100, 6}}) {
        layer.SetCurrentBonusValue(c.bar);
        EXPECT_EQ(layer.Bonus(), c.bonus) << c.bar;
    }
    EXPECT_EQ(ScoreLayer::ScoreText(120.f), "120");
    EXPECT_EQ(ScoreLayer::ScoreText(12.5f), "12.5");
}

TEST_F(ScoreLayerTest, MiniGameScoringUsesItsOwnBonusTime) {
    ScoreLayer mini;
    std::vector<std::string> texts;
    mini.OnScoreChanged.Add([&](std::string t) { texts.push_back(std::move(t)); });
    mini.AddScore(10.f, 1.f);
    mini.AddScore(10.f, 1.f);  // at 20: 1 s + 1 s carried
    EXPECT_EQ(texts, (std::vector<std::string>{"10", "30"}));
    EXPECT_EQ(mini.CurrentBonusValue(), 40.f);
    // The bar stands at 40 with 2 s to run, so one second takes it to 20. This layer was given no
    // holder and still drains with the frames.
    Run(1.f);
    EXPECT_FLOAT_EQ(mini.CurrentBonusValue(), 20.f);
    mini.StopFading();
    Run(1.f);
    EXPECT_FLOAT_EQ(mini.CurrentBonusValue(), 20.f);
}
