// What each text kind writes into a slot, and where the text panel places itself against the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/text/StringHelper.h"
#include "ho/HOGameActivator.h"
#include "ho/HOGameSupport.h"
#include "ho/HOObject.h"
#include "ho/HOSettingsModel.h"
#include "ho/HOVisualObject.h"
#include "ho_ui/panels/HOTextPanelViewController.h"
#include "platform/ui/text/UILabel.h"
#include "scene/InputSink.h"

namespace {

// Splits a name as the shuffle does: runs of letters and digits, every other character alone.
std::vector<std::string> Runs(const std::string& s) {
    // Starts with one empty run, and each separator adds itself plus a fresh empty run, so "Seed
    // packet!" gives "Seed", " ", "packet", "!" and a final "". The empty entries keep the
    // positions of two splits comparable.
    std::vector<std::string> out(1);
    for (char c : s) {
        // The cast matters because isalnum is undefined for negative values, which bytes above 127
        // become where char is signed.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.back() += c;
        } else {
            out.push_back(std::string(1, c));
            out.emplace_back();
        }
    }
    return out;
}

// Sorting both copies of a run compares their letters without regard to order, while a separator
// must match itself at its own position.
TEST(HOTextMixPanelTest, EachRunIsShuffledInPlaceAndEverythingElseStays) {
    for (const std::string name : {"Old key-ring", "Box 12", "Watering can", "a b c", "Seed packet!"}) {
        bool moved = false;
        for (int draw = 0; draw < 40; ++draw) {
            const auto mixed = HOTextMixPanelViewController::MixLetters(name);
            ASSERT_EQ(mixed.size(), name.size()) << name;
            const auto a = Runs(name), b = Runs(mixed);
            // The loop below indexes both splits together, so a differing number of runs has to
            // stop here.
            ASSERT_EQ(a.size(), b.size()) << mixed;
            for (std::size_t i = 0; i < a.size(); ++i) {
                auto x = a[i], y = b[i];
                std::sort(x.begin(), x.end());
                std::sort(y.begin(), y.end());
                EXPECT_EQ(x, y) << name << " -> " << mixed << ": each run is a permutation of itself";
            }
            // A shuffle may hand back the original order, so movement is gathered over the 40
            // draws instead of being demanded of each one.
            moved = moved || mixed != name;
        }
        EXPECT_EQ(moved, name != "a b c") << name << ": single letters never move, longer runs do";
    }
    const auto mixed = HOTextMixPanelViewController::MixLetters("Old key-ring");
    EXPECT_EQ(mixed[3], ' ');
    EXPECT_EQ(mixed[7], '-');
}

// Each of these characters takes three bytes in UTF-8, nine in all. Finding each one intact shows
// that the shuffle moves characters and not bytes, which would keep the length but break the text.
TEST(HOTextMixPanelTest, AChineseNameIsOneRunOfWholeCharacters) {
    const std::string name = "浇水壶";
    for (int draw = 0; draw < 20; ++draw) {
        const auto mixed = HOTextMixPanelViewController::MixLetters(name);
        ASSERT_EQ(mixed.size(), name.size());
        for (const char* c : {"浇", "水", "壶"}) EXPECT_NE(mixed.find(c), std::string::npos) << mixed;
    }
}

// The area is divided by the reference width only when the screen is wider than that reference:
// 1580 / 1024 is about 1.54 at 1920. At exactly 1024 and below it the scale stays 1, so a narrow
// screen does not shrink the body.
TEST(HOTextPanelPlacementTest, TheBodyFollowsTheScreenAreaAndScalesOnlyOnWideScreens) {
    EXPECT_EQ(HOTextPanelViewController::PlacedX(-120), -123);
    struct Case {
        float screen, area, reference, scale;
    };
    for (const Case& c : {Case{1920, 1580, 1024, 1580.f / 1024}, Case{1024, 900, 1024, 1}, Case{800, 700, 1024, 1}})
        EXPECT_FLOAT_EQ(HOTextPanelViewController::PlacedScale(c.screen, c.area, c.reference), c.scale) << c.screen;
}

class HOTextKindsTest : public qmtest::HOGameWorld {
protected:
    // Returns null when the scene cannot be made or the panel is not a text panel, so callers
    // check the result first. The modifier has to be set before CreateGame, which is given it.
    HOTextPanelViewController* Build(SceneAndGUIModifier::GUIModifier mode, int objects, int items) {
        UniversalController::Instance()->SetHOSceneAndGUIModifier(std::make_shared<SceneAndGUIModifier>(mode));
        // Two stars: the first play of a process counts from the shipped one-word table (six at two stars)
        // rather than from the value set below, so both give `items` only when it is six.
        settings->SkillLevels = {HOSettingsModel::HOSkillLevel(0, items, items == 6 ? 2 : 0)};
        state_->GetModel<TextOneWordSettings>(TextOneWordSettings::Path)->ItemsCountForOneWordPerStarsNum = {items};
        HOController::Instance()->ResetHowMuchObjectsArePlaying();
        hoa = qmtest::MakeScene("Harbour", qmtest::GridObjects(objects));
        if (!hoa) return nullptr;
        hoa->CreateGame(UniversalController::Instance()->HOSceneAndGUIModifier());
        game = hoa->HOGameShared();
        // Initialisation takes some frames; the limit of 120 turns a game that never gets ready
        // into a failure instead of a hang.
        for (int i = 0; i < 120 && !game->Initialized(); ++i) Frames(1);
        return dynamic_cast<HOTextPanelViewController*>(game->HOPanelViewController.Get());
    }
    // A control that is not a label yields "(no label)", which then shows up in the failed
    // comparison.
    static std::string Text(HOTextPanelViewController* panel, int slot) {
        auto* label = dynamic_cast<engine::ui::UILabel*>(panel->FindControlByIndex(slot));
        return label ? label->text() : "(no label)";
    }
};

TEST_F(HOTextKindsTest, EachKindWritesItsOwnText) {
    struct Case {
        SceneAndGUIModifier::GUIModifier mode;
        const char* kind;
    };
    using M = SceneAndGUIModifier::GUIModifier;
    for (const Case& c : {Case{M::TextRightLeft, "HOTextRightLeftPanelViewController"},
                          Case{M::TextUpDown, "HOTextUpDownPanelViewController"},
                          Case{M::TextMixMode, "HOTextMixPanelViewController"}}) {
        auto* panel = Build(c.mode, 8, 6);
        ASSERT_NE(panel, nullptr) << c.kind;
        // Build returns the base type, so the concrete panel is recognised by its run-time type
        // name.
        EXPECT_NE(StringHelper::TypeName(typeid(*panel)).find(c.kind), std::string::npos) << c.kind;
        const std::string name = panel->PanelLayer()->At(0)->LocalizationName();
        const std::string shown = Text(panel, 0);
        const std::string expected = c.mode == M::TextRightLeft ? StringHelper::Reverse(name) : name;
        // The mixed order is random, so only its length can be compared here; the letters
        // themselves are covered by the MixLetters cases above.
        if (c.mode == M::TextMixMode) {
            EXPECT_EQ(shown.size(), name.size());
        } else {
            EXPECT_EQ(shown, expected) << c.kind;
        }
        // The game is disposed and released before its scene object is destroyed, and two frames
        // pass before the next kind builds its own.
        game->Dispose();
        game.reset();
        engine::GameObject::Destroy(hoa->gameObject());
        Frames(2);
    }
    // The whole string is turned round, space included, so the words change places too.
    EXPECT_EQ(StringHelper::Reverse("Old key"), "yek dlO");
}

// Six finds share a single panel entry. The text is read before each find, so the counter runs
// from 0 to 5 and " (6/6)" is never sampled.
TEST_F(HOTextKindsTest, OneWordCountsTheFoundObjectsBehindEachName) {
    auto* panel = Build(SceneAndGUIModifier::GUIModifier::TextOneWord, 8, 6);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->PanelLayer()->Objects().size(), 1u);
    std::vector<std::string> endings;
    for (int find = 0; find < 6; ++find) {
        const std::string text = Text(panel, 0);
        // The name may contain spaces, so the counter is cut at the last one and keeps it, as in "
        // (2/6)".
        endings.push_back(text.substr(text.rfind(' ')));
        auto* o = panel->PanelLayer()->At(0);
        ASSERT_NE(o, nullptr) << find;
        EXPECT_EQ(text, o->LocalizationName() + endings.back());
        const auto left = game->HOObjects().size();
        o->VisualObject.Get()->gameObject()->GetComponent<InputSink>()->OnMouseUpAsButtonFromIM();
        // A tap does not shrink the object list at once; the next text is read after the count has
        // dropped or 200 frames have passed.
        for (int i = 0; i < 200 && game->HOObjects().size() == left; ++i) Frames(1);
    }
    EXPECT_EQ(endings, (std::vector<std::string>{" (0/6)", " (1/6)", " (2/6)", " (3/6)", " (4/6)", " (5/6)"}));
}

}  // namespace
