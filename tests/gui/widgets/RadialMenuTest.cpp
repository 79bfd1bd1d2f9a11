/*
 * Checks where a radial menu puts its buttons, which events opening and closing raise with and
 * without animation, and how an arrow is placed from a centre and a mount. The menu tests build
 * their menu with Make, set its fields, then arrange or open it and read the buttons' positions
 * and alpha. Frames are stepped where the menu or arrow does its work over time.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gui/widgets/RadialMenu.h"
#include "platform/atlas/AtlasSprite.h"
#include "platform/engine/objects/GameObject.h"
#include "support/TestSupport.h"

using engine::AtlasSprite;
using engine::GameObject;

namespace {

class RadialMenuTest : public qmtest::AppTest {
protected:
    // Replaces the menu and root members, so a second call in one test leaves them, and AngleOf,
    // on the newest menu. Buttons enter Controls in index order, which the expected angles rely
    // on.
    RadialMenu* Make(int buttons) {
        GameObject* go = GameObject::Create("Menu");
        root = go->AddComponent<AtlasSprite>();
        menu = go->AddComponent<RadialMenu>();
        menu->root = root;
        for (int i = 0; i < buttons; ++i)
            menu->Controls.emplace_back(
                GameObject::Create("B" + std::to_string(i), go->transform())->AddComponent<AtlasSprite>());
        return menu;
    }
    // Clockwise angle from up of a button, in degrees (-180..180].
    float AngleOf(int i) const {
        // With x passed first, 0 degrees is up and positive angles turn to the right: (100, 0)
        // gives 90 and (-100, 0) gives -90.
        const auto p = menu->Controls[i]->transform()->localPosition();
        return std::atan2(p.x, p.y) * 180.f / 3.14159265f;
    }
    RadialMenu* menu = nullptr;
    AtlasSprite* root = nullptr;
};

TEST_F(RadialMenuTest, ButtonsSitOnTheArc) {
    struct Case {
        const char* label;
        int buttons;
        float start, open;
        std::vector<float> angles;
    };
    // An open arc has a button at both ends: 105 over three buttons steps by 105 / 2 = 52.5,
    // giving 37.5, 90 and 142.5. A full circle divides by the button count instead, 360 / 4 = 90,
    // or the last button would land on the first. A start of 0 comes out as 0.1, and 180.1 reads
    // back as -179.9 because of the range of atan2.
    for (const Case& c :
         {Case{"three over 105", 3, 37.5f, 105, {37.5f, 90, 142.5f}}, Case{"two over 60", 2, 60, 60, {60, 120}},
          Case{"one at start 0", 1, 0, 0, {0.1f}}, Case{"four over 360", 4, 0, 360, {0.1f, 90.1f, -179.9f, -89.9f}},
          Case{"negative arc", 2, 0, -90, {0.1f, -89.9f}}}) {
        Make(c.buttons);
        menu->startAngle = c.start;
        menu->openAngle = c.open;
        menu->radius = 100;
        menu->arrangeButtons();
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            EXPECT_NEAR(AngleOf(static_cast<int>(i)), c.angles[i], 1e-3) << c.label << " button " << i;
            const auto p = menu->Controls[i]->transform()->localPosition();
            EXPECT_NEAR(std::hypot(p.x, p.y), 100.f, 1e-3) << c.label;
        }
        GameObject::DestroyImmediate(menu->gameObject());
    }
}

TEST_F(RadialMenuTest, StartsInvisibleAndOpensAtOnceWithoutAnimation) {
    Make(2);
    // The buttons become transparent by the end of the menu's first frame, not when they are made.
    Frames(1);
    EXPECT_FLOAT_EQ(menu->Controls[0]->color().a, 0.f);
    int before = 0, opened = 0;
    menu->BeforeMenuOpened.Add([&](RadialMenu*) { ++before; });
    menu->MenuOpened.Add([&](RadialMenu*) { ++opened; });
    // With no animation flag set, both opening events arrive inside Open, so no frame is stepped
    // before the checks.
    menu->Open();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FLOAT_EQ(menu->Controls[1]->color().a, 1.f);
    int closed = 0;
    menu->MenuClosed.Add([&](RadialMenu*) { ++closed; });
    menu->SetIsOpen(false);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(menu->IsOpen());
    // No final arrangement on closing: the ring stays fully open for the listener to hide.
    EXPECT_FLOAT_EQ(menu->Controls[1]->color().a, 1.f);
}

TEST_F(RadialMenuTest, AnimatedOpeningIgnoresASecondOpenAndLastsAtLeastATenth) {
    Make(3);
    menu->animateOpacity = menu->animateRadius = true;
    // A length of 0 is raised to 0.1 s, which the frame counts below measure.
    menu->animationLength = 0;
    int before = 0, opened = 0;
    menu->BeforeMenuOpened.Add([&](RadialMenu*) { ++before; });
    menu->MenuOpened.Add([&](RadialMenu*) { ++opened; });
    menu->Open();
    Frames(1, 0.025f);
    // The opening is 0.025 s old here; Open and Toggle must neither restart it nor turn it round,
    // so BeforeMenuOpened is still counted once at the end.
    menu->Open();
    menu->Toggle();
    EXPECT_TRUE(menu->IsAnimating());
    const auto mid = menu->Controls[0]->transform()->localPosition();
    EXPECT_GT(std::hypot(mid.x, mid.y), 0.f);
    // The test sets no radius, so 200 is the menu's default and the buttons are still on their way
    // out to it.
    EXPECT_LT(std::hypot(mid.x, mid.y), 200.f);
    Frames(2, 0.025f);
    EXPECT_EQ(opened, 0) << "0.075 s of a 0.1 s opening";
    // Six frames in total make 0.15 s, well past the 0.1 s minimum.
    Frames(3, 0.025f);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(root->color().a, 1.f);
    const auto end = menu->Controls[0]->transform()->localPosition();
    EXPECT_NEAR(std::hypot(end.x, end.y), 200.f, 1e-3);
}

TEST_F(RadialMenuTest, DisabledMenuNeitherOpensNorCloses) {
    Make(1);
    menu->SetEnabled(false);
    menu->Open();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->IsAnimating());
}

TEST_F(RadialMenuTest, ArrowSitsBeyondTheMountOnTheCentreLine) {
    auto* centre = GameObject::Create("Centre");
    auto* mount = GameObject::Create("Mount");
    centre->transform()->SetPosition({0, 0, 0});
    mount->transform()->SetPosition({0, 10, 3});
    auto* arrow = GameObject::Create("Arrow")->AddComponent<RadialMenuArrow>();
    arrow->CenterTransform = centre->transform();
    arrow->MountTransform = mount->transform();
    // The mount is 10 above the centre, so 5 more along the same line gives y = 15. The arrow
    // takes the mount's z of 3 plus 0.01, and its 90 degree turn is the upward direction measured
    // from the x axis.
    arrow->MountDistance = 5;
    Frames(1);
    const auto p = arrow->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, 15, 1e-4);
    EXPECT_NEAR(p.z, 3.01f, 1e-4);
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 90.f, 1e-3);
}

}  // namespace
