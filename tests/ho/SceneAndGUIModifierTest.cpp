/*
 * Checks that a play mode, which is a list of scene modifiers and a list of display modifiers,
 * keeps its content through JSON and text, and that adding a modifier twice changes nothing but
 * the log.
 */
#include <gtest/gtest.h>

#include "core/save/Serialization.h"
#include "ho/SceneAndGUIModifier.h"
#include "support/TestSupport.h"

using SM = SceneAndGUIModifier::SceneModifier;
using GM = SceneAndGUIModifier::GUIModifier;

TEST(PlayMode, SavedFormAndText) {
    SceneAndGUIModifier mode;
    EXPECT_TRUE(mode.IsEmpty());
    EXPECT_EQ(mode.ToString(), "SceneModifiers:GUIModifiers:");
    mode.Add(SM::HOMirrorGame).Add(SM::HONightGame).Add(GM::TextMode);
    // Modifiers are saved as their enum numbers, so renumbering the enums would change the meaning
    // of existing saves.
    EXPECT_EQ(nlohmann::ordered_json::parse(Serialization::Serialize(mode)).dump(),
              R"({"sceneModifiers":[1,3],"guiModifiers":[1]})");
    // Each name is followed by a space, including the last one.
    EXPECT_EQ(mode.ToString(), "SceneModifiers:HOMirrorGame HONightGame GUIModifiers:TextMode ");
    const auto read = Serialization::DeSerializeFromData<SceneAndGUIModifier>(Serialization::Serialize(mode));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, mode);
}

TEST(PlayMode, DuplicatesAreRefused) {
    qmtest::LogCapture log;
    // The refusals are logged on purpose, so the console echo is off while they happen; the
    // capture still receives them.
    engine::Debug::SetConsoleEcho(false);
    SceneAndGUIModifier mode(SM::HOMirrorGame);
    mode.Add(SM::HOMirrorGame);
    mode.Add(GM::RedReward).Add(GM::RedReward);
    engine::Debug::SetConsoleEcho(true);
    EXPECT_EQ(mode.SceneModifiers().size(), 1u);
    EXPECT_EQ(mode.GUIModifiers().size(), 1u);
    EXPECT_TRUE(log.Contains("This addittion already here!"));
    EXPECT_TRUE(log.Contains("This guiMode already here!"));
    auto copy = std::static_pointer_cast<SceneAndGUIModifier>(mode.Clone());
    copy->Remove(SM::HOMirrorGame);
    EXPECT_TRUE(mode.Contains(SM::HOMirrorGame)) << "a clone has lists of its own";
}
