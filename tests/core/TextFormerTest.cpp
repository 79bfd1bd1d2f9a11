/*
 * Checks TextFormer on two jobs: snapping local positions to whole units, and breaking text at its
 * dots to fit a width. The rounding tests need the app fixture because they create game objects;
 * the line tests pass in their own text measure, so expected widths follow from character counts
 * and need no font.
 */
#include <gtest/gtest.h>

#include "core/TextFormer.h"
#include "platform/engine/GameObject.h"
#include "support/TestSupport.h"

namespace {
class TextFormerRound : public qmtest::AppTest {};

// Ten units per character.
float TenPerChar(const std::string& s) { return static_cast<float>(s.size()) * 10.f; }

std::string Break(const std::string& text, float width) {
    return TextFormer::BreakDottedText(text, width, TenPerChar, "Label", "MainFont");
}
}  // namespace

TEST_F(TextFormerRound, LocalXAndYGoToWholeUnitsHalvesToEven) {
    auto* go = engine::GameObject::Create("Row");
    // A tie goes to the even neighbour, so 2.5 gives 2 and -3.5 gives -4; z keeps its 1.5 because
    // the second argument of Round is not set to true here.
    go->transform()->SetLocalPosition({2.5f, -3.5f, 1.5f});
    TextFormer::Round(go);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{2, -4, 1.5f}));
    go->transform()->SetLocalPosition({0.49f, 1.51f, 2.5f});
    TextFormer::Round(go->transform(), true);
    EXPECT_EQ(go->transform()->localPosition(), (engine::Vector3{0, 2, 2}));
    TextFormer::Round(static_cast<engine::Transform*>(nullptr));
    TextFormer::Round(static_cast<engine::GameObject*>(nullptr));
}

TEST_F(TextFormerRound, MakeRoundTreatsEveryTransformOfTheList) {
    auto* parent = engine::GameObject::Create("Grid");
    auto* a = engine::GameObject::Create("A", parent->transform());
    auto* b = engine::GameObject::Create("B", parent->transform());
    parent->transform()->SetLocalPosition({10.3f, 0, 0});
    a->transform()->SetLocalPosition({0.5f, 12.7f, 0});
    b->transform()->SetLocalPosition({1.5f, -0.2f, 0});
    // The null entry is passed over, and the parent, absent from the list, keeps 10.3.
    TextFormer::MakeRound({a->transform(), nullptr, b->transform()});
    EXPECT_EQ(a->transform()->localPosition(), (engine::Vector3{0, 13, 0}));
    EXPECT_EQ(b->transform()->localPosition(), (engine::Vector3{2, 0, 0}));
    EXPECT_FLOAT_EQ(parent->transform()->localPosition().x, 10.3f);
}

TEST(TextFormerLines, DottedTextFillsLinesThatFit) {
    struct Case {
        const char* text;
        float width;
        const char* expected;
    };
    // The dot that ends a line is not counted: "aa.bb." measures 60 yet stays on one line at width
    // 50, since "aa.bb" is exactly 50.
    const Case cases[] = {
        {"no dots here", 200, "no dots here"},
        {"aa.bb.cc", 80, "aa.bb.cc"},
        {"aa.bb.cc", 50, "aa.bb.\ncc"},
        {"aa.bb.cc", 30, "aa.\nbb.\ncc"},
        {"aa.bb.", 50, "aa.bb."},
        {"", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Break(c.text, c.width), c.expected) << c.text << " in " << c.width;
}

TEST(TextFormerLines, AWordWiderThanTheBoxIsDroppedWithAnError) {
    qmtest::LogCapture log;
    EXPECT_EQ(Break("aa.bbbbbbbbbb.cc", 40), "aa.\ncc");
    EXPECT_TRUE(log.Contains("Object: Label Word: bbbbbbbbbbis a very big! Please change word or change font : MainFont"));
    log.Clear();
    // Without dots the text is a single word of 180 units, so nothing of it is left.
    EXPECT_EQ(Break("a single long text", 50), "");
    EXPECT_EQ(log.Count("is a very big!"), 1);
}
