/*
 * Checks how a row of stars turns a count into fills, glows and visible groups. Each test builds a
 * widget from generated JSON, either one flat row or several groups, calls one of its display
 * methods and reads the sprites back. Star numbers start at 1, while the generated parents are
 * named from P0, so star 1 is P0/Star.
 */
#include "ho_ui/windows/StarsWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/widgets/UISprite.h"
#include "support/TestSupport.h"

namespace {

// A widget of flat stars, or of groups (sizes given), each star a filled sprite under its own parent.
std::string WidgetJson(int flat, std::vector<int> groups) {
    std::string children, stars, glows, collections;
    // Runs on across the flat row and the groups, so that parent names stay unique and the shared
    // children list gets its commas right. Sizes {5, 5} give P0 to P4 in the first collection and
    // P5 to P9 in the second.
    int n = 0;
    auto star = [&](int i) {
        return R"({"name":"P)" + std::to_string(i) +
               R"(","children":[{"name":"Star","components":[{"type":"UISprite",)"
               R"("spriteType":"Filled","fillAmount":0}]},{"name":"Glow","active":false,"components":[]}]})";
    };
    for (int i = 0; i < flat; ++i, ++n) {
        children += (n ? "," : "") + star(n);
        stars += (i ? "," : "") + ("\"P" + std::to_string(n) + "/Star\"");
        glows += (i ? "," : "") + ("\"P" + std::to_string(n) + "/Glow\"");
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::string list;
        for (int j = 0; j < groups[g]; ++j, ++n) {
            children += (n ? "," : "") + star(n);
            list += (j ? "," : "") + ("\"P" + std::to_string(n) + "/Star\"");
        }
        collections += (g ? "," : "") + ("{\"List\":[" + list + "]}");
    }
    return R"({"name":"Stars","components":[{"type":"StarsWidget","Stars":[)" + stars + R"(],"Glows":[)" + glows +
           R"(],"StarsCollections":[)" + collections + R"(]}],"children":[)" + children + "]}";
}

class StarsWidgetTest : public qmtest::AppTest {
protected:
    StarsWidget* Make(int flat, std::vector<int> groups = {}) {
        tpl_ = engine::Resources::ParseTemplate(WidgetJson(flat, std::move(groups)), "test");
        auto* go = engine::Resources::Instantiate(*tpl_);
        return go ? go->GetComponent<StarsWidget>() : nullptr;
    }
    static std::vector<float> Fills(const StarsWidget& w) {
        std::vector<float> out;
        for (int i = 1; i <= w.OverallStarsCount(); ++i) out.push_back(w.StarFill(i));
        return out;
    }
    // Looks at the star's parent, because a whole group is hidden through the parents and not
    // through the sprites.
    static bool Shown(const StarsWidget& w, int star) {
        return w.Star(star)->transform()->parent()->gameObject()->activeSelf();
    }
    // For flat widgets only: WidgetJson lists no glows for groups, so the index would be out of
    // range there.
    static bool Glowing(const StarsWidget& w, int star) { return w.Glows[std::size_t(star - 1)].Get(&w)->activeSelf(); }
    std::shared_ptr<const engine::Template> tpl_;
};

}  // namespace

TEST_F(StarsWidgetTest, FlatRowFillsUpToTheCountAndSnapsTheLastStar) {
    auto* w = Make(5);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->OverallStarsCount(), 5);
    struct Case {
        int count;
        float last;
        std::vector<float> fills;
    };
    // The last star is either full or empty: 0.4 fills the third one completely and 0 leaves it
    // empty. With a count of 0 there is no last star, so its value of 1 has no effect.
    for (const Case& c : {Case{3, 0.4f, {1, 1, 1, 0, 0}}, Case{3, 0.f, {1, 1, 0, 0, 0}}, Case{0, 1.f, {0, 0, 0, 0, 0}},
                          Case{5, 1.f, {1, 1, 1, 1, 1}}}) {
        w->ShowStars(c.count, c.last);
        EXPECT_EQ(Fills(*w), c.fills) << c.count << " stars, last " << c.last;
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Glowing(*w, i), c.fills[std::size_t(i - 1)] >= 1) << i;
    }
    w->ShowStars(2);
    // The two stars shown just before make a wrongly accepted count visible, since the fills would
    // no longer be 1, 1, 0, 0, 0.
    w->ShowStars(6);  // more than the widget holds: nothing changes
    EXPECT_EQ(Fills(*w), (std::vector<float>{1, 1, 0, 0, 0}));
    w->SetStarValue(3, 0.25f, true);  // the complete window's animated fill is kept as given
    EXPECT_FLOAT_EQ(w->StarFill(3), 0.25f);
}

TEST_F(StarsWidgetTest, SetMaxStarsKeepsOneMoreThanTheCount) {
    auto* w = Make(5);
    w->SetMaxStars(2);
    // A maximum of 2 keeps P0 to P2 and switches off P3 and P4, while MaxStars still reports 2.
    EXPECT_EQ(w->Stars.size(), 3u);
    EXPECT_EQ(w->MaxStars(), 2);
    EXPECT_FALSE(w->transform()->Find("P3")->gameObject()->activeSelf());
    EXPECT_FALSE(w->transform()->Find("P4")->gameObject()->activeSelf());
    EXPECT_TRUE(w->transform()->Find("P2")->gameObject()->activeSelf());
}

TEST_F(StarsWidgetTest, GroupsShowOnlyTheGroupHoldingTheCount) {
    auto* w = Make(0, {5, 5});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->OverallStarsCount(), 10);
    // Seven falls into the second group, stars 6 to 10, where 6 and 7 are full; the first group is
    // hidden, not shown as complete.
    w->ShowStars(7);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(Shown(*w, i)) << i;
    for (int i = 6; i <= 10; ++i) {
        EXPECT_TRUE(Shown(*w, i)) << i;
        EXPECT_EQ(w->StarFill(i), i <= 7 ? 1.f : 0.f) << i;
    }
    w->ShowStars(0);  // the first group, all empty
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Shown(*w, i) && w->StarFill(i) == 0.f) << i;
    for (int i = 6; i <= 10; ++i) EXPECT_FALSE(Shown(*w, i)) << i;
}

TEST_F(StarsWidgetTest, AnimateCompleteBouncesTheStar) {
    auto* w = Make(5);
    auto* star = w->Star(5);
    w->AnimateComplete(5);
    w->AnimateComplete(0);  // nothing
    Frames(1, 0.05f);       // a tween starts moving on the next frame
    // These 0.2 seconds bring the star close to its peak; the eleven frames further down add 0.55
    // and let it settle back at 1.
    Frames(4, 0.05f);
    EXPECT_GT(star->transform()->localScale().x, 1.25f);  // near the top of the bounce
    EXPECT_LE(star->transform()->localScale().x, StarsWidget::BounceScale + 1e-3f);
    Frames(11, 0.05f);
    EXPECT_NEAR(star->transform()->localScale().x, 1.f, 1e-3);
    EXPECT_FLOAT_EQ(w->Star(4)->transform()->localScale().x, 1.f);
}
