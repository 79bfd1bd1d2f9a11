#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/widgets/UIButton.h"
#include "platform/ui/input/UICamera.h"
#include "platform/ui/input/UIEventListener.h"
#include "platform/ui/layout/UIGrid.h"
#include "platform/ui/text/UILabel.h"
#include "platform/ui/widgets/UISlider.h"
#include "platform/ui/widgets/UISprite.h"

using namespace uitest;

namespace {

const char* kWindow = R"json({
  "name": "UI Root",
  "components": [
    {"type": "UIRoot", "scalingStyle": "Constrained", "manualWidth": 1280, "manualHeight": 720},
    {"type": "UIPanel"},
    {"type": "UICamera"}],
  "children": [
    {"name": "Atlas", "components": [{"type": "UIAtlas", "atlasName": "Common",
        "sprites": [{"name": "bg", "width": 64, "height": 32, "borderLeft": 8, "borderRight": 8}, {"name": "ok", "width": 20, "height": 20}]}]},
    {"name": "Window", "components": [{"type": "UIPanel", "alpha": 0.5, "depth": 1, "clipping": "SoftClip", "clipRegion": [0, 0, 400, 300]}],
     "children": [
       {"name": "Back", "components": [{"type": "UISprite", "atlas": "Common", "sprite": "bg", "spriteType": "Sliced",
           "width": 400.5, "height": 300, "depth": -1,
           "leftAnchor": "..", "leftAbsolute": 10, "rightAnchor": "..", "rightRelative": 1, "rightAbsolute": -10}]},
       {"name": "OkButton", "position": [0, -100, 0], "components": [
           {"type": "UISprite", "atlas": "Common", "sprite": "ok", "width": 120, "height": 40, "color": "#80FF80"},
           {"type": "UIButton", "tweenTarget": ".", "pressed": [0.5, 0.5, 0.5, 1], "pressedSprite": "ok_down"},
           {"type": "UIEventListener"}],
        "children": [{"name": "Caption", "components": [{"type": "UILabel", "text": "OK", "fontSize": 24, "overflow": "ResizeFreely"}]}]},
       {"name": "List", "position": [-150, 100, 0], "components": [{"type": "UIGrid", "arrangement": "Vertical", "cellHeight": 30, "sorting": "Alphabetic"}],
        "children": [{"name": "b"}, {"name": "a"}, {"name": "c", "active": false, "position": [5, 5, 0]}]},
       {"name": "Volume", "components": [{"type": "UISlider", "value": 0.3, "numberOfSteps": 5, "foreground": "Fill"}],
        "children": [{"name": "Fill", "components": [{"type": "UISprite", "spriteType": "Filled", "fillDirection": "Horizontal"}]}]}
     ]}
  ]})json";

class Templates : public qmtest::AppTest {
protected:
    Templates() { UICamera::ResetState(); }
    GameObject* Build(const std::string& json) {
        auto tpl = Resources::ParseTemplate(json, "ui-test");
        return tpl ? Resources::Instantiate(*tpl) : nullptr;
    }
    template <typename T>
    T* At(GameObject* root, const char* path) {
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
};

TEST_F(Templates, TheToolkitsComponentsAreRegisteredUnderTheirTemplateNames) {
    for (const char* name : {"UIRoot",
                             "UIPanel",
                             "UIWidget",
                             "UISprite",
                             "UILabel",
                             "UITexture",
                             "UIButton",
                             "UIButtonColor",
                             "UIToggle",
                             "UISlider",
                             "UIProgressBar",
                             "UIScrollBar",
                             "UIInput",
                             "UIScrollView",
                             "UIDragScrollView",
                             "UIGrid",
                             "UITable",
                             "UIEventListener",
                             "UICamera",
                             "UIAtlas",
                             "UIAnchor",
                             "UIDragDropItem",
                             "UIDragDropContainer",
                             "UIDragDropRoot",
                             "SpringPanel"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
}

TEST_F(Templates, ASmallWindowIsBuiltWithItsFieldsAndReferences) {
    GameObject* root = Build(kWindow);
    ASSERT_TRUE(root);
    auto* uiRoot = root->GetComponent<UIRoot>();
    ASSERT_TRUE(uiRoot);
    EXPECT_EQ(uiRoot->activeHeight(), 720);

    auto* window = At<UIPanel>(root, "Window");
    ASSERT_TRUE(window);
    EXPECT_FLOAT_EQ(window->alpha(), 0.5f);
    EXPECT_EQ(window->depth(), 1);
    EXPECT_EQ(window->clipping, UIPanel::Clipping::SoftClip);
    EXPECT_EQ(window->baseClipRegion(), (Vector4{0, 0, 400, 300}));

    auto* back = At<UISprite>(root, "Window/Back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 400);  // 400.5 to the even neighbour
    EXPECT_EQ(back->type(), UIBasicSprite::Type::Sliced);
    EXPECT_EQ(back->minWidth(), 16);
    ASSERT_TRUE(back->GetAtlasSprite());
    EXPECT_EQ(back->GetAtlasSprite()->width, 64);

    auto* caption = At<UILabel>(root, "Window/OkButton/Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->width(), 24);
    EXPECT_FLOAT_EQ(caption->finalAlpha(), 0.5f);

    auto* button = At<UIButton>(root, "Window/OkButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->target(), button->gameObject());
    EXPECT_EQ(button->pressed, (Color{0.5f, 0.5f, 0.5f, 1}));
    int clicks = 0, heard = 0;
    button->onClick.Add([&] { ++clicks; });
    UIEventListener::Get(button->gameObject())->onClick.Add([&](GameObject*) { ++heard; });

    Frames(1);  // Start: anchors, grid layout, slider display
    EXPECT_EQ(back->width(), 380);
    EXPECT_EQ(back->transform()->localPosition().x, 0.f);
    auto* grid = At<UIGrid>(root, "Window/List");
    ASSERT_TRUE(grid);
    EXPECT_EQ(root->transform()->Find("Window/List/a")->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(root->transform()->Find("Window/List/b")->localPosition(), (Vector3{0, -30, 0}));
    EXPECT_EQ(root->transform()->Find("Window/List/c")->localPosition(), (Vector3{5, 5, 0}));
    auto* slider = At<UISlider>(root, "Window/Volume");
    ASSERT_TRUE(slider);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(At<UISprite>(root, "Window/Volume/Fill")->fillAmount(), 0.25f);

    UICamera::Press(button->gameObject());
    EXPECT_EQ(back->spriteName(), "bg");
    EXPECT_EQ(At<UISprite>(root, "Window/OkButton")->spriteName(), "ok_down");
    UICamera::Release(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(heard, 1);
}

TEST_F(Templates, CopiesKeepTheFieldsAndPointAtTheirOwnObjects) {
    GameObject* root = Build(kWindow);
    ASSERT_TRUE(root);
    GameObject* original = root->transform()->Find("Window/OkButton")->gameObject();
    GameObject* copy = GameObject::Instantiate(original, original->transform()->parent());
    ASSERT_TRUE(copy);
    auto* button = copy->GetComponent<UIButton>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->target(), copy);
    EXPECT_EQ(button->pressedSprite, "ok_down");
    auto* sprite = copy->GetComponent<UISprite>();
    EXPECT_EQ(sprite->width(), 120);
    EXPECT_EQ(sprite->spriteName(), "ok");
    EXPECT_NEAR(sprite->color().r, 128 / 255.f, 1e-6);
    auto* caption = copy->transform()->Find("Caption")->gameObject()->GetComponent<UILabel>();
    EXPECT_EQ(caption->text(), "OK");
    EXPECT_EQ(caption->overflowMethod(), UILabel::Overflow::ResizeFreely);

    // A reference to a sibling is written as a path and found again from the copy.
    GameObject* volume = root->transform()->Find("Window/Volume")->gameObject();
    GameObject* volumeCopy = GameObject::Instantiate(volume, volume->transform()->parent());
    auto* slider = volumeCopy->GetComponent<UISlider>();
    ASSERT_TRUE(slider->foregroundWidget.Get(slider));
    EXPECT_EQ(slider->foregroundWidget.Get(slider)->gameObject()->transform()->parent(), volumeCopy->transform());
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(Templates, BadFieldValuesAreRefusedWithTheirName) {
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"name": "W", "components": [{"type": "UIWidget", "width": "wide"}]})", "Path 'width'"},
        {R"({"name": "P", "components": [{"type": "UIPanel", "clipping": "Sideways"}]})", "Path 'clipping'"},
        {R"({"name": "P", "components": [{"type": "UIPanel", "clipRegion": [1, 2]}]})", "Path 'clipRegion'"},
        {R"({"name": "C", "components": [{"type": "UIButton", "hover": "#12345"}]})", "Path 'hover'"},
        {R"({"name": "A", "components": [{"type": "UIAtlas", "sprites": [{"name": "x", "width": -4}]}]})",
         "'width' must be"},
        {R"({"name": "G", "components": [{"type": "UIGrid", "maxPerLine": 1e12}]})", "Path 'maxPerLine'"},
        {R"({"name": "P", "components": [{"type": "UIPanel", "clipping": 9}]})", "Path 'clipping'"},
        {R"({"name": "W", "components": [{"type": "UIWidget", "pivot": "Middle"}]})", "Path 'pivot'"},
        {R"({"name": "W", "components": [{"type": "UIWidget", "leftAnchor": 3}]})", "Path 'leftAnchor'"},
        {R"({"name": "S", "components": [{"type": "UIScrollBar", "foreground": ["Fill"]}]})", "Path 'foreground'"},
    };
    for (const Case& c : cases) {
        log_.Clear();
        EXPECT_EQ(Build(c.json), nullptr) << c.json;
        EXPECT_TRUE(log_.Contains(c.message)) << c.json;
    }
}

}  // namespace

namespace {
// A component configured only through its description, one of its fields a reference by path.
class PointsAtSomething : public Behaviour {
public:
    ObjectRef<UISprite> target;
    int weight = 0;
    static void Describe(engine::Schema<PointsAtSomething>& s) {
        s.Field("target", &PointsAtSomething::target).Field("weight", &PointsAtSomething::weight);
    }
};
QM_COMPONENT(PointsAtSomething, "Test.PointsAtSomething");
}  // namespace

TEST_F(Templates, AReferenceByPathIsAFieldOfTheDescription) {
    GameObject* root = Build(R"({"name": "R", "components": [{"type": "Test.PointsAtSomething", "target": "Child/Icon",
        "weight": 3}], "children": [{"name": "Child", "children": [{"name": "Icon", "components": [{"type": "UISprite"}]}]}]})");
    ASSERT_TRUE(root);
    auto* p = root->GetComponent<PointsAtSomething>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->weight, 3);
    EXPECT_EQ(p->target.Get(p), At<UISprite>(root, "Child/Icon"));
    EXPECT_EQ(Build(R"({"name": "Bad", "components": [{"type": "Test.PointsAtSomething", "target": 5}]})"), nullptr);

    // A path that leads nowhere builds, and the reference stays empty.
    GameObject* lost = Build(R"({"name": "L", "components": [{"type": "Test.PointsAtSomething", "target": "Gone"}]})");
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->GetComponent<PointsAtSomething>()->target.Get(lost->GetComponent<PointsAtSomething>()), nullptr);
}

TEST_F(Templates, ACopyFollowsAReferenceSetInCode) {
    GameObject* root = Build(R"({"name": "R", "components": [{"type": "Test.PointsAtSomething"}],
        "children": [{"name": "Icon", "components": [{"type": "UISprite"}]}]})");
    ASSERT_TRUE(root);
    auto* p = root->GetComponent<PointsAtSomething>();
    p->target.Set(At<UISprite>(root, "Icon"));
    GameObject* copy = GameObject::Instantiate(root, nullptr);
    auto* q = copy->GetComponent<PointsAtSomething>();
    ASSERT_TRUE(q->target.Get(q));
    EXPECT_EQ(q->target.Get(q), At<UISprite>(copy, "Icon"));  // the copy's own icon, not the original's
}
