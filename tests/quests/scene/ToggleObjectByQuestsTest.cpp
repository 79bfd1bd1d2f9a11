/*
 * Builds a hidden object with a sprite on its child and checks when two quests show or hide it.
 * The end of the windows sequence makes the object read both quest states, which either settles it
 * or leaves it listening for dismissals. A dismissal it hears then starts a fade of the sprite,
 * which the tests step through in frames. The tests set quest states directly and raise the events
 * by hand, so a state has to be in place before the event that makes the object read it.
 */
#include "quests/scene/ToggleObjectByQuests.h"

#include <gtest/gtest.h>

#include "../QuestTestSupport.h"
#include "gui/town/InterfaceActivator.h"
#include "platform/atlas/AtlasSprite.h"

namespace {

using questtest::Record;
using State = QuestModel::QuestState;

class ToggleObjectByQuestsTest : public questtest::QuestWorld {
protected:
    void SetUp() override {
        Load(Record("Root", R"({"name":"Root"})") + questtest::UnmetRootQuest("First") +
             questtest::UnmetRootQuest("Second"));
        Start();
    }
    // An object whose sprite sits on a child, toggled by the two quests (or the names given).
    ToggleObjectByQuests* Make(bool showOnStart = true, bool showAtRuntime = true, std::string second = "Second") {
        auto* go = engine::GameObject::Create("Bridge");
        auto* child = engine::GameObject::Create("Planks");
        child->transform()->SetParent(go->transform());
        sprite = child->AddComponent<engine::AtlasSprite>();
        auto* t = go->AddComponent<ToggleObjectByQuests>();
        t->enableQuest = "First";
        t->disableQuest = std::move(second);
        t->showOnStart = showOnStart;
        t->showAtRuntime = showAtRuntime;
        return t;
    }
    void Finish(const std::string& quest) { Quest(quest)->State = State::Dismissed; }
    // The state changes before the event goes out, so a handler that looks at the quest already
    // sees it dismissed.
    void Dismiss(const std::string& quest) {
        Finish(quest);
        GC()->OnQuestDismissed.Raise(Quest(quest));
    }
    // Reads the sprite of the latest Make, since each call overwrites `sprite`.
    float Alpha() const { return sprite->color().a; }
    engine::AtlasSprite* sprite = nullptr;
};

TEST_F(ToggleObjectByQuestsTest, TheSequenceEndTakesTheStateFromTheQuests) {
    struct Case {
        const char* label;
        bool firstDone, secondDone, showOnStart;
        std::string second;
        bool shown, listening;
    };
    for (const Case& c : {Case{"both finished", true, true, true, "Second", false, false},
                          Case{"first finished", true, false, true, "Second", true, false},
                          Case{"first finished, not shown on start", true, false, false, "Second", false, false},
                          Case{"neither finished", false, false, true, "Second", false, true},
                          Case{"a quest without a record", true, false, true, "Nowhere", false, false}}) {
        // The cases share one world, so both quests go back to in progress before the case's own
        // states are set.
        for (const char* q : {"First", "Second"}) Quest(q)->State = State::InProgress;
        if (c.firstDone) Finish("First");
        if (c.secondDone) Finish("Second");
        auto* t = Make(c.showOnStart, true, c.second);
        EXPECT_FALSE(t->gameObject()->activeSelf()) << c.label << ": hidden when made";
        InterfaceActivator::OnWindowsSequenceEnded.Raise();
        EXPECT_EQ(t->gameObject()->activeSelf(), c.shown) << c.label;
        EXPECT_EQ(t->Listening(), c.listening) << c.label;
        engine::GameObject::Destroy(t->gameObject());
        Step();
    }
}

TEST_F(ToggleObjectByQuestsTest, TheFirstDismissalFadesItInAndEndsTheListeningUntilTheNextSequenceEnd) {
    auto* t = Make();
    InterfaceActivator::OnWindowsSequenceEnded.Raise();
    ASSERT_TRUE(t->Listening());
    // Shown at once but with alpha 0. The fade is still under way after 15 frames and complete by
    // 35.
    Dismiss("First");
    EXPECT_TRUE(t->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.f) << "from nothing";
    Frames(15);  // a quarter second
    EXPECT_GT(Alpha(), 0.f);
    EXPECT_LT(Alpha(), 1.f);
    Frames(20);
    EXPECT_FLOAT_EQ(Alpha(), 1.f);
    EXPECT_FALSE(t->Listening());

    Dismiss("Second");
    // Longer than the 35 frames allowed for a whole fade, so a fade-out wrongly begun here would
    // have hidden the object by now.
    Frames(40);
    EXPECT_TRUE(t->gameObject()->activeSelf()) << "not heard until the next sequence end";
    InterfaceActivator::OnWindowsSequenceEnded.Raise();
    EXPECT_TRUE(t->gameObject()->activeSelf()) << "both finished now: the sequence end leaves it as it is";
    EXPECT_FALSE(t->Listening());
}

TEST_F(ToggleObjectByQuestsTest, TheSecondDismissalFadesItOutAndHidesIt) {
    Finish("First");
    auto* t = Make(true, true);
    InterfaceActivator::OnWindowsSequenceEnded.Raise();
    ASSERT_TRUE(t->gameObject()->activeSelf());
    // Shown on start: no listening; a first that is not finished listens for the second's dismissal.
    Quest("First")->State = State::InProgress;
    // With First back in progress neither quest is finished, so this object listens. It also takes
    // over `sprite`, so Alpha() now follows it and not `t`.
    auto* u = Make(true, true);
    InterfaceActivator::OnWindowsSequenceEnded.Raise();
    ASSERT_TRUE(u->Listening());
    // A listening object is still hidden, so it is activated by hand to give the fade-out
    // something to hide.
    u->gameObject()->SetActive(true);
    Dismiss("Second");
    Frames(15);
    EXPECT_TRUE(u->gameObject()->activeSelf()) << "fading";
    Frames(20);
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
}

}  // namespace
