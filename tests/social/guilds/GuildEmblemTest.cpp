// The guild emblem: its stored form, the wrapping steps and the random emblem's two colours.
#include <gtest/gtest.h>

#include "core/text/Randomizer.h"
#include "social/guilds/GuildEmblem.h"
#include "support/TestSupport.h"

namespace {

// Each test gets a fresh emblem and a listener that copies every emblem it announces into drawn,
// so a test can count the redraws as well as read the data. The constructor runs no frame, so
// drawn is still empty when a test begins.
class GuildEmblemTest : public qmtest::AppTest {
protected:
    GuildEmblemTest() {
        auto* go = engine::GameObject::Create("Emblem");
        emblem = go->AddComponent<GuildEmblem>();
        updates = emblem->OnUpdateView.Add([this](const GuildEmblemData& d) { drawn.push_back(d); });
    }
    GuildEmblem* emblem = nullptr;
    std::vector<GuildEmblemData> drawn;
    engine::Connection updates{};
};

TEST_F(GuildEmblemTest, ARecordOfOnlyTheShieldKeepsTheOtherDefaultsAndNamesItsSprites) {
    emblem->LoadFromJson(R"({"Background": 4})");
    // The 4 comes from the text and the rest are defaults. One of them is 1, so a load that zeroed
    // the missing members would fail here.
    const GuildEmblemData want{4, 0, 0, 1, 0};
    EXPECT_EQ(emblem->Data(), want);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.back(), want);
    // Sprite numbers are one more than the index and padded to two digits: 4 gives 05, 9 gives 10
    // and 0 gives 01.
    EXPECT_EQ(GuildEmblem::GetBackgroundName(emblem->Data().Background), "GuildEmblemShield05");
    EXPECT_EQ(GuildEmblem::GetMaskName(emblem->Data().Background), "GuildEmblemMask05");
    EXPECT_EQ(GuildEmblem::GetFillPatternName(9), "GuildEmblemTexture10");
    EXPECT_EQ(GuildEmblem::GetLayer1Name(0), "GuildEmblemShape01");
}

TEST_F(GuildEmblemTest, EmptyOrUnreadableTextKeepsTheEmblemAndDrawsNothing) {
    // 7 is not the default, so a load that reset the emblem before failing would show.
    emblem->SetLayer1(7);
    drawn.clear();
    // Empty text, an array, an object cut short, a bare string, and a well-formed object whose
    // member has the wrong type: the last parses, so it must be turned down by the type of its
    // value.
    for (const char* text : {"", "[1, 2]", "{\"Background\": ", "\"text\"", "{\"Background\": \"four\"}"}) {
        emblem->LoadFromJson(text);
        EXPECT_EQ(emblem->Data().Layer1, 7) << text;
    }
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GuildEmblemTest, SavingWritesTheFiveMembersIndentedInOrderAndLoadsBackTheSame) {
    emblem->SetBackground(3);
    emblem->SetFillColor1(2);
    emblem->SetFillColor2(5);
    emblem->SetLayer1(9);
    const std::string text = emblem->SaveToJson();
    // FillPattern was not set above but is written all the same, with its default 0.
    EXPECT_EQ(text,
              "{\n  \"Background\": 3,\n  \"FillPattern\": 0,\n  \"FillColor1\": 2,\n  \"FillColor2\": 5,\n"
              "  \"Layer1\": 9\n}");
    // The second emblem starts from the defaults, so it can match only through what it read from
    // the text.
    auto* other = engine::GameObject::Create("Other")->AddComponent<GuildEmblem>();
    other->LoadFromJson(text);
    EXPECT_EQ(other->Data(), emblem->Data());
}

TEST_F(GuildEmblemTest, StepsWrapAroundTheirCounts) {
    using Set = void (GuildEmblem::*)(int);
    using Step = void (GuildEmblem::*)();
    // Each case puts one member at from with set, calls step once and looks at the same member
    // through read.
    struct StepCase {
        const char* name;
        Set set;
        Step step;
        int from, want;
        int (*read)(const GuildEmblemData&);
    };
    // The colours wrap at 7 and the other members at 10, so 6 steps on to 0 and 0 steps back to 6
    // or 9. The pattern's 4 to 5 is a plain step with no wrap.
    const StepCase cases[] = {
        {"NextColor1 from 6", &GuildEmblem::SetFillColor1, &GuildEmblem::NextColor1, 6, 0,
         [](const GuildEmblemData& d) { return d.FillColor1; }},
        {"PrevColor2 from 0", &GuildEmblem::SetFillColor2, &GuildEmblem::PrevColor2, 0, 6,
         [](const GuildEmblemData& d) { return d.FillColor2; }},
        {"PrevBackground from 0", &GuildEmblem::SetBackground, &GuildEmblem::PrevBackground, 0, 9,
         [](const GuildEmblemData& d) { return d.Background; }},
        {"NextBackground from 9", &GuildEmblem::SetBackground, &GuildEmblem::NextBackground, 9, 0,
         [](const GuildEmblemData& d) { return d.Background; }},
        {"NextFillPatern from 4", &GuildEmblem::SetFillPattern, &GuildEmblem::NextFillPatern, 4, 5,
         [](const GuildEmblemData& d) { return d.FillPattern; }},
        {"PrevLayer1 from 0", &GuildEmblem::SetLayer1, &GuildEmblem::PrevLayer1, 0, 9,
         [](const GuildEmblemData& d) { return d.Layer1; }},
    };
    GuildEmblem* e = emblem;
    for (const StepCase& c : cases) {
        (e->*c.set)(c.from);
        // Drops whatever the setter announced, so the count below is of the step alone.
        drawn.clear();
        (e->*c.step)();
        EXPECT_EQ(c.read(e->Data()), c.want) << c.name;
        EXPECT_EQ(drawn.size(), 1u) << c.name << " draws once";
    }
    // Steps may make the colours equal.
    emblem->SetFillColor1(0);
    // With the colours at 0 and 1, one step back brings the second to 0 as well. Steps leave this
    // to the player; the random emblem below must avoid it.
    emblem->SetFillColor2(1);
    emblem->PrevColor2();
    EXPECT_EQ(emblem->Data().FillColor1, emblem->Data().FillColor2);
}

TEST_F(GuildEmblemTest, RandomEmblemsStayInRangeAndNeverHaveEqualColours) {
    Randomizer::InitState(113);
    for (int i = 0; i < 1000; ++i) {
        const GuildEmblemData d = GuildEmblem::GenerateRandomData();
        ASSERT_NE(d.FillColor1, d.FillColor2) << i;
        // The bounds are exclusive and match the counts at which the steps wrap: 10 shapes of each
        // kind, 7 colours.
        for (const auto& [v, n] :
             {std::pair{d.Background, 10}, {d.FillPattern, 10}, {d.Layer1, 10}, {d.FillColor1, 7}, {d.FillColor2, 7}}) {
            ASSERT_GE(v, 0) << i;
            ASSERT_LT(v, n) << i;
        }
    }
}

TEST_F(GuildEmblemTest, StartingDrawsTheCurrentEmblemAndColoursHaveTheirDefaults) {
    // Nothing has been set or loaded, so the one drawing comes from the component's start in this
    // frame.
    Frames(1);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], GuildEmblemData{});
    ASSERT_EQ(emblem->Colors.size(), 7u);
    EXPECT_FLOAT_EQ(emblem->Colors[1].g, 0.5f);
    EXPECT_FLOAT_EQ(emblem->Colors[2].b, 4.f / 255.f);
}

}  // namespace
