/*
 * Checks when a tool button is switched off by the play's modes, how it then looks, and what a
 * press on it does. The mode is placed in the shared UniversalController before a button is built,
 * and the disabler compares it with its two lists and its flag. Two tests build a single magnet
 * button with chosen lists; the other opens a full play and clicks the flare button the HUD made
 * itself.
 */
#include <gtest/gtest.h>

#include "HUDSupport.h"
#include "gui/common/MessageBoxViewController.h"
#include "ho/tools/HOTimedHint.h"
#include "ho_ui/tools/HOFlareHint.h"
#include "ho_ui/hud/HOHintDisabler.h"
#include "ho_ui/tools/HOMagnetHint.h"
#include "platform/engine/resources/Resources.h"
#include "platform/ui/input/UIEventListener.h"

namespace {

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

class HOHintDisablerTest : public qmtest::HUDWorld {
protected:
    // Installs a fresh modifier object, so a call replaces the mode of the call before instead of
    // adding to it. Text mode is included unless the caller passes other display modifiers.
    static void PlayMode(std::initializer_list<SM> scene, std::initializer_list<GM> gui = {GM::TextMode}) {
        auto mode = std::make_shared<SceneAndGUIModifier>();
        for (auto m : scene) mode->Add(m);
        for (auto m : gui) mode->Add(m);
        UniversalController::Instance()->SetHOSceneAndGUIModifier(mode);
    }
    // A magnet button with this disabler in place of its own, started.
    HOHintDisabler* Button(std::vector<SM> scene, std::vector<GM> gui, bool mustInclude,
                           const std::string& sprite = "") {
        auto tpl = engine::Resources::LoadTemplate("GUI/HO/Hint/GuiHint/" + HOMagnetHint::Path);
        auto* obj = engine::Resources::Instantiate(*tpl);
        auto* element = obj->GetComponent<HOHintVisualElement>();
        // The sprite name must be set before the frame below runs, because the disabled look is
        // found by adding "Disable" to the name the button has.
        if (!sprite.empty()) element->Sprite.Get(element)->SetSpriteName(sprite);
        // Removed at once rather than at the end of the frame, so the object never carries two
        // disablers when the new one is added.
        if (auto* own = obj->GetComponent<HOHintDisabler>()) engine::GameObject::DestroyImmediate(own);
        auto* d = obj->AddComponent<HOHintDisabler>();
        d->disableInThoseSceneModifiers = std::move(scene);
        d->disableInThoseGUIModifiers = std::move(gui);
        d->MustInclude = mustInclude;
        // The lists and the flag are filled in by now; this frame lets the disabler start with
        // them.
        Frames(1, Dt);
        return d;
    }
    static std::string Sprite(HOHintDisabler* d) {
        auto* e = d->gameObject()->GetComponent<HOHintVisualElement>();
        return e->Sprite.Get(e)->spriteName();
    }
};

}  // namespace

// The rows follow one rule: the button is off when "the mode has a listed modifier" differs from
// mustInclude. A night play with night listed and the flag set gives true against true, so it
// stays on; a mirror play gives false against true, so it is off. Empty lists match nothing, which
// leaves the flag alone to decide.
TEST_F(HOHintDisablerTest, TheListsAndTheFlagDecideInWhichModesTheButtonIsOff) {
    struct Case {
        const char* name;
        std::vector<SM> scene;
        std::vector<GM> gui;
        bool mustInclude;
        std::initializer_list<SM> mode;
        bool disabled;
    };
    for (const Case& c : {
             Case{"not in differences: a differences play", {SM::HODiffGame}, {}, false, {SM::HODiffGame}, true},
             Case{"not in differences: a classic play", {SM::HODiffGame}, {}, false, {SM::HOClassicGame}, false},
             Case{"only at night: a night play", {SM::HONightGame}, {}, true, {SM::HONightGame}, false},
             Case{"only at night: a mirror play", {SM::HONightGame}, {}, true, {SM::HOMirrorGame}, true},
             Case{"empty lists, must include: always off", {}, {}, true, {SM::HONightGame}, true},
             Case{"empty lists: never off", {}, {}, false, {SM::HODiffGame}, false},
             Case{"a display modifier", {}, {GM::TextMode}, false, {SM::HOClassicGame}, true},
         }) {
        // The display modifier is left at its default, text mode, and that is what the last row
        // matches.
        PlayMode(c.mode);
        auto* d = Button(c.scene, c.gui, c.mustInclude);
        EXPECT_EQ(d->Disabled(), c.disabled) << c.name;
        EXPECT_EQ(Sprite(d), c.disabled ? "magnetDisable" : "magnet") << c.name;
        engine::GameObject::DestroyImmediate(d->gameObject());
    }
}

TEST_F(HOHintDisablerTest, APressShowsTheMessageWithThePlayPausedAndSpendsNothing) {
    PlayMode({SM::HOClassicGame});
    Open(60);
    // Two are held, so the refusal below cannot come from having run out.
    Hold(HOFlareHint::Path, 2);
    auto* flare = hud->GetHitElement(HOFlareHint::Path);
    ASSERT_TRUE(flare->gameObject()->GetComponent<HOHintDisabler>()->Disabled()) << "the flare lights nights only";
    EXPECT_EQ(flare->Sprite.Get(flare)->spriteName(), "beetleDisable");
    // The click is raised through the event listener, not by calling UseHOTool, so it takes the
    // route on which the disabler can answer it.
    engine::ui::UIEventListener::Get(flare->gameObject())->onClick.Raise(flare->gameObject());
    EXPECT_EQ(Held(HOFlareHint::Path), 2);
    EXPECT_FALSE(game->HintManager()->IsProcess());
    EXPECT_TRUE(game->GetTimer()->Paused());
    Step(10);
    auto* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->MessageTextId(), HOHintDisabler::MessageId);
    EXPECT_EQ(box->MessageInfo()->idFirstButtonText, HOHintDisabler::ButtonId);
    EXPECT_TRUE(game->GetTimer()->Paused()) << "it stands still while the message is open";
    // Dismissing the message is what lets the timer run again; both effects are read ten frames
    // later.
    box->OnButtonCenterClicked(nullptr);
    Step(10);
    EXPECT_FALSE(game->GetTimer()->Paused());
    EXPECT_FALSE(Box());
}

TEST_F(HOHintDisablerTest, WithoutItsDisabledSpriteTheButtonKeepsItsLookAndStillRefuses) {
    PlayMode({SM::HOClassicGame});
    // Two buttons lack the same sprite, yet the log may name it only once, so the count below is 1
    // and not 2.
    for (int i = 0; i < 2; ++i) {
        auto* d = Button({}, {}, true, "pendant_old");
        EXPECT_TRUE(d->Disabled());
        EXPECT_EQ(Sprite(d), "pendant_old");
    }
    EXPECT_EQ(log_.Count("no sprite pendant_oldDisable"), 1) << "named once";
}
